// SPDX-License-Identifier: MIT
#pragma once
// The toolbar: buttons numbered from 1, each with a key, style, picture number in the toolbar's image
// list and tooltip; a button of style tbrDropdown is a split button whose drop-down entries (ButtonMenus)
// raise ButtonMenuClick. A user's click on a button or an entry is a command and goes through the busy
// guard. ToolbarButton and ButtonMenu are handles (toolbar and position), valid while the button exists.

#include "platform/ui/control.h"

#include <QList>

namespace ui
{

class ImageList;
class Toolbar;

enum ButtonStyle : int {
    tbrDefault = 0,
    tbrCheck = 1,
    tbrButtonGroup = 2,
    tbrSeparator = 3,
    tbrPlaceholder = 4,
    tbrDropdown = 5,
};

struct ButtonMenuData {
    QString text, key;
    bool enabled = true, visible = true;
    bool operator==(const ButtonMenuData&) const = default;
};

struct ToolbarButtonData {
    QString key, caption, toolTip;
    int style = tbrDefault;
    int image = 0;
    bool enabled = true, visible = true;
    int value = 0;
    QList<ButtonMenuData> menus;
    bool operator==(const ToolbarButtonData&) const = default;
};

struct ToolbarProps {
    QList<ToolbarButtonData> buttons;
    ImageList* imageList = nullptr;
};

class ButtonMenu
{
  public:
    ButtonMenu(Toolbar* toolbar, int button, int index) : toolbar_(toolbar), button_(button), index_(index) {}
    int Index() const { return index_; } // 1-based
    class ToolbarButton Parent() const;
    QString Text() const;
    void SetText(const QString& text);
    QString Key() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

  private:
    ButtonMenuData& data() const;
    Toolbar* toolbar_;
    int button_, index_;
};

class ToolbarButton
{
  public:
    ToolbarButton(Toolbar* toolbar, int index) : toolbar_(toolbar), index_(index) {}
    int Index() const { return index_; } // 1-based
    QString Key() const;
    void SetKey(const QString& key);
    QString Caption() const;
    void SetCaption(const QString& caption);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    int Style() const;
    int Image() const;
    void SetImage(int image);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    int Value() const;
    void SetValue(int value);

    ButtonMenu AddButtonMenu(const QString& text, const QString& key = {});
    int ButtonMenuCount() const;
    ButtonMenu ButtonMenus(int index) const;

  private:
    friend class ButtonMenu;
    ToolbarButtonData& data() const;
    Toolbar* toolbar_;
    int index_;
};

class Toolbar : public ControlWith<ToolbarProps>
{
  public:
    Toolbar(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("Toolbar"); }
    bool TakesFocus() const override { return false; }
    int Docked() const override { return 1; }

    ToolbarButton AddButton(const QString& key = {}, int style = tbrDefault, int image = 0);
    int ButtonCount() const;
    // 1-based; run-time error 35600 outside, 35601 for an unknown key.
    ToolbarButton Buttons(int index);
    ToolbarButton Buttons(const QString& key);
    ui::ImageList* ImageList() const;
    void SetImageList(ui::ImageList* images);

    Event<ToolbarButton> ButtonClick;
    Event<ButtonMenu> ButtonMenuClick;

    // A click on the button's picture (for a split button: its main part). False when refused.
    bool UserClickButton(int index);
    bool UserClickButtonMenu(int button, int menu);

  private:
    friend class ToolbarButton;
    friend class ButtonMenu;
    ToolbarButtonData& Data(int index);
    void Edited() { Changed(Prop::Items); }
};

} // namespace ui
