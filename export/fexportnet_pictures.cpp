// SPDX-License-Identifier: MIT
#include "export/fexportnet_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace
{

const QColor kInk(0x2e, 0x34, 0x36);
const QColor kBlue(0x1c, 0x71, 0xd8);
const QColor kGreen(0x26, 0xa2, 0x69);
const QColor kOrange(0xe6, 0x61, 0x00);

// A 16-pixel picture drawn by `draw` on a transparent ground.
template <typename Draw> ui::Picture Drawn(const char* name, Draw draw)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return ui::Picture{QString::fromLatin1(name), image};
}

// Three activities of a network, linked.
ui::Picture Network()
{
    return Drawn("network", [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.drawLine(4, 4, 12, 8);
        p.drawLine(4, 12, 12, 8);
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 5, 5));
        p.drawRect(QRectF(1.5, 9.5, 5, 5));
        p.drawRect(QRectF(9.5, 5.5, 5, 5));
    });
}

// Two bars of a Gantt chart with the arrow from the first to the second.
ui::Picture Relation()
{
    return Drawn("relation", [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(1, 2, 8, 4));
        p.drawRect(QRectF(7, 10, 8, 4));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath link(QPointF(9, 4));
        link.lineTo(12, 4);
        link.lineTo(12, 8.5);
        p.drawPath(link);
        p.setBrush(kInk);
        p.drawPolygon(QPolygonF({QPointF(10, 7.5), QPointF(14, 7.5), QPointF(12, 10)}));
    });
}

// A person: the resource that works on the activity.
ui::Picture Resource()
{
    return Drawn("resource", [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        QPainterPath body(QPointF(2, 15));
        body.cubicTo(QPointF(2, 8), QPointF(14, 8), QPointF(14, 15));
        body.closeSubpath();
        p.drawPath(body);
    });
}

// One bar: an activity of the network.
ui::Picture Activity()
{
    return Drawn("activity", [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 5.5, 13, 5));
    });
}

// A diamond: an activity milestone.
ui::Picture Milestone()
{
    return Drawn("milestone", [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kOrange);
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 8), QPointF(8, 14.5), QPointF(1.5, 8)}));
    });
}

// A form field with a letter: U for the user fields, O for the other fields.
ui::Picture Field(const char* name, const QString& letter)
{
    return Drawn(name, [&](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kBlue);
        p.drawText(QRect(0, 2, 16, 12), Qt::AlignCenter, letter);
    });
}

} // namespace

ui::Picture ExportBoxPicture(ExportBox box)
{
    switch (box) {
    case ExportBox::Network:
        return Network();
    case ExportBox::Relation:
        return Relation();
    case ExportBox::Resource:
        return Resource();
    case ExportBox::UserField:
        return Field("user-field", QStringLiteral("U"));
    case ExportBox::OtherField:
        return Field("other-field", QStringLiteral("O"));
    case ExportBox::Activity:
        return Activity();
    case ExportBox::Milestone:
        return Milestone();
    }
    return {};
}
