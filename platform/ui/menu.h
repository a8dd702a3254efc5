// SPDX-License-Identifier: MIT
#pragma once
// Menus: a tree of items on a form. A top-level item is declared with its form, the others with their
// parent item; declaration order is menu order. A caption of "-" makes a separator. A user's click on an
// item without sub-items is a command and goes through the context's busy guard; opening a submenu
// raises its Click too (so a menu can prepare its items), without the guard.

#include "platform/ui/control.h"

#include <QList>

namespace ui
{

class Menu : public Control
{
  public:
    Menu(Form& owner, const QString& name, const QString& caption, int index = -1);
    Menu(Menu& parent, const QString& name, const QString& caption, int index = -1);
    ~Menu() override;
    QString Kind() const override { return QStringLiteral("Menu"); }
    bool TakesFocus() const override { return false; }

    Menu* ParentMenu() const { return parent_; }
    const QList<Menu*>& Items() const { return items_; }
    bool IsSeparator() const { return p_.caption == QLatin1String("-"); }

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    // The Window menu lists the MDI children below its items.
    bool WindowList() const;
    void SetWindowList(bool list);
    Picture Bitmap() const;
    void SetBitmap(const Picture& picture);

    Event<> Click;

    // True when the click ran (refused: disabled, hidden, or another command running).
    bool UserClick();

  protected:
    void SaveDesign() override;
    void RestoreDesign() override;

  private:
    struct Props {
        QString caption;
        bool checked = false;
        bool windowList = false;
        Picture bitmap;
    };
    void ItemsChanged();
    Menu* parent_ = nullptr;
    QList<Menu*> items_;
    Props p_, design_;
};

} // namespace ui
