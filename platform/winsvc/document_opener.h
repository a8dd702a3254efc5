// SPDX-License-Identifier: MIT
#pragma once
// Opening a document or an address (a file, a web page, a "mailto:" link) with the program the desktop
// associates with it. The target is handed over as one argument, never through a shell, so nothing in it
// is ever interpreted as a command.

#include <QString>
#include <QStringList>

namespace winsvc {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // True when the desktop accepted the document or address.
    virtual bool Open(const QString& document) = 0;
};

// The desktop's handler (QDesktopServices). A text with a scheme of two letters or more ("mailto:",
// "https:") is an address; anything else, "c:\..." included, is a file path.
class DesktopDocumentOpener final : public DocumentOpener {
public:
    bool Open(const QString& document) override;
};

// Records what would have been opened; answers `accepts`.
class FakeDocumentOpener final : public DocumentOpener {
public:
    bool Open(const QString& document) override;

    bool accepts = true;
    QStringList opened; // every document asked for, accepted or not
};

} // namespace winsvc
