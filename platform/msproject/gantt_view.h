// SPDX-License-Identifier: MIT
#pragma once
// The Gantt chart beside the task sheet: one bar per visible row of the sheet, at the height the sheet
// shows that row, so the two scroll and fold together. Bars run from start to finish on a day scale;
// summary tasks show as brackets, milestones as diamonds, progress as a darker part of the bar, and
// finish-to-start links as connectors.

#include "platform/msproject/plan_date.h"

#include <QAbstractScrollArea>

class QTreeView;

namespace msp
{

class Project;
class TaskSheetModel;

class GanttView : public QAbstractScrollArea
{
    Q_OBJECT
  public:
    GanttView(QTreeView& sheet, TaskSheetModel& model, QWidget* parent = nullptr);

    void SetProject(Project* project);
    int DayWidth() const { return dayWidth_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void UpdateRange();
    double XOf(PlanDate d) const;

    QTreeView& sheet_;
    TaskSheetModel& model_;
    Project* project_ = nullptr;
    int64_t firstDay_ = 0; // day index of the chart's left edge
    int days_ = 0;
    int dayWidth_ = 18;
};

} // namespace msp
