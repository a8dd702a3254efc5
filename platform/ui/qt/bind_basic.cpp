// SPDX-License-Identifier: MIT
// Binders of labels, frames, buttons, check boxes, option buttons, pictures, images, lines and tab strips.

#include "platform/ui/basic_controls.h"
#include "platform/ui/picture_controls.h"
#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/tab_strip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace ui
{
namespace
{

// Connects the basic control models to Qt widgets, one binder class for each kind of widget, with
// MakeBinder choosing the class from the control's type. Each SyncOwn copies to the widget the
// properties named by its Prop argument, or all of them for Prop::All. User actions are passed to
// the model first; where Qt has already changed the widget, a Sync follows so that the model's
// answer wins. Picture boxes, images and lines share one self-painting widget, and tab pages are
// created when they are first needed.
void SetColors(QWidget* w, OleColor fore, OleColor back, bool fill)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QtColor(fore));
    pal.setColor(QPalette::Text, QtColor(fore));
    pal.setColor(QPalette::Window, QtColor(back));
    w->setPalette(pal);
    // The palette only holds the background colour; without this fill it is not painted and the
    // parent shows through.
    w->setAutoFillBackground(fill);
}

class LabelBinder final : public ControlBinder
{
  public:
    LabelBinder(Label& c, QWidget* parent) : ControlBinder(c, new QLabel(parent)), label_(c) {}
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QLabel*>(widget());
        if (what == Prop::All || what == Prop::Caption)
            w->setText(PlainCaption(label_.Caption()));
        if (what == Prop::All || what == Prop::Style || what == Prop::Colors) {
            const int a = label_.Alignment();
            w->setAlignment((a == vbRightJustify ? Qt::AlignRight
                             : a == vbCenter     ? Qt::AlignHCenter
                                                 : Qt::AlignLeft) |
                            Qt::AlignTop);
            // A label higher than 510 twips wraps even with WordWrap off, since it has room for
            // more than one line.
            w->setWordWrap(label_.WordWrap() || label_.Height() > 2 * 255);
            w->setFrameStyle(label_.BorderStyle() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
            // Only back style 1 paints the background; other values leave the label transparent.
            SetColors(w, label_.ForeColor(), label_.BackColor(), label_.BackStyle() == 1);
        }
    }

  private:
    Label& label_;
};

class FrameBinder final : public ControlBinder
{
  public:
    FrameBinder(Frame& c, QWidget* parent) : ControlBinder(c, new QGroupBox(parent)), frame_(c) {}
    void SyncOwn(Prop what) override
    {
        if (what == Prop::All || what == Prop::Caption)
            static_cast<QGroupBox*>(widget())->setTitle(PlainCaption(frame_.Caption()));
    }

  private:
    Frame& frame_;
};

class ButtonBinder final : public ControlBinder
{
  public:
    ButtonBinder(CommandButton& c, QWidget* parent) : ControlBinder(c, new QPushButton(parent)), button_(c)
    {
        // The model is called directly within Qt's signal, not through a timer as for toolbar
        // buttons.
        QObject::connect(static_cast<QPushButton*>(widget()), &QPushButton::clicked, widget(),
                         [this] { button_.UserClick(); });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QPushButton*>(widget());
        if (what == Prop::All || what == Prop::Caption)
            w->setText(QtCaption(button_.Caption()));
        if (what == Prop::All || what == Prop::Style)
            w->setDefault(button_.Default());
        if (what == Prop::All || what == Prop::Picture) {
            const Picture p = button_.Picture();
            // An empty icon is set on purpose, to remove one left from an earlier picture.
            w->setIcon(p.isNull() ? QIcon() : QIcon(QPixmap::fromImage(p.image)));
        }
    }

  private:
    CommandButton& button_;
};

class CheckBinder final : public ControlBinder
{
  public:
    CheckBinder(CheckBox& c, QWidget* parent) : ControlBinder(c, new QCheckBox(parent)), check_(c)
    {
        auto* w = static_cast<QCheckBox*>(widget());
        // The third state is needed to show vbGrayed. It also puts that state in Qt's own click
        // cycle, which the Sync after each click overrides.
        w->setTristate(true);
        // The model decides the new value; the widget only reports the click.
        QObject::connect(w, &QCheckBox::clicked, w, [this] {
            check_.UserClick();
            // Qt has already moved the check mark when clicked arrives, so the model's value is
            // put back over it. Setting the state from code does not emit clicked, so this cannot
            // loop.
            Sync(Prop::Value);
        });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QCheckBox*>(widget());
        if (what == Prop::All || what == Prop::Caption)
            w->setText(QtCaption(check_.Caption()));
        if (what == Prop::All || what == Prop::Value) {
            const int v = check_.Value();
            // Any value other than vbChecked and vbGrayed shows as unchecked.
            w->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
        }
    }

  private:
    CheckBox& check_;
};

class OptionBinder final : public ControlBinder
{
  public:
    OptionBinder(OptionButton& c, QWidget* parent) : ControlBinder(c, new QRadioButton(parent)), option_(c)
    {
        auto* w = static_cast<QRadioButton*>(widget());
        w->setAutoExclusive(false); // the model keeps the groups
        QObject::connect(w, &QRadioButton::clicked, w, [this] {
            option_.UserClick();
            // Without Qt's exclusive groups, clicking a chosen option would clear it on screen;
            // this restores what the model says.
            Sync(Prop::Value);
        });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QRadioButton*>(widget());
        if (what == Prop::All || what == Prop::Caption)
            w->setText(QtCaption(option_.Caption()));
        // Clearing works only because auto-exclusion is off: Qt refuses to uncheck the chosen
        // button of an exclusive group.
        if (what == Prop::All || what == Prop::Value)
            w->setChecked(option_.Value());
    }

  private:
    OptionButton& option_;
};

// Draws a picture and the text printed on the box; holds contained controls.
class PictureWidget final : public QWidget
{
  public:
    // MakeBinder passes exactly one of the three pointers. Painting tests line_ and image_ and
    // takes box_ for granted when both are null.
    PictureWidget(PictureBox* box, Image* image, Line* line, QWidget* parent)
        : QWidget(parent), box_(box), image_(image), line_(line)
    {
    }
    // Set by PictureBinder after construction, so it is tested before each call.
    std::function<void()> clicked;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (line_) {
            QPen pen(QtColor(line_->BorderColor()));
            pen.setWidth(line_->BorderWidth());
            p.setPen(pen);
            // The line's ends are measured in its container but the painter starts at this
            // widget's corner. With the widget at pixel 20, an end at pixel 50 is drawn at 30.
            const QPoint origin = geometry().topLeft();
            p.drawLine(QPoint(PixelsFromTwips(line_->X1()), PixelsFromTwips(line_->Y1())) - origin,
                       QPoint(PixelsFromTwips(line_->X2()), PixelsFromTwips(line_->Y2())) - origin);
            return;
        }
        if (image_) {
            const Picture pic = image_->Picture();
            // Stretching fits the picture to the widget without keeping its proportions; otherwise
            // it is drawn at its own size from the top left corner.
            if (!pic.isNull())
                image_->Stretch() ? p.drawImage(rect(), pic.image) : p.drawImage(0, 0, pic.image);
            return;
        }
        // The order sets what covers what: background, picture, painted pictures, text, border.
        // Text lies above every painted picture, whichever was added first, because the two are
        // kept in separate lists.
        p.fillRect(rect(), QtColor(box_->BackColor()));
        const Picture pic = box_->Picture();
        if (!pic.isNull())
            p.drawImage(0, 0, pic.image);
        for (const PaintedPicture& painted : box_->Painted())
            DrawStretched(p, painted.picture, QRectF(painted.left / kTwipsPerPixel, painted.top / kTwipsPerPixel,
                                                     painted.width / kTwipsPerPixel, painted.height / kTwipsPerPixel));
        p.setFont(QtFont(box_->Font()));
        const int inset = box_->BorderStyle() ? 2 : 0;
        for (const PrintedText& t : box_->Printed()) {
            p.setPen(QtColor(t.color));
            // Qt places text by its baseline, while the stored y is the top of the line, so the
            // ascent is added.
            p.drawText(QPointF(inset + t.x / kTwipsPerPixel, inset + t.y / kTwipsPerPixel + p.fontMetrics().ascent()),
                       t.text);
        }
        if (box_->BorderStyle()) {
            p.setPen(palette().color(QPalette::Mid));
            // The outline is drawn one pixel beyond the rectangle's width and height, so it is
            // reduced by one to keep the right and bottom edges visible.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && clicked)
            clicked();
    }

  private:
    PictureBox* box_;
    Image* image_;
    Line* line_;
};

class PictureBinder final : public ControlBinder
{
  public:
    PictureBinder(Control& c, PictureBox* box, Image* image, Line* line, QWidget* parent)
        : ControlBinder(c, new PictureWidget(box, image, line, parent)), line_(line)
    {
        static_cast<PictureWidget*>(widget())->clicked = [box, image] {
            if (box)
                box->UserClick();
            if (image)
                image->UserClick();
        };
        // A line's widget covers the whole box around it, and without this it would take clicks
        // meant for the controls beneath.
        if (line)
            widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SyncOwn(Prop what) override
    {
        if (line_ && (what == Prop::All || what == Prop::Geometry)) {
            const int x = std::min(line_->X1(), line_->X2()), y = std::min(line_->Y1(), line_->Y2());
            // The corner is the smaller x and y, whichever way the line runs. The extra 30 twips
            // keep a flat line from having an empty widget: from (300, 600) to (1500, 600) gives
            // 1230 by 30.
            widget()->setGeometry(
                PixelRect(x, y, std::abs(line_->X2() - line_->X1()) + 30, std::abs(line_->Y2() - line_->Y1()) + 30));
        }
        // Everything is painted from the model, so a repaint covers any other kind of change.
        widget()->update();
    }

  private:
    Line* line_;
};

class TabBinder final : public ControlBinder
{
  public:
    TabBinder(TabStrip& c, QWidget* parent) : ControlBinder(c, new QTabWidget(parent)), tabs_(c)
    {
        auto* w = static_cast<QTabWidget*>(widget());
        QObject::connect(w, &QTabWidget::currentChanged, w, [this](int tab) {
            // Syncing moves the current tab too, and that must not reach the model as a user's
            // choice.
            if (syncing())
                return;
            tabs_.UserSelectTab(tab);
            // The widget goes back to the model's tab in case the model did not accept the
            // selection.
            Sync(Prop::Value);
        });
    }
    // Returns the page that holds the controls of a tab, adding empty pages up to it. Asking for
    // tab 2 of an empty widget creates three, so controls can be placed before the captions are
    // synced. A negative tab means the first page.
    QWidget* ContainerFor(int tab) const override
    {
        auto* w = static_cast<QTabWidget*>(widget());
        if (w->count() <= std::max(tab, 0)) {
            // Adding the first page makes it current: that is no user's choice, and the model's tab stays.
            const QSignalBlocker quiet(w);
            while (w->count() <= std::max(tab, 0))
                w->addTab(new QWidget, QString());
            // The model's tab may not have a page yet, so the index is limited to the last one:
            // tab 3 with a single page selects 0.
            w->setCurrentIndex(std::min(tabs_.Tab(), int(w->count()) - 1));
        }
        return w->widget(std::max(tab, 0));
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QTabWidget*>(widget());
        if (what == Prop::All || what == Prop::Items) {
            const int n = tabs_.Tabs();
            // Creating the last page creates those before it. With no tabs the call is skipped,
            // since even -1 would add a page.
            if (n > 0)
                ContainerFor(n - 1);
            for (int i = 0; i < n; ++i) {
                w->setTabText(i, QtCaption(tabs_.TabCaption(i)));
                w->setTabEnabled(i, tabs_.TabEnabled(i));
                w->setTabVisible(i, tabs_.TabVisible(i));
            }
        }
        // Runs after the loop, and for Items as well, because hiding or disabling tabs can make Qt
        // move to another one.
        if (what == Prop::All || what == Prop::Value || what == Prop::Items)
            w->setCurrentIndex(tabs_.Tab());
    }

  private:
    TabStrip& tabs_;
};

} // namespace

// Tries the types of this file first, then the bar and chart factories, which return null for a
// control that is not theirs. The view factory comes last and its result is returned as it is, so
// a new factory has to go before it.
std::unique_ptr<ControlBinder> MakeBinder(Control& control, QWidget* parent)
{
    if (auto* c = dynamic_cast<Label*>(&control))
        return std::make_unique<LabelBinder>(*c, parent);
    if (auto* c = dynamic_cast<Frame*>(&control))
        return std::make_unique<FrameBinder>(*c, parent);
    if (auto* c = dynamic_cast<CommandButton*>(&control))
        return std::make_unique<ButtonBinder>(*c, parent);
    if (auto* c = dynamic_cast<CheckBox*>(&control))
        return std::make_unique<CheckBinder>(*c, parent);
    if (auto* c = dynamic_cast<OptionButton*>(&control))
        return std::make_unique<OptionBinder>(*c, parent);
    if (auto* c = dynamic_cast<PictureBox*>(&control))
        return std::make_unique<PictureBinder>(control, c, nullptr, nullptr, parent);
    if (auto* c = dynamic_cast<Image*>(&control))
        return std::make_unique<PictureBinder>(control, nullptr, c, nullptr, parent);
    if (auto* c = dynamic_cast<Line*>(&control))
        return std::make_unique<PictureBinder>(control, nullptr, nullptr, c, parent);
    if (auto* c = dynamic_cast<TabStrip*>(&control))
        return std::make_unique<TabBinder>(*c, parent);
    if (auto b = MakeBarBinder(control, parent))
        return b;
    if (auto b = MakeChartBinder(control, parent))
        return b;
    return MakeViewBinder(control, parent);
}

} // namespace ui
