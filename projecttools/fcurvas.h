// SPDX-License-Identifier: MIT
#pragma once
// fcurvas, one S-curve chart window (an MDI child of the main window): the chart of the three curves and
// a list of days per axis division, hidden until the main window's Scale item shows it. Being active
// enables the S-curve items of the main window; closing the last one disables them.

#include "platform/ui/controls.h"

struct App;

class fcurvas : public ui::Form
{
  public:
    fcurvas(ui::FormInit init, App& app);

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int& cancel);
    void cbescala_Click();
    void cbescala_Change();
    void MSChart1_MouseUp(int button, int shift, float x, float y);
    void MSChart1_PointSelected(int series, int dataPoint);

    ui::Chart MSChart1{*this, QStringLiteral("MSChart1")};
    ui::ComboBox cbescala{*this, QStringLiteral("cbescala")};

  private:
    App& app_;
};
