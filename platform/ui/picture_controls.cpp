// SPDX-License-Identifier: MIT
#include "platform/ui/picture_controls.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/qt/qt_convert.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui
{

// Holds the state behind picture boxes, single images and numbered image lists, and builds small
// sample pictures. Simple properties go through Get and Put, where Put names the kind of change.
// Methods that edit p_ themselves call Touch first, and those that alter what is shown finish with
// Changed. Print and PaintPicture only append to lists that a widget can replay on each repaint,
// so what the program drew lasts until Cls empties them.
PictureBox::PictureBox(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}

// Only top and bottom count as docked: vbAlignLeft and vbAlignRight give 0, the same as no
// alignment.
int PictureBox::Docked() const
{
    return p_.align == vbAlignTop ? 1 : p_.align == vbAlignBottom ? 2 : 0;
}

ui::Picture PictureBox::Picture() const
{
    return Get(&PictureProps::picture);
}
void PictureBox::SetPicture(const ui::Picture& picture)
{
    Put(&PictureProps::picture, picture, Prop::Picture);
}
int PictureBox::Align() const
{
    return Get(&PictureProps::align);
}
void PictureBox::SetAlign(int align)
{
    Put(&PictureProps::align, align, Prop::Geometry);
}
int PictureBox::BorderStyle() const
{
    return Get(&PictureProps::borderStyle);
}
void PictureBox::SetBorderStyle(int style)
{
    Put(&PictureProps::borderStyle, style, Prop::Style);
}
bool PictureBox::AutoRedraw() const
{
    return Get(&PictureProps::autoRedraw);
}
void PictureBox::SetAutoRedraw(bool autoRedraw)
{
    Put(&PictureProps::autoRedraw, autoRedraw, Prop::Style);
}

// A fixed single border takes two pixels on each side.
int PictureBox::ScaleWidth() const
{
    // Two pixels on the left and two on the right make the four taken off; a box narrower than its
    // border reports 0, not a negative width.
    return std::max(0, Width() - (p_.borderStyle ? 4 * kTwipsPerPixel : 0));
}

int PictureBox::ScaleHeight() const
{
    return std::max(0, Height() - (p_.borderStyle ? 4 * kTwipsPerPixel : 0));
}

float PictureBox::CurrentX() const
{
    return Get(&PictureProps::currentX);
}
float PictureBox::CurrentY() const
{
    return Get(&PictureProps::currentY);
}

void PictureBox::SetCurrentX(float x)
{
    // Moving the drawing position shows nothing by itself, so no Changed follows.
    Touch();
    p_.currentX = x;
}

void PictureBox::SetCurrentY(float y)
{
    Touch();
    p_.currentY = y;
}

float PictureBox::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics(QtFont(Font()));
    // Qt measures in pixels, while callers lay out in twips.
    return float(metrics.horizontalAdvance(text) * kTwipsPerPixel);
}

// The text is ignored: the result is the height of one line in the current font, even for an empty
// string or one with line breaks.
float PictureBox::TextHeight(const QString&) const
{
    const QFontMetricsF metrics(QtFont(Font()));
    return float(metrics.height() * kTwipsPerPixel);
}

void PictureBox::Print(const QString& text)
{
    Touch();
    // The colour and position are stored with the text, so a later change of ForeColor leaves
    // lines already printed as they were.
    p_.printed.append(PrintedText{p_.currentX, p_.currentY, text, ForeColor()});
    // The next line starts at the left edge, not at the x where this one began.
    p_.currentX = 0;
    p_.currentY += TextHeight(text);
    Changed(Prop::Picture);
}

void PictureBox::Cls()
{
    Touch();
    // Both drawing lists go and the position returns to the corner, but the Picture property
    // stays.
    p_.printed.clear();
    p_.painted.clear();
    p_.currentX = 0;
    p_.currentY = 0;
    Changed(Prop::Picture);
}

void PictureBox::PaintPicture(const Metafile& picture, float left, float top, float width, float height)
{
    Touch();
    p_.painted.append(PaintedPicture{picture, left, top, width, height});
    Changed(Prop::Picture);
}

QList<PaintedPicture> PictureBox::Painted() const
{
    Touch();
    return p_.painted;
}

QList<PrintedText> PictureBox::Printed() const
{
    return Get(&PictureProps::printed);
}

void PictureBox::UserClick()
{
    if (Usable())
        Click.Raise();
}

Image::Image(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}
ui::Picture Image::Picture() const
{
    return Get(&ImageProps::picture);
}
void Image::SetPicture(const ui::Picture& picture)
{
    Put(&ImageProps::picture, picture, Prop::Picture);
}
bool Image::Stretch() const
{
    return Get(&ImageProps::stretch);
}
void Image::SetStretch(bool stretch)
{
    Put(&ImageProps::stretch, stretch, Prop::Style);
}
void Image::UserClick()
{
    if (Usable())
        Click.Raise();
}

ImageList::ImageList(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}

int ImageList::Add(const ui::Picture& picture, const QString& key, int index)
{
    Touch();
    // IndexOf gives 0 for an unknown key, which reads as false here. An empty key skips the test,
    // so many images may go without one.
    if (!key.isEmpty() && IndexOf(key))
        rt::Raise(35602, QStringLiteral("Key is not unique in collection"));
    // One past the end is allowed and means append: with 3 images, 0 to 4 are accepted.
    if (index < 0 || index > p_.images.size() + 1)
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    // With 3 images, index 0 gives position 3 and returns 4, while index 2 gives position 1 and
    // returns 2.
    const int at = index == 0 ? int(p_.images.size()) : index - 1;
    p_.images.insert(at, ListImage{key, picture});
    Changed(Prop::Items);
    return at + 1;
}

void ImageList::Remove(int index)
{
    Touch();
    if (index < 1 || index > p_.images.size())
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    // Images after the removed one move down by one, so a number kept elsewhere may now mean
    // another picture.
    p_.images.removeAt(index - 1);
    Changed(Prop::Items);
}

void ImageList::Clear()
{
    Touch();
    p_.images.clear();
    Changed(Prop::Items);
}

int ImageList::Count() const
{
    Touch();
    return int(p_.images.size());
}

ui::Picture ImageList::Picture(int index) const
{
    Touch();
    if (index < 1 || index > p_.images.size())
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    return p_.images[index - 1].picture;
}

int ImageList::IndexOf(const QString& key) const
{
    Touch();
    // The match is case-sensitive and the first one wins; an empty key finds the first image added
    // without a key.
    for (int i = 0; i < p_.images.size(); ++i)
        if (p_.images[i].key == key)
            return i + 1;
    return 0;
}

QString ImageList::Key(int index) const
{
    Touch();
    if (index < 1 || index > p_.images.size())
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    return p_.images[index - 1].key;
}

int ImageList::ImageWidth() const
{
    return Get(&ImageListProps::imageWidth);
}
int ImageList::ImageHeight() const
{
    return Get(&ImageListProps::imageHeight);
}

void ImageList::SetImageSize(int width, int height)
{
    Touch();
    // Only the nominal size changes; stored pictures are not rescaled.
    p_.imageWidth = width;
    p_.imageHeight = height;
    Changed(Prop::Items);
}

Picture MakePicture(const QString& name, OleColor color, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before drawing leaves the corners
    // uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QtColor(color));
    painter.setPen(QtColor(color).darker(150));
    // The half-pixel inset keeps the one-pixel outline inside the image: at size 16 it runs from
    // 0.5 to 15.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    // Light colours get a black letter and dark ones a white letter, so that it stays readable.
    painter.setPen(QtColor(color).lightness() > 140 ? Qt::black : Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name.left(1).toUpper());
    // The painter lets go of the image before it is copied into the result.
    painter.end();
    return Picture{name, image};
}

} // namespace ui
