// SPDX-License-Identifier: MIT
#include "platform/winsvc/help_viewer.h"
#include "platform/winsvc/windows_path.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace winsvc {

bool DesktopHelpViewer::Show(const QString& helpFile)
{
    const QString path = ToSlashes(helpFile);
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool FakeHelpViewer::Show(const QString& helpFile)
{
    shown.append(helpFile);
    return accepts;
}

} // namespace winsvc
