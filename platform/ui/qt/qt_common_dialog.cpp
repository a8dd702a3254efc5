// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_ports.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace ui
{
namespace
{

// Runs the open or save dialog and blocks until it closes. lastFolder is the caller's memory of
// the last choice; it is written only after an accepted dialog, so cancelling leaves it as it was.
DialogAnswer ShowFileDialog(const DialogRequest& request, QString& lastFolder)
{
    const CommonDialogState& s = request.state;
    QFileDialog dialog(QApplication::activeWindow(), s.DialogTitle);
    const bool save = request.kind == DialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save must accept a name that does not exist yet, so the must-exist flag counts only when
    // opening.
    dialog.setFileMode(!save && (s.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so the model's flag is applied in reverse.
    if (save && !(s.Flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(s.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1. With three filters, 2 selects list entry 1, 0 is raised to 1
        // and selects entry 0, and 9 lies past the end and falls back to the first.
        dialog.selectNameFilter(filters.value(std::max(s.FilterIndex, 1) - 1, filters.first()));
    }
    const QFileInfo start(s.FileName);
    dialog.setDirectory(DialogStartFolder(s, lastFolder));
    if (!s.FileName.isEmpty())
        dialog.selectFile(start.fileName());

    DialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.cancelled = false;
    answer.fileName = dialog.selectedFiles().first();
    lastFolder = QFileInfo(answer.fileName).absolutePath();
    // Counted from 1 again, to match FilterIndex; a name filter that is not in the list gives -1 +
    // 1 = 0.
    answer.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

// The QPrinter here prints nothing: it carries the settings into the dialog and the user's choices
// back out into the answer.
DialogAnswer ShowPrinterDialog(const DialogRequest& request)
{
    QPrinter printer;
    printer.setPageOrientation(request.state.Orientation == cdlLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    printer.setCopyCount(std::max(request.state.Copies, 1));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (!request.state.DialogTitle.isEmpty())
        dialog.setWindowTitle(request.state.DialogTitle);
    DialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.cancelled = false;
    answer.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? cdlLandscape : cdlPortrait;
    answer.copies = printer.copyCount();
    answer.printerName = printer.printerName();
    return answer;
}

} // namespace

QString DialogStartFolder(const CommonDialogState& state, const QString& lastFolder)
{
    if (!state.InitDir.isEmpty())
        return state.InitDir;
    const QFileInfo start(state.FileName);
    // A bare or relative file name says nothing reliable about a folder, so it falls through to
    // the last one used.
    if (start.isAbsolute())
        return start.absolutePath();
    return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

QStringList QtNameFilters(const QString& filter)
{
    QStringList filters;
    for (const FilterEntry& entry : ParseFilter(filter)) {
        const QString patterns = entry.patterns.split(u';', Qt::SkipEmptyParts).join(u' ');
        // "Project (*.mpp;*.xml)" with those patterns becomes "Project (*.mpp *.xml)". A
        // description that starts with its last opening bracket is kept whole, since cutting there
        // would leave it empty.
        QString description = entry.description.trimmed();
        // "Project (*.mpp;*.xml)": the brackets Qt reads the patterns from are the ones added here.
        if (const qsizetype open = description.lastIndexOf(u'('); open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        filters.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

DialogAnswer QtCommonDialog::Show(const DialogRequest& request)
{
    return request.kind == DialogKind::Printer ? ShowPrinterDialog(request) : ShowFileDialog(request, lastFolder_);
}

} // namespace ui
