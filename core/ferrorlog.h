// SPDX-License-Identifier: MIT
#pragma once
// ferrorlog, "Error Log": the processing log's settings. Each click applies at once to the settings in
// memory (log mode New or Add, detail level, open the log after a run); OK only closes the dialog, and
// there is no cancel. Loaded anew at each opening, so it always shows the current settings.

#include "platform/ui/controls.h"

struct App;

class ferrorlog : public ui::Form
{
  public:
    ferrorlog(ui::FormInit init, App& app);

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void CheckEL_Click();
    void cok_Click();

    ui::CheckBox CheckEL{*this, QStringLiteral("CheckEL")};
    ui::Frame Frame5{*this, QStringLiteral("Frame5")};
    ui::OptionButton Option3{*this, QStringLiteral("Option3")};
    ui::OptionButton Option4{*this, QStringLiteral("Option4")};
    ui::OptionButton Option5{*this, QStringLiteral("Option5")};
    ui::Frame Frame4{*this, QStringLiteral("Frame4")};
    ui::OptionButton Option2{*this, QStringLiteral("Option2")};
    ui::OptionButton Option1{*this, QStringLiteral("Option1")};
    ui::Image Image7{*this, QStringLiteral("Image7")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::Image Image1{*this, QStringLiteral("Image1")};

  private:
    void WriteCaptions(bool portuguese);

    App& app_;
};
