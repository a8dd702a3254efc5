// SPDX-License-Identifier: MIT
#pragma once
// fcustom, "Relation Type and Flag": the relation-type and Yes/No words of a planning application in
// another language (the custom-words language option).

#include "platform/ui/controls.h"

struct App;

class fcustom : public ui::Form
{
  public:
    fcustom(ui::FormInit init, App& app);

    void Form_Load();
    void TextCustom_Change(int Index);
    void TextCustom_GotFocus(int Index);
    void cok_Click();

    ui::Frame Frame2{*this, QStringLiteral("Frame2")};
    ui::Frame Frame3{*this, QStringLiteral("Frame3")};
    ui::ControlArray<ui::Label> LabelCustom{*this, QStringLiteral("LabelCustom"), 0, 5};
    ui::ControlArray<ui::TextBox> TextCustom{*this, QStringLiteral("TextCustom"), 0, 5};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::Image Image1{*this, QStringLiteral("Image1")};

  private:
    App& app_;
};
