// SPDX-License-Identifier: MIT
#pragma once
// The chart control: a data grid (rows by columns of numbers, each of which may be marked empty so that
// no point is drawn), one label per column and several label levels per row, a title, a footnote, the
// category axis scale, the pen width of each series, the current cell, the point-selected event and a copy
// to the clipboard. Tests read the model; the Qt binding draws it with Qt Charts (each column a curve over
// the rows, the row labels under the category axis, empty cells left out of their curve).
//
// Rows, columns and label indexes count from 1; an index outside the grid raises 380.

#include "platform/ui/clipboard.h"
#include "platform/ui/control.h"

#include <vector>

namespace ui
{

enum ChartType : int {
    VtChChartType3dBar = 0,
    VtChChartType2dBar = 1,
    VtChChartType3dLine = 2,
    VtChChartType2dLine = 3
};

struct ChartCell {
    double value = 0;
    bool empty = false;
    bool operator==(const ChartCell&) const = default;
};

struct ChartProps {
    QString title;
    QString footnote;
    bool showLegend = false;
    bool stacking = false;
    int chartType = VtChChartType2dBar;
    int columns = 1, rows = 1;
    int rowLabelCount = 1;
    std::vector<ChartCell> cells;      // row-major
    std::vector<QString> rowLabels;    // rows x rowLabelCount
    std::vector<QString> columnLabels; // one per column
    std::vector<int> penWidths;        // one per column
    bool categoryAuto = true;
    int divisionsPerLabel = 1;
    int divisionsPerTick = 1;
    int row = 1, column = 1;
    bool operator==(const ChartProps&) const = default;
};

class Chart : public ControlWith<ChartProps>
{
  public:
    Chart(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("MSChart"); }

    QString TitleText() const;
    void SetTitleText(const QString& text);
    QString FootnoteText() const;
    void SetFootnoteText(const QString& text);
    bool ShowLegend() const;
    void SetShowLegend(bool show);
    bool Stacking() const;
    void SetStacking(bool stacking);
    int ChartType() const;
    void SetChartType(int type);

    // Changing the size keeps the cells that stay inside it; new cells are 0 and present.
    int ColumnCount() const;
    void SetColumnCount(int columns);
    int RowCount() const;
    void SetRowCount(int rows);
    int RowLabelCount() const;
    void SetRowLabelCount(int count);
    QString ColumnLabel(int column) const;
    void SetColumnLabel(int column, int labelIndex, const QString& text);
    QString RowLabel(int row, int labelIndex) const;
    void SetRowLabel(int row, int labelIndex, const QString& text);
    void SetData(int row, int column, double value, bool empty);
    ChartCell Cell(int row, int column) const;

    // The current cell (the point-selected handler moves it) and its value as text.
    int Row() const;
    void SetRow(int row);
    int Column() const;
    void SetColumn(int column);
    QString Data() const;

    // The category (X) axis scale; 0 divisions means the chart picks its own.
    bool CategoryAuto() const;
    void SetCategoryAuto(bool automatic);
    int DivisionsPerLabel() const;
    void SetDivisionsPerLabel(int divisions);
    int DivisionsPerTick() const;
    void SetDivisionsPerTick(int divisions);
    // The pen width of series s (a column), in the chart's pen units (twips).
    int PenWidth(int series) const;
    void SetPenWidth(int series, int width);

    // Puts the chart on the clipboard: its data as tab-separated text and its drawing as a metafile.
    void EditCopy();
    // The chart drawn at its size.
    Metafile Drawing() const;
    // The grid as text: a header line of column labels, then one line per row (labels, then values).
    QString DataText() const;

    Event<int, int> PointSelected; // Series, DataPoint
    void UserSelectPoint(int series, int dataPoint);

  private:
    void CheckCell(int row, int column) const;
    void Resize(int rows, int columns, int labels);
    void Edited(Prop what);
};

} // namespace ui
