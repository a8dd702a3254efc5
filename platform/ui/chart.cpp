// SPDX-License-Identifier: MIT
#include "platform/ui/chart.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/qt/qt_chart.h"
#include "platform/ui/ui_context.h"

namespace ui
{
namespace
{

// Keeps a chart's data grid and settings in p_ and copies them to the clipboard as tab-separated
// text and as a drawing. Cells and row labels lie row by row in flat vectors, and Resize keeps
// these in step with the row, column and label counts. Callers count from 1, the vectors from 0,
// so the index checks must pass before a position is computed. Rejected values end in run-time
// error 380. Grid edits write p_ directly and then report through Edited, while simple settings go
// through Put.
[[noreturn]] void InvalidValue()
{
    rt::Raise(380, QStringLiteral("Invalid property value"));
}

} // namespace

Chart::Chart(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    // Resize copies as many old cells as these counts state, so zero makes it copy none and build
    // a fresh grid of one cell and one row label.
    p_.rows = p_.columns = p_.rowLabelCount = 0;
    Resize(1, 1, 1);
}

void Chart::Edited(Prop what)
{
    Changed(what);
}

void Chart::Resize(int rows, int columns, int labels)
{
    // Checked before anything is changed, so a refused size leaves the chart as it was. The lower
    // limit of 1 also lets CheckCell be called with 1 for a coordinate that does not matter.
    if (rows < 1 || columns < 1 || labels < 1 || rows > 32767 || columns > 32767)
        InvalidValue();
    // The grid is rebuilt because a new column count moves the cells: going from 2 to 3 columns,
    // row 2, column 1 moves from index 2 to index 3. Cells inside both sizes are kept, those
    // outside the new one are dropped.
    std::vector<ChartCell> cells(size_t(rows) * size_t(columns));
    std::vector<QString> rowLabels(size_t(rows) * size_t(labels));
    for (int r = 0; r < std::min(rows, p_.rows); ++r) {
        for (int c = 0; c < std::min(columns, p_.columns); ++c)
            cells[size_t(r) * columns + c] = p_.cells[size_t(r) * p_.columns + c];
        for (int l = 0; l < std::min(labels, p_.rowLabelCount); ++l)
            rowLabels[size_t(r) * labels + l] = p_.rowLabels[size_t(r) * p_.rowLabelCount + l];
    }
    p_.cells = std::move(cells);
    p_.rowLabels = std::move(rowLabels);
    // One entry per column, so a plain resize keeps the remaining ones in place; added columns get
    // pen width 0.
    p_.columnLabels.resize(size_t(columns));
    p_.penWidths.resize(size_t(columns), 0);
    // The counts change only after the copying, which needs the old ones to find the old
    // positions.
    p_.rows = rows;
    p_.columns = columns;
    p_.rowLabelCount = labels;
    // Pulls the current position back into a smaller grid so that Data() still finds a cell: row 5
    // becomes 3 when 3 rows remain.
    p_.row = std::min(p_.row, rows);
    p_.column = std::min(p_.column, columns);
}

QString Chart::TitleText() const
{
    return Get(&ChartProps::title);
}
void Chart::SetTitleText(const QString& text)
{
    Put(&ChartProps::title, text, Prop::Caption);
}
QString Chart::FootnoteText() const
{
    return Get(&ChartProps::footnote);
}
void Chart::SetFootnoteText(const QString& text)
{
    Put(&ChartProps::footnote, text, Prop::Caption);
}
bool Chart::ShowLegend() const
{
    return Get(&ChartProps::showLegend);
}
void Chart::SetShowLegend(bool show)
{
    Put(&ChartProps::showLegend, show, Prop::Style);
}
bool Chart::Stacking() const
{
    return Get(&ChartProps::stacking);
}
void Chart::SetStacking(bool stacking)
{
    Put(&ChartProps::stacking, stacking, Prop::Style);
}
int Chart::ChartType() const
{
    return Get(&ChartProps::chartType);
}

void Chart::SetChartType(int type)
{
    if (type < 0 || type > 35)
        InvalidValue();
    Put(&ChartProps::chartType, type, Prop::Style);
}

int Chart::ColumnCount() const
{
    return Get(&ChartProps::columns);
}
int Chart::RowCount() const
{
    return Get(&ChartProps::rows);
}
int Chart::RowLabelCount() const
{
    return Get(&ChartProps::rowLabelCount);
}

// Passes the other two sizes on unchanged and reports after Resize, so the grid is complete when
// the change is announced. The report comes even when the count is the same.
void Chart::SetColumnCount(int columns)
{
    Touch();
    Resize(p_.rows, columns, p_.rowLabelCount);
    Edited(Prop::Items);
}

void Chart::SetRowCount(int rows)
{
    Touch();
    Resize(rows, p_.columns, p_.rowLabelCount);
    Edited(Prop::Items);
}

void Chart::SetRowLabelCount(int count)
{
    Touch();
    Resize(p_.rows, p_.columns, count);
    Edited(Prop::Items);
}

// Takes 1-based coordinates. Methods that use only a row or only a column pass 1 for the other.
void Chart::CheckCell(int row, int column) const
{
    if (row < 1 || row > p_.rows || column < 1 || column > p_.columns)
        InvalidValue();
}

QString Chart::ColumnLabel(int column) const
{
    Touch();
    CheckCell(1, column);
    return p_.columnLabels[size_t(column - 1)];
}

void Chart::SetColumnLabel(int column, int labelIndex, const QString& text)
{
    Touch();
    CheckCell(1, column);
    // A column has a single label, unlike a row, so 1 is the only index accepted.
    if (labelIndex != 1)
        InvalidValue();
    p_.columnLabels[size_t(column - 1)] = text;
    Edited(Prop::Items);
}

QString Chart::RowLabel(int row, int labelIndex) const
{
    Touch();
    CheckCell(row, 1);
    if (labelIndex < 1 || labelIndex > p_.rowLabelCount)
        InvalidValue();
    // With 3 labels per row, label 1 of row 2 is at (2 - 1) * 3 + 0 = 3.
    return p_.rowLabels[size_t(row - 1) * p_.rowLabelCount + size_t(labelIndex - 1)];
}

void Chart::SetRowLabel(int row, int labelIndex, const QString& text)
{
    Touch();
    CheckCell(row, 1);
    if (labelIndex < 1 || labelIndex > p_.rowLabelCount)
        InvalidValue();
    p_.rowLabels[size_t(row - 1) * p_.rowLabelCount + size_t(labelIndex - 1)] = text;
    Edited(Prop::Items);
}

void Chart::SetData(int row, int column, double value, bool empty)
{
    Touch();
    CheckCell(row, column);
    // With 4 columns, row 3, column 2 is at 2 * 4 + 1 = 9. An empty cell is stored as 0 with its
    // flag set, and the value passed in is dropped.
    p_.cells[size_t(row - 1) * p_.columns + size_t(column - 1)] = ChartCell{empty ? 0.0 : value, empty};
    Edited(Prop::Items);
}

ChartCell Chart::Cell(int row, int column) const
{
    Touch();
    CheckCell(row, column);
    return p_.cells[size_t(row - 1) * p_.columns + size_t(column - 1)];
}

int Chart::Row() const
{
    return Get(&ChartProps::row);
}
int Chart::Column() const
{
    return Get(&ChartProps::column);
}

// Moves the position that Data() reads from. The grid itself stays the same, so no change is
// reported.
void Chart::SetRow(int row)
{
    Touch();
    CheckCell(row, 1);
    p_.row = row;
}

void Chart::SetColumn(int column)
{
    Touch();
    CheckCell(1, column);
    p_.column = column;
}

// An empty cell gives an empty string, a stored zero gives "0". Fifteen significant digits hide
// binary rounding, so 0.1 + 0.2 reads as 0.3.
QString Chart::Data() const
{
    const ChartCell cell = Cell(Row(), Column());
    return cell.empty ? QString() : QString::number(cell.value, 'g', 15);
}

bool Chart::CategoryAuto() const
{
    return Get(&ChartProps::categoryAuto);
}
void Chart::SetCategoryAuto(bool automatic)
{
    Put(&ChartProps::categoryAuto, automatic, Prop::Style);
}
int Chart::DivisionsPerLabel() const
{
    return Get(&ChartProps::divisionsPerLabel);
}
int Chart::DivisionsPerTick() const
{
    return Get(&ChartProps::divisionsPerTick);
}

void Chart::SetDivisionsPerLabel(int divisions)
{
    if (divisions < 0)
        InvalidValue();
    Put(&ChartProps::divisionsPerLabel, divisions, Prop::Style);
}

void Chart::SetDivisionsPerTick(int divisions)
{
    if (divisions < 0)
        InvalidValue();
    Put(&ChartProps::divisionsPerTick, divisions, Prop::Style);
}

// A series is a column of the grid, so its number is checked as a column.
int Chart::PenWidth(int series) const
{
    Touch();
    CheckCell(1, series);
    return p_.penWidths[size_t(series - 1)];
}

void Chart::SetPenWidth(int series, int width)
{
    Touch();
    CheckCell(1, series);
    if (width < 0)
        InvalidValue();
    p_.penWidths[size_t(series - 1)] = width;
    Edited(Prop::Style);
}

QString Chart::DataText() const
{
    Touch();
    // A row's labels (day, month and year of a date, say) are one cell, so that a spreadsheet reads the
    // row's label as one value.
    QString text;
    // Leaves the corner above the row labels empty, so that each column label stands over its own
    // data.
    if (p_.rowLabelCount > 0)
        text += QLatin1Char('\t');
    for (int c = 0; c < p_.columns; ++c)
        text += p_.columnLabels[size_t(c)] + (c + 1 < p_.columns ? QStringLiteral("\t") : QString());
    text += QStringLiteral("\r\n");
    for (int r = 0; r < p_.rows; ++r) {
        if (p_.rowLabelCount > 0) {
            QStringList labels;
            for (int l = 0; l < p_.rowLabelCount; ++l)
                labels.append(p_.rowLabels[size_t(r) * p_.rowLabelCount + l]);
            text += labels.join(QLatin1Char(' ')) + QLatin1Char('\t');
        }
        for (int c = 0; c < p_.columns; ++c) {
            const ChartCell& cell = p_.cells[size_t(r) * p_.columns + c];
            // An empty cell writes no text but keeps its tab, so later values stay in their
            // columns: 1, empty, 3 becomes 1, two tabs, 3.
            if (!cell.empty)
                text += QString::number(cell.value, 'g', 15);
            if (c + 1 < p_.columns)
                text += QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Drawn at the control's present width and height, so a resized chart gives a drawing of another
// size.
Metafile Chart::Drawing() const
{
    Touch();
    return DrawChart(*this, Width(), Height());
}

void Chart::EditCopy()
{
    ClipboardPort& clipboard = Context().clipboard();
    // Clear has to come first; after the other two calls it would remove what they put there.
    clipboard.Clear();
    clipboard.SetText(DataText());
    clipboard.SetMetafile(Drawing());
}

// Only raises the event with the numbers as given. Row() and Column() do not follow the selection.
void Chart::UserSelectPoint(int series, int dataPoint)
{
    PointSelected.Raise(series, dataPoint);
}

} // namespace ui
