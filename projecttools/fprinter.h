// SPDX-License-Identifier: MIT
#pragma once
// fprinter, the print dialog of the active S-curve window: the installed printers, the printer set-up,
// the page orientation kept in step between the current printer, the main window's common dialog and
// the preview box, a preview of the chart, and printing it on one page.

#include "platform/ui/controls.h"

struct App;

class fprinter : public ui::Form
{
  public:
    fprinter(ui::FormInit init, App& app);

    void Form_Load();
    void Form_MouseMove(int button, int shift, float x, float y);
    void Combo1_Click();
    void cpreview_Click();
    void csetup_Click();
    void cok_Click();
    void ccancelar_Click();

    QString OrientationCaption();
    void ApplyOrientation();
    void ReadOrientation();
    void FillPrinterList();
    void RefreshPreview();

    ui::ComboBox Combo1{*this, QStringLiteral("Combo1")};
    ui::PictureBox Picture1{*this, QStringLiteral("Picture1")};
    ui::CommandButton cpreview{*this, QStringLiteral("cpreview")};
    ui::CommandButton csetup{*this, QStringLiteral("csetup")};
    ui::CommandButton cok{*this, QStringLiteral("cok")};
    ui::CommandButton ccancelar{*this, QStringLiteral("ccancelar")};

  private:
    // The chart on the preview box (printer false) or on the current printer, which ends the job.
    void PaintChart(bool printer);
    void ReportError(const rt::RuntimeError& e);

    App& app_;
};

// The Print command: shows the dialog modally unless its load found nothing to print.
void ShowPrintDialog(App& app);
