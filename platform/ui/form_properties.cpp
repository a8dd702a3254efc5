// SPDX-License-Identifier: MIT
// The form's properties and the MDI arrangement.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui_context.h"

#include <algorithm>

namespace ui
{

// Reads and writes the form's properties and lays out MDI children. Nearly all accessors touch the
// form first, so even reading a caption can load it and raise Load. Setters store into s_ and then
// tell the binder which kind of property changed. Position and size pass through SetGeometry,
// which does not touch the form itself and relies on its callers for that.
QString Form::Caption()
{
    Touch();
    return s_.caption;
}

void Form::SetCaption(const QString& caption)
{
    Touch();
    if (s_.caption == caption)
        return;
    s_.caption = caption;
    Changed(Prop::Caption);
}

int Form::Left()
{
    Touch();
    return s_.left;
}
int Form::Top()
{
    Touch();
    return s_.top;
}
int Form::Width()
{
    Touch();
    return s_.width;
}
int Form::Height()
{
    Touch();
    return s_.height;
}

// Takes outer sizes in twips and raises error 380 for a negative one before anything is stored.
// With byUser set the binder is not told, since the change came from the window.
void Form::SetGeometry(int left, int top, int width, int height, bool byUser)
{
    if (width < 0 || height < 0)
        rt::Raise(380, QStringLiteral("Invalid property value"));
    const bool resized = width != s_.width || height != s_.height;
    if (!resized && left == s_.left && top == s_.top)
        return;
    s_.left = left;
    s_.top = top;
    s_.width = width;
    s_.height = height;
    if (!byUser)
        Changed(Prop::Geometry);
    // A pure move raises nothing, and neither does a size set before the first Show, which raises
    // its own Resize.
    if (resized && loaded_ && shownOnce_)
        Resize.Raise();
}

void Form::SetLeft(int twips)
{
    Touch();
    SetGeometry(twips, s_.top, s_.width, s_.height, false);
}
void Form::SetTop(int twips)
{
    Touch();
    SetGeometry(s_.left, twips, s_.width, s_.height, false);
}
void Form::SetWidth(int twips)
{
    Touch();
    SetGeometry(s_.left, s_.top, twips, s_.height, false);
}
void Form::SetHeight(int twips)
{
    Touch();
    SetGeometry(s_.left, s_.top, s_.width, twips, false);
}
void Form::Move(int left, int top, int width, int height)
{
    Touch();
    // A negative width or height means keep the current one, whereas SetWidth and SetHeight pass
    // it on and get error 380.
    SetGeometry(left, top, width < 0 ? s_.width : width, height < 0 ? s_.height : height, false);
}

// Any top-level menu counts, visible or not: 420 + 300 = 720 twips with one, 420 without. An MDI
// child gets no menu bar of its own.
int Form::NonClientHeight() const
{
    const bool menuBar = kind_ != FormKind::MdiChild && !Menus().isEmpty();
    return kCaptionHeight + (menuBar ? kMenuBarHeight : 0);
}

int Form::ScaleWidth()
{
    Touch();
    return std::max(0, s_.width - kFrameWidth);
}

int Form::ScaleHeight()
{
    Touch();
    return std::max(0, s_.height - NonClientHeight());
}

// The inverse of ScaleWidth and ScaleHeight: a client width of 4680 gives an outer width of 4800.
// The menu bar is counted from the menus registered at the time of the call.
void Form::SetClientSize(int width, int height)
{
    Touch();
    SetGeometry(s_.left, s_.top, width + kFrameWidth, height + NonClientHeight(), false);
}

bool Form::Visible()
{
    Touch();
    return s_.visible;
}

void Form::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool Form::Enabled()
{
    Touch();
    return s_.enabled;
}
void Form::SetEnabled(bool enabled)
{
    Touch();
    if (s_.enabled == enabled)
        return;
    s_.enabled = enabled;
    Changed(Prop::Enabled);
}
int Form::WindowState()
{
    Touch();
    return s_.windowState;
}
// Stores the state only; left, top, width and height stay as they were and no Resize is raised.
void Form::SetWindowState(int state)
{
    Touch();
    if (s_.windowState == state)
        return;
    s_.windowState = state;
    Changed(Prop::Style);
}
Picture Form::Icon()
{
    Touch();
    return s_.icon;
}
void Form::SetIcon(const Picture& icon)
{
    Touch();
    s_.icon = icon;
    Changed(Prop::Picture);
}
OleColor Form::BackColor()
{
    Touch();
    return s_.backColor;
}
void Form::SetBackColor(OleColor color)
{
    Touch();
    if (s_.backColor == color)
        return;
    s_.backColor = color;
    Changed(Prop::Colors);
}
int Form::MousePointer()
{
    Touch();
    return s_.pointer;
}
void Form::SetMousePointer(int pointer)
{
    Touch();
    s_.pointer = pointer;
    Changed(Prop::Pointer);
}

Form* Form::ActiveForm()
{
    Touch();
    return activeChild_;
}

QList<Form*> Form::MdiChildren() const
{
    return children_;
}

int Form::MdiClientWidth()
{
    return ScaleWidth();
}

int Form::MdiClientHeight()
{
    int height = ScaleHeight();
    // Docked controls are taken to be stacked vertically: a client height of 6000 with bars of 400
    // and 300 leaves 5300.
    for (Control* c : controls_)
        if (c->Docked() && c->Visible())
            height -= c->Height();
    return std::max(0, height);
}

void Form::Arrange(int mode)
{
    Touch();
    QList<Form*> shown;
    for (Form* child : children_)
        if (child->loaded_ && child->s_.visible && child->s_.windowState != vbMinimized)
            shown.append(child);
    if (shown.isEmpty() || mode == vbArrangeIcons)
        return;
    const int w = MdiClientWidth(), h = MdiClientHeight();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        Form* child = shown[i];
        child->s_.windowState = vbNormal;
        switch (mode) {
        case vbTileHorizontal: // one above the other
            // Integer division leaves the remainder unused at the bottom: three children in 5000
            // get 1666 each, at 0, 1666 and 3332.
            child->SetGeometry(0, i * (h / n), w, h / n, false);
            break;
        case vbTileVertical: // side by side
            child->SetGeometry(i * (w / n), 0, w / n, h, false);
            break;
        default: { // cascade: each one caption lower and to the right
            // The step is 300. With w = 9000 and three children the width is max(6750, 8100) =
            // 8100; with ten it is max(6750, 6000) = 6750, so three quarters is the smallest size.
            const int step = kCaptionHeight - kFrameWidth;
            child->SetGeometry(i * step, i * step, std::max(w * 3 / 4, w - n * step), std::max(h * 3 / 4, h - n * step),
                               false);
        }
        }
    }
    // The active child ends on top, as the window system leaves it.
    if (activeChild_)
        activeChild_->Changed(Prop::Geometry);
}

} // namespace ui
