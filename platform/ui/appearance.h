// SPDX-License-Identifier: MIT
#pragma once
// Values of the appearance properties: colours as &HBBGGRR numbers (system colours &H80000000 + index),
// fonts, pictures and alignment.

#include <QImage>
#include <QString>
#include <cstdint>

namespace ui
{

using OleColor = std::uint32_t;

enum SystemColor : OleColor {
    vbScrollBars = 0x80000000,
    vbDesktop = 0x80000001,
    vbActiveTitleBar = 0x80000002,
    vbMenuBar = 0x80000004,
    vbWindowBackground = 0x80000005,
    vbWindowFrame = 0x80000006,
    vbMenuText = 0x80000007,
    vbWindowText = 0x80000008,
    vbTitleBarText = 0x80000009,
    vbApplicationWorkspace = 0x8000000C,
    vbHighlight = 0x8000000D,
    vbHighlightText = 0x8000000E,
    vbButtonFace = 0x8000000F,
    vbButtonShadow = 0x80000010,
    vbGrayText = 0x80000011,
    vbButtonText = 0x80000012,
    vbInfoText = 0x80000017,
    vbInfoBackground = 0x80000018,
};

enum ColorValue : OleColor {
    vbBlack = 0x000000,
    vbRed = 0x0000FF,
    vbGreen = 0x00FF00,
    vbYellow = 0x00FFFF,
    vbBlue = 0xFF0000,
    vbMagenta = 0xFF00FF,
    vbCyan = 0xFFFF00,
    vbWhite = 0xFFFFFF,
};

// RGB(r, g, b) as the &HBBGGRR number.
constexpr OleColor RGB(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}

struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const Font&) const = default;
};

// A picture: an image and the name it was loaded or made under (pictures are compared by name).
struct Picture {
    QString name;
    QImage image;
    bool isNull() const { return image.isNull(); }
    bool operator==(const Picture& o) const { return name == o.name && image.cacheKey() == o.image.cacheKey(); }
};

enum Alignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// Twips per pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
constexpr int PixelsFromTwips(double twips)
{
    return int(twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                          : (twips - kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int TwipsFromPixels(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace ui
