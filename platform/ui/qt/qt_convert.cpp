// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_convert.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace ui
{

// A plain colour holds red in its lowest byte, then green, then blue: 0xFF8000 gives red 0, green
// 128, blue 255. A set top bit marks a system colour, which is looked up in the current palette at
// each call, so a changed palette shows only once the caller converts again.
QColor QtColor(OleColor color)
{
    if (!(color & 0x80000000))
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case vbWindowBackground:
        return palette.color(QPalette::Base);
    case vbWindowText:
    case vbMenuText:
        return palette.color(QPalette::Text);
    case vbButtonText:
        return palette.color(QPalette::ButtonText);
    case vbButtonShadow:
        return palette.color(QPalette::Mid);
    case vbGrayText:
        return palette.color(QPalette::PlaceholderText);
    case vbHighlight:
        return palette.color(QPalette::Highlight);
    case vbHighlightText:
        return palette.color(QPalette::HighlightedText);
    case vbApplicationWorkspace:
        // QPalette has no role for the workspace or for title bars, so those colours are fixed.
        return QColor(171, 171, 171);
    case vbInfoBackground:
        return palette.color(QPalette::ToolTipBase);
    case vbInfoText:
        return palette.color(QPalette::ToolTipText);
    case vbActiveTitleBar:
        return QColor(0, 84, 227);
    case vbTitleBarText:
        return Qt::white;
    default:
        return palette.color(QPalette::Button);
    }
}

QFont QtFont(const Font& font)
{
    // The dialog fonts of the classic desktop are not installed here; a sans serif of the same size is.
    const QString& n = font.Name;
    const bool classic = n.isEmpty() || n == QLatin1String("MS Sans Serif") || n == QLatin1String("Tahoma") ||
                         n == QLatin1String("Microsoft Sans Serif") || n == QLatin1String("Arial");
    QFont qfont(classic ? QStringLiteral("DejaVu Sans") : n);
    // The factor applies to mapped and unmapped families alike: size 10 becomes 9 points.
    qfont.setPointSizeF(font.Size * 0.9);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    return qfont;
}

QRect PixelRect(int left, int top, int width, int height)
{
    return QRect(PixelsFromTwips(left), PixelsFromTwips(top), PixelsFromTwips(width), PixelsFromTwips(height));
}

} // namespace ui

namespace ui
{

void DrawStretched(QPainter& painter, const Metafile& picture, const QRectF& target)
{
    const QRect source = picture.picture.boundingRect();
    // An empty source would make the scale below divide by zero.
    if (picture.isNull() || source.isEmpty())
        return;
    // A picture played on a device of another resolution (a printer) is scaled by the ratio of the two.
    const QPaintDevice* device = painter.device();
    // With a 96 dpi picture on a 1200 dpi printer this is 0.08, which cancels the 12.5 times
    // enlargement of the playback. A source 200 wide and a target 1000 wide then give a scale of 5
    // * 0.08 = 0.4, and 200 * 12.5 * 0.4 = 1000.
    const double dx = device ? double(picture.picture.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double dy = device ? double(picture.picture.logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / source.width() * dx, target.height() / source.height() * dy);
    // Moves the source's top left corner onto the target's. The offset is divided by the ratio
    // because the scale set above multiplies it in again.
    painter.drawPicture(QPointF(-source.left() / dx, -source.top() / dy), picture.picture);
    painter.restore();
}

} // namespace ui
