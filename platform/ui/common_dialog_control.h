// SPDX-License-Identifier: MIT
#pragma once
// The common dialog control of a form: its properties stay between uses (FileName above all), and each
// Show goes through the context's common dialog port. With CancelError set, cancelling raises run-time
// error 32755.

#include "platform/ui/common_dialog.h"
#include "platform/ui/control.h"

namespace ui
{

class CommonDialog : public ControlWith<CommonDialogState>
{
  public:
    CommonDialog(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("CommonDialog"); }
    bool TakesFocus() const override { return false; }

    QString DialogTitle() const;
    void SetDialogTitle(const QString& title);
    QString Filter() const;
    void SetFilter(const QString& filter);
    int FilterIndex() const;
    void SetFilterIndex(int index);
    QString FileName() const;
    void SetFileName(const QString& name);
    QString FileTitle() const;
    long Flags() const;
    void SetFlags(long flags);
    QString InitDir() const;
    void SetInitDir(const QString& folder);
    bool CancelError() const;
    void SetCancelError(bool raise);
    int Orientation() const;
    void SetOrientation(int orientation);
    int Copies() const;
    void SetCopies(int copies);
    QString PrinterName() const;
    bool PrinterDefault() const;
    void SetPrinterDefault(bool makeDefault);

    // False when cancelled without CancelError.
    bool ShowOpen();
    bool ShowSave();
    bool ShowPrinter();
};

} // namespace ui
