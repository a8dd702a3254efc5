// SPDX-License-Identifier: MIT
#pragma once
// The chart control drawn with Qt Charts: each column of the data grid a line over the rows (an empty
// cell breaks its line), the row labels under the category axis every DivisionsPerLabel rows, the
// title above and the footnote below.

#include "platform/ui/chart.h"

#include <memory>

class QChart;

namespace ui
{

// A new chart of the model's content; the caller owns it.
QChart* BuildChart(const Chart& chart);
// The chart drawn at a size in twips.
Metafile DrawChart(const Chart& chart, int widthTwips, int heightTwips);

} // namespace ui
