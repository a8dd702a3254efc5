// SPDX-License-Identifier: MIT
#include "platform/winsvc/help_viewer.h"
#include "platform/winsvc/windows_path.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace winsvc {

// Shows help files in one window, created on first use and reused while it is open. Closing the
// window deletes it and the guarded pointer turns null, so the next Show builds a new one and the
// destructor then deletes nothing.
HelpWindowViewer::~HelpWindowViewer()
{
    delete window_.data();
}

bool HelpWindowViewer::Show(const QString& helpFile)
{
    const QString path = ToSlashes(helpFile);
    if (!QFileInfo(path).isFile())
        return false;
    if (!window_) {
        window_ = new QTextBrowser;
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setOpenExternalLinks(true);
        window_->resize(760, 640);
    }
    window_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // Read after setSource, since the title comes from the page just loaded.
    const QString title = window_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

bool FakeHelpViewer::Show(const QString& helpFile)
{
    shown.append(helpFile);
    return accepts;
}

} // namespace winsvc
