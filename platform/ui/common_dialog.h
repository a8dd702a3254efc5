// SPDX-License-Identifier: MIT
#pragma once
// The common dialog: open, save and printer set-up. CommonDialogState holds the properties a form's
// common dialog control keeps between uses (FileName above all: a second ShowOpen starts from the last
// choice); RunCommonDialog shows one dialog through the port and writes the outcome back. With CancelError
// set, cancelling raises run-time error 32755 and leaves the properties as they were.

#include <QString>

namespace ui
{

enum class DialogKind { Open, Save, Printer };

// Flags of the file dialogs and the printer dialog (the values callers combine into Flags).
enum CommonDialogFlags : long {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
    cdlOFNExplorer = 0x80000,
};

enum PrinterOrientation : int { cdlPortrait = 1, cdlLandscape = 2 };
// The printer dialog shows its print set-up form.
constexpr long cdlPDPrintSetup = 0x40;

struct CommonDialogState {
    QString DialogTitle;
    QString Filter; // "description|pattern|description|pattern", patterns joined by ";"
    int FilterIndex = 0;
    QString FileName;
    QString FileTitle;
    long Flags = 0;
    QString InitDir;
    bool CancelError = false;
    int Orientation = cdlPortrait;
    int Copies = 1;
    QString PrinterName; // the printer chosen in the last printer set-up
    bool PrinterDefault = true; // whether a printer chosen in the printer dialog becomes the system's default
};

// What the port is asked to show.
struct DialogRequest {
    DialogKind kind = DialogKind::Open;
    CommonDialogState state;
};

// What the user did. For the printer set-up, fileName stays empty.
struct DialogAnswer {
    bool cancelled = true;
    QString fileName; // full path
    int filterIndex = 0;
    int orientation = cdlPortrait;
    int copies = 1;
    QString printerName;
};

class CommonDialogPort
{
  public:
    virtual ~CommonDialogPort() = default;
    virtual DialogAnswer Show(const DialogRequest& request) = 0;
};

// Shows one dialog and updates state. Returns false when the user cancelled and CancelError is not set.
bool RunCommonDialog(CommonDialogPort& port, CommonDialogState& state, DialogKind kind);

// The name of a path without its folder ("C:\a\b.mpp" and "/a/b.mpp" both give "b.mpp").
QString FileTitleOf(const QString& path);

// Splits a filter text into its (description, patterns) pairs; patterns keep their ";" separators.
struct FilterEntry {
    QString description;
    QString patterns;
};
QList<FilterEntry> ParseFilter(const QString& filter);

} // namespace ui
