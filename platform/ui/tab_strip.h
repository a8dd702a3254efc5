// SPDX-License-Identifier: MIT
#pragma once
// The tabbed dialog's tab control: numbered tabs (from 0) with captions; controls sit on a tab through
// SetContainer(tabs, tab). Changing the current tab, by code or by the user, raises Click with the tab
// that was current before.

#include "platform/ui/control.h"

#include <QList>

namespace ui
{

struct TabProps {
    QStringList captions;
    QList<bool> enabled;
    QList<bool> visible;
    int tab = 0;
};

class TabStrip : public ControlWith<TabProps>
{
  public:
    TabStrip(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("TabStrip"); }

    int Tabs() const;
    void SetTabs(int count);
    int Tab() const;
    // Run-time error 380 outside the tabs.
    void SetTab(int tab);
    QString TabCaption(int tab) const;
    void SetTabCaption(int tab, const QString& caption);
    bool TabEnabled(int tab) const;
    void SetTabEnabled(int tab, bool enabled);
    bool TabVisible(int tab) const;
    void SetTabVisible(int tab, bool visible);

    Event<int> Click; // PreviousTab

    bool UserSelectTab(int tab);

  private:
    void Check(int tab) const;
};

} // namespace ui
