// SPDX-License-Identifier: MIT
#include "platform/msproject/gantt_view.h"

#include "platform/msproject/project.h"
#include "platform/msproject/task_sheet_model.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTreeView>
#include <map>

namespace msp
{

// Draws a bar for each task row the sheet currently shows, taking heights from the sheet and dates
// from the tasks. SetProject and resizing recompute the day range and scroll limits; painting then
// walks the sheet's visible rows, records each bar's rectangle and joins the recorded ones with
// link lines. There is no vertical scroll bar because the sheet decides which rows show, so its
// scrolling and folding trigger a repaint here. The sheet and model are held by reference and must
// outlive any painting.
GanttView::GanttView(QTreeView& sheet, TaskSheetModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), sheet_(sheet), model_(model)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto repaint = [this] { viewport()->update(); };
    connect(sheet_.verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(&sheet_, &QTreeView::expanded, this, repaint);
    connect(&sheet_, &QTreeView::collapsed, this, repaint);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GanttView::SetProject(Project* project)
{
    // The plan is not owned and every repaint reads it, so pass null before it is destroyed.
    project_ = project;
    UpdateRange();
    viewport()->update();
}

void GanttView::UpdateRange()
{
    // Zero days tells paintEvent to stop after the background; firstDay_ is then stale but unused.
    days_ = 0;
    const PlanDate start = project_ ? project_->ProjectStart() : PlanDate();
    const PlanDate finish = project_ ? project_->ProjectFinish() : PlanDate();
    // A plan without tasks has no finish, and nothing to draw.
    if (!start.IsNA() && !finish.IsNA() && finish >= start) {
        // From the Monday of the start's week to a week past the finish; a plan of centuries is cut short
        // rather than overflowing the scroll range.
        firstDay_ = start.DayIndex() - ((start.DayIndex() + 5) % 7);
        // With a start at day index 4 and a finish at 6, firstDay_ is 2 and days_ is 12, so the
        // last day drawn is 13, seven past the finish.
        days_ = int(std::min<int64_t>(finish.DayIndex() - firstDay_ + 8, 100000));
    }
    // Thirty days of 18 pixels in a 400 pixel viewport scroll from 0 to 140; a chart narrower than
    // the viewport does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, days_ * dayWidth_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void GanttView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateRange();
}

double GanttView::XOf(PlanDate d) const
{
    // The time of day counts: noon two days after firstDay_ lies at 2.5 * 18 = 45 pixels, less the
    // scroll position.
    return (double(d.minutes()) / 1440.0 - double(firstDay_)) * dayWidth_ - horizontalScrollBar()->value();
}

void GanttView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    if (!project_ || days_ <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The day scale takes the height of the sheet's header, so that bars line up with their rows.
    const int top = std::max(sheet_.header()->height(), sheet_.viewport()->mapToGlobal(QPoint(0, 0)).y() -
                                                            viewport()->mapToGlobal(QPoint(0, 0)).y());
    painter.fillRect(QRect(0, 0, viewport()->width(), top), palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    painter.setFont(small);
    for (int d = 0; d < days_; ++d) {
        const PlanDate day = PlanDate::FromMinutes((firstDay_ + d) * 1440);
        const double x = XOf(day);
        // A day that is partly in view is still drawn.
        if (x > viewport()->width() || x + dayWidth_ < 0)
            continue;
        const int weekday = day.Date().dayOfWeek();
        // Qt numbers weekdays from Monday as 1 to Sunday as 7, so this shades Saturday and Sunday.
        if (weekday >= 6)
            painter.fillRect(QRectF(x, top, dayWidth_, viewport()->height() - top), palette().alternateBase());
        if (weekday == 1) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(QRectF(x + 2, 0, dayWidth_ * 7, top / 2.0), Qt::AlignVCenter,
                             day.Date().toString(QStringLiteral("d MMM yyyy")));
        }
        painter.setPen(palette().color(QPalette::ButtonText));
        // The remainder turns Sunday's 7 into 0, the first letter of the string.
        painter.drawText(QRectF(x, top / 2.0, dayWidth_, top / 2.0), Qt::AlignCenter,
                         QString(QLatin1Char("SMTWTFS"[day.Date().dayOfWeek() % 7])));
    }
    // A row scrolled partly out has a negative top; the clip keeps its bar off the day scale.
    painter.setClipRect(QRect(0, top, viewport()->width(), viewport()->height() - top));

    // Walk the visible rows of the sheet from the top.
    std::map<const Task*, QRectF> bars;
    // An empty sheet gives an invalid index at once, and indexBelow passes over the children of
    // folded rows.
    for (QModelIndex index = sheet_.indexAt(QPoint(0, 0)); index.isValid(); index = sheet_.indexBelow(index)) {
        const QRect row = sheet_.visualRect(index);
        if (row.top() > sheet_.viewport()->height())
            break;
        const Task* t = model_.TaskAt(index);
        if (!t)
            continue;
        const double y = top + row.top();
        const double h = row.height();
        // At least one pixel wide, so a task without duration stays visible.
        const double x0 = XOf(t->Start()), x1 = std::max(XOf(t->Finish()), x0 + 1);
        // Tested before Summary, so a summary task that is also a milestone gets the diamond.
        if (t->Milestone()) {
            QPainterPath diamond;
            const double cy = y + h / 2, r = h * 0.3;
            diamond.moveTo(x0, cy - r);
            diamond.lineTo(x0 + r, cy);
            diamond.lineTo(x0, cy + r);
            diamond.lineTo(x0 - r, cy);
            diamond.closeSubpath();
            painter.fillPath(diamond, Qt::black);
            bars[t] = QRectF(x0 - r, cy - r, 2 * r, 2 * r);
        } else if (t->Summary()) {
            const QRectF bar(x0, y + h * 0.35, x1 - x0, h * 0.2);
            painter.fillRect(bar, Qt::black);
            // The end pieces share the bar's top but are twice as tall, which makes the bracket's
            // downward hooks.
            painter.fillRect(QRectF(x0, bar.top(), 3, h * 0.4), Qt::black);
            painter.fillRect(QRectF(x1 - 3, bar.top(), 3, h * 0.4), Qt::black);
            bars[t] = bar;
        } else {
            const QRectF bar(x0, y + h * 0.25, x1 - x0, h * 0.5);
            painter.fillRect(bar, QColor(90, 140, 220));
            const double done = bar.width() * t->PercentComplete() / 100.0;
            if (done > 0)
                painter.fillRect(QRectF(bar.left(), bar.center().y() - 2, done, 4), QColor(20, 40, 90));
            painter.setPen(QColor(40, 70, 140));
            painter.drawRect(bar);
            bars[t] = bar;
        }
    }
    // Finish-to-start connectors between bars that are both on screen.
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    // A second pass, since a successor's row may come after its predecessor's and its rectangle
    // must be known first.
    for (const auto& [t, bar] : bars) {
        for (const Link& link : t->SuccessorLinks()) {
            const auto target = bars.find(link.task);
            if (target == bars.end() || link.type != LinkType::FS)
                continue;
            const QPointF from(bar.right(), bar.center().y());
            const QPointF to(target->second.left(), target->second.top());
            // From a bar ending at 100, a target starting at 150 puts the bend at 150; one
            // starting at 80 puts it at 106, so the line leaves the bar before it turns.
            const double bend = std::max(from.x() + 6, to.x());
            painter.drawPolyline(QList<QPointF>{from, {bend, from.y()}, {bend, to.y()}});
            painter.drawLine(QPointF(bend - 3, to.y() - 4), QPointF(bend, to.y()));
            painter.drawLine(QPointF(bend + 3, to.y() - 4), QPointF(bend, to.y()));
        }
    }
}

} // namespace msp
