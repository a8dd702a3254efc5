// SPDX-License-Identifier: MIT
#include "platform/winsvc/document_opener.h"
#include "platform/winsvc/windows_path.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace winsvc {

namespace {

// Turns a text into a URL, either an address as given or a file path made absolute, and hands it
// to the desktop, while the fake just records the text.
QUrl TargetUrl(const QString& document)
{
    const QUrl url(document, QUrl::TolerantMode);
    // "c:/a.txt" can parse with the one-letter scheme "c", so it falls through to the file branch.
    if (url.isValid() && url.scheme().size() >= 2)
        return url;
    return QUrl::fromLocalFile(QFileInfo(ToSlashes(document)).absoluteFilePath());
}

} // namespace

bool DesktopDocumentOpener::Open(const QString& document)
{
    if (document.trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(TargetUrl(document));
}

bool FakeDocumentOpener::Open(const QString& document)
{
    opened.append(document);
    return accepts;
}

} // namespace winsvc
