// SPDX-License-Identifier: MIT
#pragma once
// Puts a computed S-curve into its chart window: the axis division shared by all chart windows, the
// caption, the chart's title, footnote and tool tip, the series, labels and data, and the points left
// empty so that each curve is drawn only where it means something.

#include "projecttools/scurve_data.h"

#include <QString>

struct App;
class fcurvas;

// A number in a fixed pattern ("0.00", "0.0") with the user's decimal separator.
QString FixedNumber(const App& app, double v, const char* pattern);
// The footnote: the start and finish differences, the values on the status date and the status date.
QString SCurveFootnote(const App& app, const SCurveData& data);
void FillSCurveChart(App& app, fcurvas& window, const SCurveData& data, const QString& kind);
