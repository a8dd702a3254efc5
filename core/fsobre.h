// SPDX-License-Identifier: MIT
#pragma once
// fsobre, the about box: shown modally from the Help menu and, cut to its upper part, as the splash
// screen while the program starts.

#include "platform/ui/controls.h"

struct App;

class fsobre : public ui::Form
{
  public:
    fsobre(ui::FormInit init, App& app);

    void Form_Load();
    void Form_MouseMove(int button, int shift, float x, float y);
    void Label5_MouseDown(int button, int shift, float x, float y);
    void Label5_Click();
    void Command1_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();
    // The registry value as text; false (and an empty text) when it cannot be read.
    bool GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::Frame Frame1{*this, QStringLiteral("Frame1")};
    ui::Label Label5{*this, QStringLiteral("Label5")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Image Image2{*this, QStringLiteral("Image2")};
    ui::Image Image3{*this, QStringLiteral("Image3")};
    ui::Image Image4{*this, QStringLiteral("Image4")};
    ui::ControlArray<ui::Line> Line1{*this, QStringLiteral("Line1"), 0, 1};
    ui::CommandButton Command1{*this, QStringLiteral("Command1")};
    ui::CommandButton cmdSysInfo{*this, QStringLiteral("cmdSysInfo")};

  private:
    App& app_;
};
