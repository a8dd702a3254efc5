// SPDX-License-Identifier: MIT
#include "platform/ui/tab_strip.h"

#include "platform/runtime/runtime_error.h"

namespace ui
{

// Holds the tabs as three parallel lists (captions, enabled, visible) that must keep the same
// length, because Check tests a tab number against the captions alone before any of them is
// indexed. SetTabs is the one place that changes their length. A user's choice passes an extra
// test in UserSelectTab and then joins the program's path in SetTab, which raises Click.
TabStrip::TabStrip(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}

void TabStrip::Check(int tab) const
{
    if (tab < 0 || tab >= p_.captions.size())
        rt::Raise(380, QStringLiteral("Invalid property value"));
}

int TabStrip::Tabs() const
{
    Touch();
    return int(p_.captions.size());
}

void TabStrip::SetTabs(int count)
{
    Touch();
    // Growing from 2 to 4 adds "Tab 2" and "Tab 3". The flags are appended as true here because
    // resize alone would fill new entries with false.
    while (p_.captions.size() < count) {
        p_.captions.append(QStringLiteral("Tab %1").arg(p_.captions.size()));
        p_.enabled.append(true);
        p_.visible.append(true);
    }
    // Cuts all three lists when the count shrinks; after growth they already have this length.
    p_.captions.resize(count);
    p_.enabled.resize(count);
    p_.visible.resize(count);
    Changed(Prop::Items);
}

int TabStrip::Tab() const
{
    return Get(&TabProps::tab);
}

void TabStrip::SetTab(int tab)
{
    Touch();
    Check(tab);
    // Saved before Put overwrites it, since Click reports the tab that was left.
    const int previous = p_.tab;
    if (Put(&TabProps::tab, tab, Prop::Value) && !Quiet())
        Click.Raise(previous);
}

QString TabStrip::TabCaption(int tab) const
{
    Touch();
    Check(tab);
    return p_.captions[tab];
}

void TabStrip::SetTabCaption(int tab, const QString& caption)
{
    Touch();
    Check(tab);
    p_.captions[tab] = caption;
    Changed(Prop::Items);
}

bool TabStrip::TabEnabled(int tab) const
{
    Touch();
    Check(tab);
    return p_.enabled[tab];
}

void TabStrip::SetTabEnabled(int tab, bool enabled)
{
    Touch();
    Check(tab);
    p_.enabled[tab] = enabled;
    Changed(Prop::Items);
}

bool TabStrip::TabVisible(int tab) const
{
    Touch();
    Check(tab);
    return p_.visible[tab];
}

void TabStrip::SetTabVisible(int tab, bool visible)
{
    Touch();
    Check(tab);
    p_.visible[tab] = visible;
    Changed(Prop::Items);
}

bool TabStrip::UserSelectTab(int tab)
{
    // The range test must stand before the list lookups. Code may select a disabled or hidden tab
    // through SetTab; the user may not.
    if (!Usable() || tab < 0 || tab >= p_.captions.size() || !p_.enabled[tab] || !p_.visible[tab])
        return false;
    SetTab(tab);
    return true;
}

} // namespace ui
