// SPDX-License-Identifier: MIT
// Binders of the toolbar and the status bar.

#include "platform/ui/picture_controls.h"
#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/toolbar.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace ui
{
namespace
{

// Shows the toolbar model as a QToolBar and the status bar model as a widget that paints its own
// panels. Data flows from the model to the screen through SyncOwn: the toolbar is rebuilt from
// scratch when its items change, and the status bar simply repaints. Clicks go the other way as
// 1-based model indexes, and commands that might rebuild the bar are queued until Qt has finished
// with the click. StatusPanelRects supplies the layout for both painting and hit testing, so the
// two agree.
class ToolbarBinder final : public ControlBinder
{
  public:
    ToolbarBinder(Toolbar& c, QWidget* parent) : ControlBinder(c, new QToolBar(parent)), toolbar_(c)
    {
        auto* w = static_cast<QToolBar*>(widget());
        w->setIconSize(QSize(16, 16));
        w->setMovable(false);
    }
    void SyncOwn(Prop what) override
    {
        // Other changes do not touch the buttons, which avoids a needless rebuild.
        if (what != Prop::All && what != Prop::Items)
            return;
        auto* w = static_cast<QToolBar*>(widget());
        w->clear();
        ImageList* images = toolbar_.ImageList();
        for (int i = 1; i <= toolbar_.ButtonCount(); ++i) {
            ToolbarButton b = toolbar_.Buttons(i);
            // Hidden buttons are skipped but still counted: if button 2 of 3 is hidden, the last
            // action still reports 3, its number in the model.
            if (!b.Visible())
                continue;
            // A placeholder reserves no width of its own here; it appears as a separator.
            if (b.Style() == tbrSeparator || b.Style() == tbrPlaceholder) {
                w->addSeparator();
                continue;
            }
            auto* action = new QAction(w);
            action->setText(b.Caption().isEmpty() ? b.Key() : b.Caption());
            action->setToolTip(b.ToolTipText());
            action->setEnabled(b.Enabled());
            // The range is tested first because ImageList::Picture raises error 35600 outside the
            // list; a button with image 0 just has no icon.
            if (images && b.Image() >= 1 && b.Image() <= images->Count())
                action->setIcon(QIcon(QPixmap::fromImage(images->Picture(b.Image()).image)));
            // Checkable has to come before the checked state, which Qt ignores on an action that
            // is not checkable.
            action->setCheckable(b.Style() == tbrCheck);
            action->setChecked(b.Value() != 0);
            // The lambda keeps the index, not the button object. The widget is the timer's
            // context, so a queued click is dropped if the toolbar is destroyed first.
            QObject::connect(action, &QAction::triggered, w, [this, i] {
                // The toolbar may be rebuilt by the command; run it after this click has finished.
                QTimer::singleShot(0, widget(), [this, i] { toolbar_.UserClickButton(i); });
            });
            if (b.Style() == tbrDropdown) {
                auto* menu = new QMenu(w);
                for (int m = 1; m <= b.ButtonMenuCount(); ++m) {
                    ButtonMenu entry = b.ButtonMenus(m);
                    if (!entry.Visible())
                        continue;
                    QAction* e = menu->addAction(entry.Text());
                    e->setEnabled(entry.Enabled());
                    QObject::connect(e, &QAction::triggered, w, [this, i, m] {
                        // Queued for the same reason as a button click; i is the button and m the
                        // entry, and m also counts hidden entries.
                        QTimer::singleShot(0, widget(), [this, i, m] { toolbar_.UserClickButtonMenu(i, m); });
                    });
                }
                action->setMenu(menu);
            }
            w->addAction(action);
            // The tool button exists only once the action has been added. This popup mode gives
            // the menu its own arrow, so the main part still clicks the button.
            if (b.Style() == tbrDropdown)
                if (auto* tool = qobject_cast<QToolButton*>(w->widgetForAction(action)))
                    tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }

  private:
    Toolbar& toolbar_;
};

// Sums the widths from the 0-based position after to the end: for 100, 50, 30 and after 1 the
// result is 80.
int RestWidth(const QList<int>& widths, int after)
{
    int rest = 0;
    for (int i = after; i < widths.size(); ++i)
        rest += widths[i];
    return rest;
}

// What the panel shows: its text, or the clock or date it keeps.
QString PanelText(StatusPanel panel)
{
    // The time is read on each call, so a repaint is enough to bring the clock up to date.
    if (panel.Style() == sbrTime)
        return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    if (panel.Style() == sbrDate)
        return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    return panel.Text();
}

// The room the panel's picture and text take, with the sunken border and the gaps the painting leaves.
int ContentWidth(StatusPanel panel, const QFontMetrics& metrics)
{
    const Picture pic = panel.Picture();
    const int picture = pic.isNull() ? 0 : pic.image.width() + 3;
    // Painting loses 8 pixels of a panel's width, 2 to the gap between panels and 3 on each side
    // inside; the 10 added here leaves 2 to spare, so the text is not elided.
    return metrics.horizontalAdvance(PanelText(panel)) + picture + 10;
}

// Panels drawn as the classic status bar draws them: sunken boxes of their own widths, a picture and text.
class StatusWidget final : public QWidget
{
  public:
    StatusWidget(StatusBar& bar, QWidget* parent) : QWidget(parent), bar_(bar)
    {
        // Single shot, because each delay is worked out afresh from the current time; a fixed
        // interval could drift away from the change of the second or minute.
        clock_.setSingleShot(true);
        QObject::connect(&clock_, &QTimer::timeout, this, [this] {
            update();
            ArmClock();
        });
        ArmClock();
    }
    QList<QRect> PanelRects() const { return StatusPanelRects(bar_, fontMetrics(), width(), height()); }

  protected:
    // The clock and date panels change when the shown time does: on the next second or minute.
    void ArmClock()
    {
        clock_.start(ClockRefreshMs(QLocale().timeFormat(QLocale::ShortFormat), QTime::currentTime()));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const QList<QRect> rects = PanelRects();
        for (int i = 1; i <= bar_.PanelCount(); ++i) {
            StatusPanel panel = bar_.Panels(i);
            // The layout returns a rectangle for hidden panels too, so panel i is at i - 1.
            const QRect r = rects[i - 1];
            // Visibility needs its own test: a hidden last panel can still be given the leftover
            // width.
            if (!panel.Visible() || r.width() <= 0)
                continue;
            p.setPen(palette().color(QPalette::Mid));
            // Darker lines at the top and left and lighter ones at the bottom and right make the
            // panel look sunken.
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            QRect inner = r.adjusted(3, 1, -3, -1);
            const Picture pic = panel.Picture();
            if (!pic.isNull()) {
                p.drawImage(QPoint(inner.left(), inner.center().y() - pic.image.height() / 2 + 1), pic.image);
                // The text gets only what is left beside the picture, and is aligned and elided
                // within that.
                inner.setLeft(inner.left() + pic.image.width() + 3);
            }
            const QString text = PanelText(panel);
            const int a = panel.Alignment();
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(inner,
                       Qt::AlignVCenter | (a == vbRightJustify ? Qt::AlignRight
                                           : a == vbCenter     ? Qt::AlignHCenter
                                                               : Qt::AlignLeft),
                       p.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        }
    }
    // Returns the 1-based panel number, or 0 between panels, so callers can use the result as a
    // condition.
    int PanelAt(QPoint pos) const
    {
        const QList<QRect> rects = PanelRects();
        for (int i = 0; i < rects.size(); ++i)
            if (rects[i].contains(pos))
                return i + 1;
        return 0;
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (const int panel = PanelAt(e->position().toPoint()))
            QTimer::singleShot(0, this, [this, panel] { bar_.UserDblClickPanel(panel); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Every button other than the right one is reported as the left.
        const int button = e->button() == Qt::RightButton ? vbRightButton : vbLeftButton;
        bar_.UserMouseUp(button, 0, float(e->position().x() * kTwipsPerPixel),
                         float(e->position().y() * kTwipsPerPixel));
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const int panel = PanelAt(help->pos());
            const QString tip = panel ? bar_.Panels(panel).ToolTipText() : QString();
            // An empty tip hides one still showing from a neighbouring panel.
            tip.isEmpty() ? QToolTip::hideText() : QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        return QWidget::event(e);
    }

  private:
    QTimer clock_;
    StatusBar& bar_;
};

class StatusBinder final : public ControlBinder
{
  public:
    StatusBinder(StatusBar& c, QWidget* parent) : ControlBinder(c, new StatusWidget(c, parent)) {}
    void SyncOwn(Prop) override { widget()->update(); }
};

} // namespace

// Works in two passes: first the wanted widths, then positions from left to right. With fixed
// widths 200, 80 and 60 in a bar 300 wide, the 40 too many come off the first, giving 160, 80 and
// 60.
QList<QRect> StatusPanelRects(StatusBar& bar, const QFontMetrics& metrics, int width, int height)
{
    const int n = bar.PanelCount();
    QList<int> widths;
    int total = 0;
    for (int i = 1; i <= n; ++i) {
        StatusPanel p = bar.Panels(i);
        // A hidden panel takes no room but keeps its place in the list, so indexes still match the
        // model.
        int w = p.Visible() ? PixelsFromTwips(p.Width()) : 0;
        // This desktop's font is wider than the one the widths were set for: a panel after the first grows
        // to its text rather than cutting it, and the first panel gives up the room.
        if (i > 1 && p.Visible() && p.AutoSize() == sbrNoAutoSize)
            w = std::max(w, ContentWidth(p, metrics));
        widths.append(w);
        total += w;
    }
    // The first panel shrinks to 0 at most; any excess beyond that runs past the right edge.
    if (n > 1 && total > width)
        widths[0] = std::max(0, widths[0] - (total - width));
    QList<QRect> rects;
    int x = 0;
    for (int i = 1; i <= n; ++i) {
        int w = widths[i - 1];
        // A spring panel takes what the later ones leave: 100 before 80 and 60 in a bar 400 wide
        // becomes 260. With several springs the first gets all the slack, and the last panel fills
        // any remainder.
        if (bar.Panels(i).AutoSize() == sbrSpring || (i == n && x + w < width))
            w = std::max(w, width - x - RestWidth(widths, i));
        // The rectangle is 2 pixels narrower than the panel's share, which leaves the gap before
        // the next one.
        rects.append(QRect(x, 1, w - 2, height - 2));
        x += w;
    }
    return rects;
}

// A null result means the control is not a bar, and MakeBinder goes on to its next factory.
std::unique_ptr<ControlBinder> MakeBarBinder(Control& control, QWidget* parent)
{
    if (auto* c = dynamic_cast<Toolbar*>(&control))
        return std::make_unique<ToolbarBinder>(*c, parent);
    if (auto* c = dynamic_cast<StatusBar*>(&control))
        return std::make_unique<StatusBinder>(*c, parent);
    return nullptr;
}

} // namespace ui
