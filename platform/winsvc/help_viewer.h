// SPDX-License-Identifier: MIT
#pragma once
// Showing the program's help file (the user guide in the program folder). The viewer runs on by itself;
// the caller does not wait for it.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBrowser>

namespace winsvc {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // True when a viewer was started for helpFile; false when the file is missing or nothing opens it.
    virtual bool Show(const QString& helpFile) = 0;
};

// A help window of the program's own (an HTML text browser), so that help works on a desktop without a
// web browser. One window: asking again brings it to the front on the file asked for.
class HelpWindowViewer final : public HelpViewer {
public:
    ~HelpWindowViewer() override;
    bool Show(const QString& helpFile) override;
    QTextBrowser* window() const { return window_; }

private:
    QPointer<QTextBrowser> window_;
};

class FakeHelpViewer final : public HelpViewer {
public:
    bool Show(const QString& helpFile) override;

    bool accepts = true;
    QStringList shown; // every help file asked for
};

} // namespace winsvc
