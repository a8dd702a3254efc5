// SPDX-License-Identifier: MIT
#pragma once
// Model values to Qt values: colours (system colours through the application palette), fonts (the
// classic dialog fonts map to an installed sans serif) and twips to pixels.

#include "platform/ui/appearance.h"
#include "platform/ui/clipboard.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace ui
{

QColor QtColor(OleColor color);
QFont QtFont(const Font& font);
QRect PixelRect(int left, int top, int width, int height);
// Plays a metafile back stretched into the target rectangle (in the painter's units).
void DrawStretched(QPainter& painter, const Metafile& picture, const QRectF& target);

} // namespace ui
