// SPDX-License-Identifier: MIT
#pragma once
// Picture boxes (a picture, a container for other controls, and a surface the program prints text on),
// images, and image lists (numbered pictures, from 1, that toolbars, trees and list views refer to).

#include "platform/ui/clipboard.h"
#include "platform/ui/control.h"

#include <QList>

namespace ui
{

enum AlignValue : int { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3, vbAlignRight = 4 };

// Text printed on a picture box, kept until Cls.
struct PrintedText {
    float x = 0, y = 0;
    QString text;
    OleColor color = 0;
    bool operator==(const PrintedText&) const = default;
};

// A picture painted on a picture box, stretched into its rectangle (twips), kept until Cls.
struct PaintedPicture {
    Metafile picture;
    float left = 0, top = 0, width = 0, height = 0;
};

struct PictureProps {
    Picture picture;
    int align = vbAlignNone;
    int borderStyle = 1;
    bool autoRedraw = false;
    float currentX = 0, currentY = 0;
    QList<PrintedText> printed;
    QList<PaintedPicture> painted;
};

class PictureBox : public ControlWith<PictureProps>
{
  public:
    PictureBox(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("PictureBox"); }
    int Docked() const override;

    ui::Picture Picture() const;
    void SetPicture(const ui::Picture& picture);
    int Align() const;
    void SetAlign(int align);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    bool AutoRedraw() const;
    void SetAutoRedraw(bool autoRedraw);

    // The inner size, in twips (inside the border).
    int ScaleWidth() const;
    int ScaleHeight() const;
    float CurrentX() const;
    float CurrentY() const;
    void SetCurrentX(float x);
    void SetCurrentY(float y);
    // The size text takes in the box's font, in twips.
    float TextWidth(const QString& text) const;
    float TextHeight(const QString& text) const;
    // Prints text at the drawing position in the fore colour; the position moves to the next line.
    void Print(const QString& text);
    void Cls();
    QList<PrintedText> Printed() const;
    // Paints the picture with its corner at (left, top), stretched to width x height (twips).
    void PaintPicture(const Metafile& picture, float left, float top, float width, float height);
    QList<PaintedPicture> Painted() const;

    Event<> Click;
    Event<> DblClick;
    void UserClick();
};

struct ImageProps {
    Picture picture;
    bool stretch = false;
};

class Image : public ControlWith<ImageProps>
{
  public:
    Image(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("Image"); }
    bool TakesFocus() const override { return false; }

    ui::Picture Picture() const;
    void SetPicture(const ui::Picture& picture);
    bool Stretch() const;
    void SetStretch(bool stretch);

    Event<> Click;
    void UserClick();
};

struct ListImage {
    QString key;
    Picture picture;
    bool operator==(const ListImage&) const = default;
};

struct ImageListProps {
    QList<ListImage> images;
    int imageWidth = 16;
    int imageHeight = 16;
};

class ImageList : public ControlWith<ImageListProps>
{
  public:
    ImageList(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("ImageList"); }
    bool TakesFocus() const override { return false; }

    // Adds at the end (index 0) or before the 1-based index; run-time error 35602 for a key in use.
    int Add(const Picture& picture, const QString& key = {}, int index = 0);
    void Remove(int index);
    void Clear();
    int Count() const;
    // 1-based; run-time error 35600 outside the list.
    ui::Picture Picture(int index) const;
    // 0 when no image has the key.
    int IndexOf(const QString& key) const;
    QString Key(int index) const;
    int ImageWidth() const;
    int ImageHeight() const;
    void SetImageSize(int width, int height);
};

// A plain picture for tests and samples: a square of the colour with a letter in it.
Picture MakePicture(const QString& name, OleColor color, int size = 16);

} // namespace ui
