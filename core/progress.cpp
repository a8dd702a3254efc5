// SPDX-License-Identifier: MIT
#include "core/progress.h"

#include "core/app.h"
#include "core/fbitmap.h"
#include "core/fvek.h"
#include "platform/runtime/integer.h"

namespace
{

// Draws a progress bar from two picture boxes: Picture1 gives the full size and Picture2 widens
// with gProgress. InitWork hides and empties the display, StartWork resets the value, sets the
// look and starts the timer, DrawWork paints the current value and StopWork hides it all again.
void ShowDisplay(fvek& f, bool visible)
{
    f.Picture1.SetVisible(visible);
    f.Picture2.SetVisible(visible);
    f.Picture3.SetVisible(visible);
}

} // namespace

void InitWork(App& app)
{
    fvek& f = app.fvek();
    ShowDisplay(f, false);
    f.Picture1.Cls();
    f.Picture2.Cls();
    f.Timer1.SetEnabled(false);
    app.progress.gProgress = 0.0f;
    f.Picture2.Move(0, -15, 1);
}

void StartWork(App& app, const QString& kind)
{
    fvek& f = app.fvek();
    app.log.gMessageLogged = false;
    f.SetBackColor(ui::vbWindowBackground);
    ShowDisplay(f, true);
    app.ui.cursor().SetPointer(ui::vbHourglass);
    app.progress.gProgress = 0.0f;
    f.Timer1.SetInterval(30);
    f.Timer1.SetEnabled(true);
    f.StatusBar1.Panels(2).SetPicture(app.fbitmap().imstatus(2).Picture());
    if (kind == QLatin1String("Import")) {
        f.Picture2.SetBackColor(ui::RGB(128, 128, 255));
        f.Label1.SetCaption(QStringLiteral("Downloading..."));
    }
    if (kind == QLatin1String("Export")) {
        f.Picture2.SetBackColor(ui::RGB(255, 0, 0));
        f.Label1.SetCaption(QStringLiteral("Uploading..."));
    }
    if (kind == QLatin1String("CurvaS")) {
        f.Picture2.SetBackColor(ui::RGB(192, 192, 255));
        f.Label1.SetCaption(QStringLiteral("'S' Curve..."));
    }
}

void DrawWork(App& app)
{
    fvek& f = app.fvek();
    const float progress = app.progress.gProgress;
    // Halves round to the even neighbour: at 0.5 of a width of 301 the product 150.5 becomes 150.
    f.Picture2.SetWidth(int(rt::RoundHalfEven(double(progress) * f.Picture1.ScaleWidth())));
    const int p = int(rt::RoundHalfEven(double(progress) * 100.0));
    // The measured text carries a "/" that the printed one lacks.
    const QString measured = QString::number(p) + QStringLiteral(" /%");
    const double y = rt::RoundHalfEven((f.Picture1.ScaleHeight() - f.Picture1.TextHeight(measured)) / 2.0);
    const double x = rt::RoundHalfEven((f.Picture1.ScaleWidth() - f.Picture1.TextWidth(measured)) / 2.0);
    f.Picture1.Cls();
    f.Picture2.Cls();
    const QString printed = QString::number(p) + QStringLiteral(" %");
    // Both boxes print at the position worked out from Picture1, so the text does not shift as
    // Picture2 widens.
    for (ui::PictureBox* box : {&f.Picture1, &f.Picture2}) {
        box->SetCurrentX(float(x));
        box->SetCurrentY(float(y));
        box->Print(printed);
    }
}

void StopWork(App& app)
{
    fvek& f = app.fvek();
    // Timer1 is left enabled here, so that its handler can still see a value above 1.
    app.progress.gProgress = 1.01f;
    app.ui.cursor().SetPointer(ui::vbDefault);
    f.SetBackColor(ui::vbApplicationWorkspace);
    ShowDisplay(f, false);
    f.StatusBar1.Panels(2).SetPicture(app.fbitmap().imstatus(app.sap.gConnected ? 1 : 0).Picture());
}

void AdvanceWork(App& app, int percent)
{
    for (int step = 0; step < 100; ++step) {
        // Each step adds percent / 10000: for 50 that is 0.005, which makes 0.5 after 100 steps.
        // Progress is added to what is there, so successive calls accumulate.
        app.progress.gProgress = float(double(app.progress.gProgress) + (1.0 / 100.0) * percent / 100.0);
        app.ui.DoEvents();
    }
}
