// SPDX-License-Identifier: MIT
#include "projecttools/fprinter.h"

#include "core/app.h"
#include "core/fvek.h"
#include "platform/runtime/integer.h"
#include "projecttools/fcurvas.h"

namespace
{

// Previews and prints the active S-curve chart. PaintChart carries the picture over the clipboard,
// to Picture1 or to the printer. The orientation lives in two places, CommonDialog1 and the
// current printer: ReadOrientation copies it to the dialog on load, and ApplyOrientation copies it
// back after a printer choice or setup and before printing. Helpers raise runtime errors, which
// the button and list handlers pass to ReportError, while Form_Load answers them by closing the
// dialog.
struct PreviewShape {
    const char* text;
    int pictureHeight, pictureWidth, dialogHeight;
};
// Landscape swaps the picture's sides, and the dialog height follows: 6680 - 5620 leaves 1060
// around the picture, 5020 - 3970 leaves 1050.
constexpr PreviewShape kPortrait{"Portrait", 5620, 3970, 6680};
constexpr PreviewShape kLandscape{"Landscape", 3970, 5620, 5020};

// The active S-curve window; error 91 when the active child is none.
fcurvas& ActiveChart(App& app)
{
    auto* window = dynamic_cast<fcurvas*>(app.fvek().ActiveForm());
    if (!window)
        rt::Raise(rt::kObjectNotSet);
    return *window;
}

} // namespace

fprinter::fprinter(ui::FormInit init, App& app) : Form(init, QStringLiteral("fprinter")), app_(app)
{
    SetCaption(QStringLiteral("Print"));
    // 6680 is the outer height of the portrait shape, so the caption is taken off to get the
    // client height.
    SetDesignClientSize(7305, 6680 - ui::kCaptionHeight);
    Combo1.Move(120, 120, 5620, 315);
    Picture1.Move(120, 560, 3970, 5620);
    Picture1.SetBackColor(ui::vbWhite);
    cpreview.Move(5880, 560, 1300, 375);
    cpreview.SetCaption(QStringLiteral("Preview"));
    csetup.Move(5880, 1055, 1300, 375);
    csetup.SetCaption(QStringLiteral("Setup..."));
    cok.Move(5880, 1550, 1300, 375);
    cok.SetCaption(QStringLiteral("OK"));
    cok.SetDefault(true);
    ccancelar.Move(5880, 2045, 1300, 375);
    ccancelar.SetCaption(QStringLiteral("Cancelar"));
    ccancelar.SetCancel(true);

    Load = [this] { Form_Load(); };
    MouseMove = [this](int button, int shift, float x, float y) { Form_MouseMove(button, shift, x, y); };
    Combo1.Click = [this] { Combo1_Click(); };
    cpreview.Click = [this] { cpreview_Click(); };
    csetup.Click = [this] { csetup_Click(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
}

// Also reshapes the preview, so each caller updates both. Orientation 2 on a printer "A" gives "A
// - Landscape", a picture 5620 wide and 3970 high and a dialog height of 5020; a value other than
// 1 or 2 gives "A - " and leaves the shape alone.
QString fprinter::OrientationCaption()
{
    QString text;
    const int orientation = app_.fvek().CommonDialog1.Orientation();
    if (orientation == 1 || orientation == 2) {
        const PreviewShape& shape = orientation == 1 ? kPortrait : kLandscape;
        text = QString::fromLatin1(shape.text);
        Picture1.SetHeight(shape.pictureHeight);
        Picture1.SetWidth(shape.pictureWidth);
        SetHeight(shape.dialogHeight);
    }
    return app_.ui.printers().DeviceName() + QStringLiteral(" - ") + text;
}

void fprinter::ApplyOrientation()
{
    // Values other than 1 and 2 are not passed on, so the printer keeps its own setting.
    const int orientation = app_.fvek().CommonDialog1.Orientation();
    if (orientation == 1 || orientation == 2)
        app_.ui.printers().SetOrientation(orientation);
}

void fprinter::ReadOrientation()
{
    const int orientation = app_.ui.printers().Orientation();
    if (orientation == 1 || orientation == 2)
        app_.fvek().CommonDialog1.SetOrientation(orientation);
}

void fprinter::FillPrinterList()
{
    // The names keep the order of DeviceNames, because Combo1_Click passes the list index to
    // SetCurrent.
    for (const QString& name : app_.ui.printers().DeviceNames())
        Combo1.AddItem(name);
    Combo1.SetText(OrientationCaption());
}

void fprinter::PaintChart(bool printer)
{
    fcurvas& window = ActiveChart(app_);
    // Sizes are 32-bit here: a window wider than 32767 twips still prints.
    const double W = window.Width(), H = window.Height();
    // Replaces whatever the clipboard held, for a preview as well as for a print.
    window.MSChart1.EditCopy();
    const ui::Metafile picture = app_.ui.clipboard().GetMetafile();
    if (picture.isNull())
        rt::Raise(ui::kPrinterError, QStringLiteral("The clipboard holds no picture of the chart"));
    if (printer) {
        app_.ui.printers().PaintPicture(picture, 220, 380, rt::CLng(W), rt::CLng(H));
        // Ends the print job, so each call prints one document.
        app_.ui.printers().EndDoc();
    } else {
        // Scaled to the window: one 15480 wide and 11295 high gives 5620 - 225 = 5395 by 3970 -
        // 195 = 3775.
        Picture1.PaintPicture(picture, 80, 110, float(rt::CLng(W * 5620 / 15480 - 225)),
                              float(rt::CLng(H * 3970 / 11295 - 195)));
    }
}

void fprinter::RefreshPreview()
{
    // Cleared first, so a failed copy leaves an empty preview and not an outdated one.
    Picture1.Cls();
    PaintChart(false);
}

void fprinter::ReportError(const rt::RuntimeError& e)
{
    // Cancelling the setup dialog arrives as an error but needs no message.
    if (e.number() == rt::kCancelSelected)
        return;
    app_.ui.MsgBox(QStringLiteral("Error: ") + QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                   ui::vbOKOnly);
}

void fprinter::Form_Load()
{
    try {
        (void)ActiveChart(app_).cbescala.Visible();
        // Must come before the list is filled, because the caption set there reads the orientation
        // from the dialog.
        ReadOrientation();
        FillPrinterList();
        RefreshPreview();
    } catch (const rt::RuntimeError&) {
        UnloadForm(ui::vbFormCode);
    }
}

void fprinter::Form_MouseMove(int, int, float, float)
{
    // Brings caption and preview shape up to date after a printer choice or setup, as those
    // handlers do not do it themselves.
    Combo1.SetText(OrientationCaption());
}

void fprinter::Combo1_Click()
{
    try {
        // The new printer becomes current first, so that it is the one to receive the chosen
        // orientation.
        app_.ui.printers().SetCurrent(Combo1.ListIndex());
        ApplyOrientation();
    } catch (const rt::RuntimeError& e) {
        ReportError(e);
    }
}

void fprinter::cpreview_Click()
{
    try {
        RefreshPreview();
    } catch (const rt::RuntimeError& e) {
        ReportError(e);
    }
}

void fprinter::csetup_Click()
{
    ui::CommonDialog& dialog = app_.fvek().CommonDialog1;
    try {
        // Makes Cancel raise an error, which skips ApplyOrientation below.
        dialog.SetCancelError(true);
        dialog.SetPrinterDefault(false);
        dialog.SetFlags(ui::cdlPDPrintSetup);
        dialog.ShowPrinter();
        app_.ui.DoEvents();
        ApplyOrientation();
    } catch (const rt::RuntimeError& e) {
        ReportError(e);
    }
}

// Printing errors are told, and the dialog stays open for another printer.
void fprinter::cok_Click()
{
    try {
        // Runs the copy once before the question, so a chart that cannot be copied is reported
        // before anyone agrees to print.
        RefreshPreview();
        if (app_.ui.MsgBox(QStringLiteral("The graphic will be send to ") + OrientationCaption(), ui::vbYesNo) !=
            ui::vbYes)
            return;
        // Set before painting, since the page has to have its orientation when the picture is
        // drawn.
        ApplyOrientation();
        PaintChart(true);
    } catch (const rt::RuntimeError& e) {
        ReportError(e);
        return;
    }
    UnloadForm(ui::vbFormCode);
}

void fprinter::ccancelar_Click()
{
    UnloadForm(ui::vbFormCode);
}

void ShowPrintDialog(App& app)
{
    fprinter& dialog = app.fprinter();
    ui::Load(dialog);
    // Form_Load unloads the dialog when there is no chart to print, and then it must not be shown.
    if (dialog.Loaded())
        dialog.Show(ui::vbModal);
}

::fprinter& App::fprinter()
{
    // Created on first use and kept, so later calls get the same dialog object.
    if (!fprinter_)
        fprinter_ = &ui.Add<::fprinter>(*this);
    return *fprinter_;
}
