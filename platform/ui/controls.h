// SPDX-License-Identifier: MIT
#pragma once
// Everything a form's declaration needs: the context, the form and every control kind.
//
//   class fopcoes : public ui::Form {
//   public:
//       explicit fopcoes(ui::FormInit init) : Form(init, "fopcoes")
//       {
//           cok.SetCaption("OK");                       // design values: no load, no events
//           cok.Click = [this] { cok_Click(); };
//           TextUf.Wire([this](ui::TextBox& t, int Index) { t.Change = [this, Index] { TextUf_Change(Index); }; });
//           Load = [this] { Form_Load(); };
//       }
//       ui::CommandButton cok{*this, "cok"};
//       ui::ControlArray<ui::TextBox> TextUf{*this, "TextUf", 0, 29};
//   };
//
//   fopcoes& f = context.Add<fopcoes>();                  // declared, not loaded

#include "platform/ui/basic_controls.h"
#include "platform/ui/chart.h"
#include "platform/ui/common_dialog_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/picture_controls.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/ui_context.h"
