// SPDX-License-Identifier: MIT
#include "installer/install_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace installer
{

// Paints the installer's pictures with QPainter, each on a new QImage that is returned with a
// name. The background's two fills cover the whole image, rows 0 to 99 and 100 to 279, so it needs
// no clearing first. The other two begin with a transparent fill, because a new QImage holds
// undefined pixels.
ui::Picture BackgroundPicture()
{
    QImage image(460, 280, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient band(0, 0, 0, 100);
    band.setColorAt(0, QColor(0, 60, 130));
    band.setColorAt(1, QColor(0, 100, 180));
    p.fillRect(0, 0, 460, 100, band);
    p.fillRect(0, 100, 460, 180, QColor(240, 240, 240));
    p.setPen(QPen(QColor(0, 84, 166), 2));
    p.drawLine(0, 101, 460, 101);
    return {QStringLiteral("InstallBackground"), image};
}

ui::Picture ProgramPicture()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 10, 10);
    // The V's points span 14 to 50 across; the pen, 8 wide, adds 4 on both sides, so it covers 10
    // to 54 and stays inside the white plate.
    QPainterPath v;
    v.moveTo(14, 14);
    v.lineTo(32, 52);
    v.lineTo(50, 14);
    p.setPen(QPen(QColor(0, 84, 166), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills with the current brush, and the plate's is still set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return {QStringLiteral("InstallProgram"), image};
}

ui::Picture ArrowPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 124, 16));
    const QPointF arrow[] = {{4, 12}, {18, 12}, {18, 4}, {30, 16}, {18, 28}, {18, 20}, {4, 20}};
    p.drawPolygon(arrow, 7);
    return {QStringLiteral("InstallArrow"), image};
}

} // namespace installer
