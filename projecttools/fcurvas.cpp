// SPDX-License-Identifier: MIT
#include "projecttools/fcurvas.h"

#include "core/app.h"
#include "projecttools/curve_commands.h"
#include "core/fvek.h"
#include "core/menu_states.h"
#include "core/status_message.h"
#include "platform/runtime/conversions.h"

// Shows one S-curve chart and keeps the curve state shared by all chart windows in step with it.
// The constructor wires the events to the methods. Activation enables the curve menus and
// refreshes the Scale mark; unloading lowers gCurvasCount, which DrawCurve raised before the
// window was built. gCurvasScale is shared too, so a spacing chosen in one window is the starting
// text of those loaded later.
fcurvas::fcurvas(ui::FormInit init, App& app) : Form(init, QStringLiteral("fcurvas"), ui::FormKind::MdiChild), app_(app)
{
    SetCaption(QStringLiteral("'S' Curve"));
    SetDesignClientSize(12000, 7200);
    cbescala.Move(120, 120, 1095, 315);
    MSChart1.Move(0, 0, 12000, 7200);
    MSChart1.SetShowLegend(true);
    MSChart1.SetChartType(ui::VtChChartType2dLine);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    cbescala.Click = [this] { cbescala_Click(); };
    cbescala.Change = [this] { cbescala_Change(); };
    MSChart1.MouseUp = [this](int button, int shift, float x, float y) { MSChart1_MouseUp(button, shift, x, y); };
    MSChart1.PointSelected = [this](int series, int point) { MSChart1_PointSelected(series, point); };
}

void fcurvas::Form_Load()
{
    cbescala.SetVisible(false);
    for (const char* days : {"1", "7", "30", "90", "121", "182", "365"})
        cbescala.AddItem(QString::fromLatin1(days));
    // The shared scale follows the seven presets, so a typed value such as 45 is offered too; a
    // preset such as 30 is added a second time.
    const QString scale = QString::number(app_.curves.gCurvasScale);
    cbescala.AddItem(scale);
    cbescala.SetText(scale);
}

void fcurvas::Form_Activate()
{
    EnableCurveMenus(app_);
    SyncScaleMenu(app_);
}

void fcurvas::Form_Resize()
{
    // The chart fills the whole client area, and the scale list lies over its corner.
    MSChart1.SetHeight(ScaleHeight());
    MSChart1.SetWidth(ScaleWidth());
}

void fcurvas::Form_Unload(int&)
{
    CurveWindows& c = app_.curves;
    c.gCurvasCount -= 1;
    // With two charts open the count goes from 2 to 1 and the menus stay; from 1 to 0 they are
    // disabled.
    if (c.gCurvasCount == 0) {
        DisableCurveMenus(app_);
        app_.fvek().mescala.SetChecked(false);
        // A window never shown is one whose curve failed: the status bar still tells why.
        if (Visible())
            SetStatusMessage(app_, QString());
    }
}

// A text that is no number, or a value the axis refuses, changes nothing more and says nothing.
void fcurvas::cbescala_Click()
{
    const QString text = cbescala.Text();
    if (text.isEmpty())
        return;
    try {
        // Converted first, so a text that is no number leaves the shared scale as it was.
        app_.curves.gCurvasScale = rt::CInt(rt::CDbl(text, app_.locale));
        const int scale = app_.curves.gCurvasScale;
        // Automatic spacing has to be off for the numbers below to count: 30 gives a label and a
        // tick every 30 divisions, while 1 ends with it switched on again.
        MSChart1.SetCategoryAuto(false);
        MSChart1.SetDivisionsPerLabel(scale);
        MSChart1.SetDivisionsPerTick(scale);
        // No division at all would leave the axis without labels: the chart picks its own then.
        if (scale == 1 || scale == 0)
            MSChart1.SetCategoryAuto(true);
        MSChart1.Refresh();
    } catch (const rt::RuntimeError&) {
    }
}

void fcurvas::cbescala_Change()
{
    // Typed text arrives as Change and a picked entry as Click; both apply the scale the same way.
    cbescala_Click();
}

void fcurvas::MSChart1_MouseUp(int button, int, float, float)
{
    if (button == ui::vbRightButton)
        PopupMenu(app_.fvek().mcurvas);
}

void fcurvas::MSChart1_PointSelected(int series, int dataPoint)
{
    // Data reads the cell at the current column and row, so both are set first. Labels "1", "2",
    // "3" and the value 45 give "1 2 3 = 45 %".
    MSChart1.SetColumn(series);
    MSChart1.SetRow(dataPoint);
    const QString text = MSChart1.RowLabel(dataPoint, 1) + QLatin1Char(' ') + MSChart1.RowLabel(dataPoint, 2) +
                         QLatin1Char(' ') + MSChart1.RowLabel(dataPoint, 3) + QStringLiteral(" = ") + MSChart1.Data() +
                         QStringLiteral(" %");
    app_.ui.MsgBox(text, ui::vbOKOnly);
}
