// SPDX-License-Identifier: MIT
#pragma once
// frelationps, "Relation Type": the relation-type words the SAP PS system uses.

#include "platform/ui/controls.h"

// Declares a small dialog that loads four words from the settings, edits them in boxes and stores
// them when cok_Click runs.
struct App;

class frelationps : public ui::Form
{
  public:
    frelationps(ui::FormInit init, App& app);

    void Form_Load();
    void TextProj_Change(int Index);
    void TextProj_GotFocus(int Index);
    void cok_Click();

    ui::Frame Frame2{*this, QStringLiteral("Frame2")};
    // Elements run from 7 to 10; subtract 7 to index a plain array.
    ui::ControlArray<ui::Label> LabelProj{*this, QStringLiteral("LabelProj"), 7, 10};
    ui::ControlArray<ui::TextBox> TextProj{*this, QStringLiteral("TextProj"), 7, 10};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::Image Image1{*this, QStringLiteral("Image1")};

  private:
    App& app_;
};
