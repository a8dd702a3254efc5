// SPDX-License-Identifier: MIT
#pragma once
// The status bar: panels numbered from 1 with text, key, picture, tooltip and width in twips. A panel of
// style sbrTime shows the current time by itself. A double click on a panel is a command (busy guard).
// StatusPanel is a handle (status bar and position).

#include "platform/ui/control.h"

#include <QList>

namespace ui
{

class StatusBar;

enum PanelStyle : int { sbrText = 0, sbrCaps = 1, sbrNum = 2, sbrIns = 3, sbrScrl = 4, sbrTime = 5, sbrDate = 6 };
enum PanelAutoSize : int { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };

struct PanelData {
    QString text, key, toolTip;
    Picture picture;
    int width = 1440;
    int style = sbrText;
    int alignment = vbLeftJustify;
    int autoSize = sbrNoAutoSize;
    bool enabled = true, visible = true;
    bool operator==(const PanelData&) const = default;
};

struct StatusBarProps {
    QList<PanelData> panels;
    QString simpleText;
    int style = 0; // 0 panels, 1 simple text
};

class StatusPanel
{
  public:
    StatusPanel(StatusBar* bar, int index) : bar_(bar), index_(index) {}
    int Index() const { return index_; }
    QString Text() const;
    void SetText(const QString& text);
    QString Key() const;
    void SetKey(const QString& key);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    ui::Picture Picture() const;
    void SetPicture(const ui::Picture& picture);
    int Width() const;
    void SetWidth(int twips);
    int Style() const;
    void SetStyle(int style);
    int Alignment() const;
    void SetAlignment(int alignment);
    int AutoSize() const;
    void SetAutoSize(int autoSize);
    bool Visible() const;
    void SetVisible(bool visible);

  private:
    PanelData& data() const;
    void Edited() const;
    StatusBar* bar_;
    int index_;
};

class StatusBar : public ControlWith<StatusBarProps>
{
  public:
    StatusBar(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("StatusBar"); }
    bool TakesFocus() const override { return false; }
    int Docked() const override { return 2; }

    StatusPanel AddPanel(const QString& key = {}, const QString& text = {}, int style = sbrText);
    int PanelCount() const;
    // 1-based; run-time error 35600 outside, 35601 for an unknown key.
    StatusPanel Panels(int index);
    StatusPanel Panels(const QString& key);
    QString SimpleText() const;
    void SetSimpleText(const QString& text);
    int Style() const;
    void SetStyle(int style);

    Event<StatusPanel> PanelClick;
    Event<StatusPanel> PanelDblClick;

    bool UserClickPanel(int index);
    bool UserDblClickPanel(int index);

  private:
    friend class StatusPanel;
    PanelData& Data(int index);
};

} // namespace ui
