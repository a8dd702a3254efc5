// SPDX-License-Identifier: MIT
#include "platform/ui/common_dialog.h"

#include "platform/runtime/runtime_error.h"

#include <QList>

namespace ui
{

// Carries one dialog round trip: the port receives a copy of the state, and its answer is written
// back field by field unless the user cancelled. Two helpers take path and filter texts apart.
QString FileTitleOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QList<FilterEntry> ParseFilter(const QString& filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    // Stepping by pairs drops an unpaired tail: "Text|*.txt|Rest" gives one entry, and an empty
    // filter gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append(FilterEntry{parts[i], parts[i + 1]});
    return entries;
}

bool RunCommonDialog(CommonDialogPort& port, CommonDialogState& state, DialogKind kind)
{
    const DialogAnswer answer = port.Show(DialogRequest{kind, state});
    if (answer.cancelled) {
        if (state.CancelError)
            rt::Raise(rt::kCancelSelected, rt::ErrorText(rt::kCancelSelected), QStringLiteral("CommonDialog"));
        return false;
    }
    if (kind == DialogKind::Printer) {
        state.Orientation = answer.orientation;
        state.Copies = answer.copies;
        state.PrinterName = answer.printerName;
        return true;
    }
    state.FileName = answer.fileName;
    state.FileTitle = FileTitleOf(answer.fileName);
    // Zero or less keeps the earlier FilterIndex.
    if (answer.filterIndex > 0)
        state.FilterIndex = answer.filterIndex;
    return true;
}

} // namespace ui
