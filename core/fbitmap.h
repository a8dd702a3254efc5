// SPDX-License-Identifier: MIT
#pragma once
// fbitmap, the picture holder: never shown; it keeps the menu pictures (Image1) and the pictures of the
// status bar's connection panel (imstatus: 0 not connected, 1 connected, 2 working).

#include "platform/ui/controls.h"

class fbitmap : public ui::Form
{
  public:
    explicit fbitmap(ui::FormInit init);

    ui::ControlArray<ui::Image> Image1{*this, QStringLiteral("Image1"), 0, 20};
    ui::ControlArray<ui::Image> imstatus{*this, QStringLiteral("imstatus"), 0, 2};
};
