// SPDX-License-Identifier: MIT
#pragma once
// fnumerarpep, the WBS coding dialog: takes the project definition and the mask, stores them in the
// settings and runs the program's macro that codes the WBS elements of the open plan.

#include "platform/ui/controls.h"

struct App;

class fnumerarpep : public ui::Form
{
  public:
    fnumerarpep(ui::FormInit init, App& app);

    void Form_Load();
    void Text1_GotFocus();
    void Text1_Change();
    void cok_Click();
    void ccancelar_Click();

    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Label Label4{*this, QStringLiteral("Label4")};
    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::TextBox Text1{*this, QStringLiteral("Text1")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::ComboBox Combo1{*this, QStringLiteral("Combo1")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};

  private:
    App& app_;
};
