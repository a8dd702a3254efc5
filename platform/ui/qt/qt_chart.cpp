// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_chart.h"

#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_convert.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <cmath>

namespace ui
{
namespace
{

// Turns the chart model into a QChart, for the screen and for a recorded picture alike. BuildChart
// sets up axes, legend and footnote and has AddSeries draw each column as one or more lines.
// ChartBinder replaces the whole chart on every full pass and connects the clicks on its points
// again. DrawChart puts the same chart into a temporary scene and plays it into a Metafile.
const QColor kSeriesColors[] = {QColor(0, 0, 192), QColor(192, 0, 0), QColor(0, 128, 0), QColor(128, 0, 128)};
// In pixels. BuildChart leaves this much margin at the bottom and places the footnote inside it,
// so both uses have to agree.
constexpr int kFootnoteHeight = 22;

// How many rows one axis label stands for: the model's division, or about a dozen labels when automatic.
int LabelStep(const Chart& chart)
{
    const int rows = chart.RowCount();
    if (!chart.CategoryAuto() && chart.DivisionsPerLabel() > 0)
        return chart.DivisionsPerLabel();
    // 30 rows give 2.5, rounded up to 3, and so labels at rows 1, 4 and on to 28. The minimum of 1
    // matters with no rows, as the step also drives the label loop in BuildChart.
    return std::max(1, int(std::ceil(rows / 12.0)));
}

// A row can have several levels of labels; they are joined with spaces, level 1 first.
QString AxisLabel(const Chart& chart, int row)
{
    QStringList parts;
    for (int l = 1; l <= chart.RowLabelCount(); ++l)
        parts.append(chart.RowLabel(row, l));
    return parts.join(u' ');
}

// Both axes must already belong to the chart, since a series can only be attached to axes of its
// own chart.
void AddSeries(QChart* chart, const Chart& model, QCategoryAxis* x, QValueAxis* y)
{
    for (int c = 1; c <= model.ColumnCount(); ++c) {
        // Colours repeat after four columns, so column 5 looks like column 1.
        QPen pen(kSeriesColors[(c - 1) % 4]);
        pen.setWidthF(std::max(1.0, model.PenWidth(c) / double(kTwipsPerPixel)));
        QLineSeries* run = nullptr;
        bool first = true;
        for (int r = 1; r <= model.RowCount(); ++r) {
            const ChartCell cell = model.Cell(r, c);
            // An empty cell ends the current line, and the next value starts a new series, which
            // leaves a gap. The values 5, empty, 7, 8 become one line with row 1 and another with
            // rows 3 and 4.
            if (cell.empty) {
                run = nullptr;
                continue;
            }
            if (!run) {
                run = new QLineSeries;
                run->setName(model.ColumnLabel(c));
                run->setPen(pen);
                // Lets ChartBinder tell which column a clicked line belongs to, as one column may
                // have several.
                run->setProperty("column", c);
                chart->addSeries(run);
                run->attachAxis(x);
                run->attachAxis(y);
                // Markers exist only once the series is in the chart. Only the column's first line
                // keeps its marker, so the legend names each column once.
                const auto markers = chart->legend()->markers(run);
                for (QLegendMarker* marker : markers)
                    marker->setVisible(first);
                first = false;
            }
            run->append(r, cell.value);
        }
        if (first) { // an all-empty column still has its legend entry
            auto* none = new QLineSeries;
            none->setName(model.ColumnLabel(c));
            none->setPen(pen);
            chart->addSeries(none);
            none->attachAxis(x);
            none->attachAxis(y);
        }
    }
}

} // namespace

// The caller has to take over the returned chart by giving it to a view or a scene.
QChart* BuildChart(const Chart& model)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(model.TitleText());
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->legend()->setVisible(model.ShowLegend());
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setBackgroundRoundness(0);

    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A single row would otherwise give an axis from 1 to 1, with no width.
    x->setRange(1, std::max(2, model.RowCount()));
    const int step = LabelStep(model);
    for (int r = 1; r <= model.RowCount(); r += step)
        x->append(AxisLabel(model, r), r);
    QFont small = x->labelsFont();
    small.setPointSizeF(7);
    x->setLabelsFont(small);
    // Upright labels: a date per division fits however many divisions there are.
    x->setLabelsAngle(-90);
    auto* y = new QValueAxis;
    // The axis reaches at least 100, however small the values are.
    double top = 100;
    for (int r = 1; r <= model.RowCount(); ++r)
        for (int c = 1; c <= model.ColumnCount(); ++c)
            top = std::max(top, model.Cell(r, c).value);
    // The top is rounded up to a multiple of ten, and 11 ticks divide the axis into ten equal
    // steps: a largest value of 137 gives 140 and steps of 14.
    y->setRange(0, std::ceil(top / 10) * 10);
    y->setTickCount(11);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    AddSeries(chart, model, x, y);

    chart->setMargins(QMargins(4, 4, 4, kFootnoteHeight));
    // As a child of the chart it is drawn, moved and deleted with it.
    auto* footnote = new QGraphicsSimpleTextItem(model.FootnoteText(), chart);
    QFont noteFont = footnote->font();
    noteFont.setPointSizeF(8);
    footnote->setFont(noteFont);
    const auto placeFootnote = [chart, footnote] {
        const QRectF r = chart->rect();
        footnote->setPos(r.left() + 8, r.bottom() - kFootnoteHeight + 2);
    };
    // The chart gets its size only later, from the view or from DrawChart, and the footnote has to
    // follow its bottom edge.
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, placeFootnote);
    placeFootnote();
    return chart;
}

Metafile DrawChart(const Chart& model, int widthTwips, int heightTwips)
{
    Metafile out;
    out.width = widthTwips;
    out.height = heightTwips;
    const QSizeF size(std::max(1, PixelsFromTwips(widthTwips)), std::max(1, PixelsFromTwips(heightTwips)));
    QGraphicsScene scene;
    QChart* chart = BuildChart(model);
    // The scene takes ownership, so the chart is deleted with it on return.
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // The layout is requested by posted events, and no event loop runs in here. Without this call
    // the chart would be drawn before it is laid out for the new size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&out.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    // The recording has to be finished before the picture is changed and returned.
    painter.end();
    // Makes the picture cover the whole requested area, not just what was drawn on.
    out.picture.setBoundingRect(QRect(QPoint(0, 0), size.toSize()));
    return out;
}

namespace
{

// Nothing is updated piecemeal: a change of items, style or caption queues a full pass, and that
// rebuilds the chart.
class ChartBinder final : public ControlBinder
{
  public:
    ChartBinder(Chart& c, QWidget* parent) : ControlBinder(c, new QChartView(parent)), chart_(c)
    {
        auto* view = static_cast<QChartView*>(widget());
        view->setRenderHint(QPainter::Antialiasing);
        WatchInput(view->viewport());
    }
    void SyncOwn(Prop what) override
    {
        if (what == Prop::All) {
            Rebuild();
            return;
        }
        if (what == Prop::Items || what == Prop::Style || what == Prop::Caption)
            SyncSoon();
    }

  private:
    void Rebuild()
    {
        auto* view = static_cast<QChartView*>(widget());
        QChart* old = view->chart();
        QChart* chart = BuildChart(chart_);
        view->setChart(chart);
        // setChart hands the previous chart back to the caller, so it is deleted here, after the
        // view has let go of it.
        delete old;
        const auto series = chart->series();
        for (QAbstractSeries* s : series) {
            auto* line = qobject_cast<QLineSeries*>(s);
            if (!line)
                continue;
            const int column = line->property("column").toInt();
            QObject::connect(line, &QLineSeries::clicked, view, [this, column](const QPointF& p) {
                // The x value is a row position, rounded to the nearest row and kept within the
                // rows: 3.4 selects row 3 and 0.4 selects row 1.
                chart_.UserSelectPoint(column, std::clamp(int(std::lround(p.x())), 1, chart_.RowCount()));
            });
        }
    }

    Chart& chart_;
};

} // namespace

std::unique_ptr<ControlBinder> MakeChartBinder(Control& control, QWidget* parent)
{
    if (auto* c = dynamic_cast<Chart*>(&control))
        return std::make_unique<ChartBinder>(*c, parent);
    return nullptr;
}

} // namespace ui
