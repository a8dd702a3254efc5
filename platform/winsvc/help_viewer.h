// SPDX-License-Identifier: MIT
#pragma once
// Showing the program's help file (vek.chm in the program folder) in the viewer associated with it.
// The viewer runs on by itself; the caller does not wait for it.

#include <QString>
#include <QStringList>

namespace winsvc {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // True when a viewer was started for helpFile; false when the file is missing or nothing opens it.
    virtual bool Show(const QString& helpFile) = 0;
};

// Hands the file to the desktop, which starts the program associated with its type.
class DesktopHelpViewer final : public HelpViewer {
public:
    bool Show(const QString& helpFile) override;
};

class FakeHelpViewer final : public HelpViewer {
public:
    bool Show(const QString& helpFile) override;

    bool accepts = true;
    QStringList shown; // every help file asked for
};

} // namespace winsvc
