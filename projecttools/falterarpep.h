// SPDX-License-Identifier: MIT
#pragma once
// falterarpep, the WBS change dialog: every WBS code that begins with the From text gets the To text in
// its place, in the open plan (mode "Project", through the program's macro) or in the project tables read
// from a CSV project folder (mode "Excel", written back to the folder).

#include "platform/ui/controls.h"

struct App;

class falterarpep : public ui::Form
{
  public:
    falterarpep(ui::FormInit init, App& app);

    void Form_Load();
    void Text1_GotFocus();
    void Text2_GotFocus();
    void Text1_Change();
    void Text2_Change();
    void cok_Click();
    void ccancelar_Click();

    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Label Label4{*this, QStringLiteral("Label4")};
    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::TextBox Text1{*this, QStringLiteral("Text1")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::TextBox Text2{*this, QStringLiteral("Text2")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};

  private:
    void EnableOk();
    // The change itself, from the settings file on; false after a failure that was reported.
    bool ChangeInPlan();
    bool ChangeInTables();

    App& app_;
};
