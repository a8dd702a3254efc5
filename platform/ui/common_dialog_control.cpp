// SPDX-License-Identifier: MIT
#include "platform/ui/common_dialog_control.h"

#include "platform/ui/form.h"
#include "platform/ui/ui_context.h"

namespace ui
{

// Keeps the dialog settings in the control's own record p_ and hands that record to
// RunCommonDialog. Property reads and writes go through Get and Put, which touch the form first;
// Put reports a change only when the value differs. The Show methods pass p_ by reference, so the
// outcome of one dialog is the starting state of the next until the design values are put back.
CommonDialog::CommonDialog(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}

QString CommonDialog::DialogTitle() const
{
    return Get(&CommonDialogState::DialogTitle);
}
void CommonDialog::SetDialogTitle(const QString& title)
{
    Put(&CommonDialogState::DialogTitle, title, Prop::Caption);
}
QString CommonDialog::Filter() const
{
    return Get(&CommonDialogState::Filter);
}
void CommonDialog::SetFilter(const QString& filter)
{
    Put(&CommonDialogState::Filter, filter, Prop::Value);
}
int CommonDialog::FilterIndex() const
{
    return Get(&CommonDialogState::FilterIndex);
}
void CommonDialog::SetFilterIndex(int index)
{
    Put(&CommonDialogState::FilterIndex, index, Prop::Value);
}
QString CommonDialog::FileName() const
{
    return Get(&CommonDialogState::FileName);
}
void CommonDialog::SetFileName(const QString& name)
{
    Put(&CommonDialogState::FileName, name, Prop::Value);
}
// Has no setter: a confirmed open or save derives it from the chosen path, and SetFileName leaves
// it as it was.
QString CommonDialog::FileTitle() const
{
    return Get(&CommonDialogState::FileTitle);
}
long CommonDialog::Flags() const
{
    return Get(&CommonDialogState::Flags);
}
void CommonDialog::SetFlags(long flags)
{
    Put(&CommonDialogState::Flags, flags, Prop::Value);
}
QString CommonDialog::InitDir() const
{
    return Get(&CommonDialogState::InitDir);
}
void CommonDialog::SetInitDir(const QString& folder)
{
    Put(&CommonDialogState::InitDir, folder, Prop::Value);
}
bool CommonDialog::CancelError() const
{
    return Get(&CommonDialogState::CancelError);
}
void CommonDialog::SetCancelError(bool raise)
{
    Put(&CommonDialogState::CancelError, raise, Prop::Value);
}
int CommonDialog::Orientation() const
{
    return Get(&CommonDialogState::Orientation);
}
void CommonDialog::SetOrientation(int orientation)
{
    Put(&CommonDialogState::Orientation, orientation, Prop::Value);
}
int CommonDialog::Copies() const
{
    return Get(&CommonDialogState::Copies);
}
void CommonDialog::SetCopies(int copies)
{
    Put(&CommonDialogState::Copies, copies, Prop::Value);
}
QString CommonDialog::PrinterName() const
{
    return Get(&CommonDialogState::PrinterName);
}

bool CommonDialog::ShowOpen()
{
    // p_ is passed directly instead of through Get, so the form has to be touched here, before the
    // state is copied into the request.
    Touch();
    return RunCommonDialog(Context().dialogs(), p_, DialogKind::Open);
}

bool CommonDialog::ShowSave()
{
    Touch();
    return RunCommonDialog(Context().dialogs(), p_, DialogKind::Save);
}

bool CommonDialog::PrinterDefault() const
{
    return Get(&CommonDialogState::PrinterDefault);
}
void CommonDialog::SetPrinterDefault(bool makeDefault)
{
    Put(&CommonDialogState::PrinterDefault, makeDefault, Prop::Value);
}

// A confirmed set-up writes only Orientation, Copies and PrinterName; FileName and FileTitle keep
// the last file choice.
bool CommonDialog::ShowPrinter()
{
    Touch();
    return RunCommonDialog(Context().dialogs(), p_, DialogKind::Printer);
}

} // namespace ui
