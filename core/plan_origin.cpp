// SPDX-License-Identifier: MIT
#include "core/plan_origin.h"

#include "core/app.h"

#include <QStringList>
#include <algorithm>

namespace
{

const QString kSeparator = QStringLiteral(" - ");

// A client is three digits; a system ID holds no blank. An author of another form names no system, so
// a planner's "Ana - Obras - Norte" keeps the numbers they typed.
bool IsOrigin(const PlanOrigin& o)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const auto blank = [](QChar c) { return c.isSpace(); };
    return o.client.size() == 3 && std::all_of(o.client.begin(), o.client.end(), digit) && !o.systemId.isEmpty() &&
           std::none_of(o.systemId.begin(), o.systemId.end(), blank);
}

} // namespace

QString SummaryAuthor(App& app)
{
    const sapgui::Connection& c = app.sap.gBapi->Connection();
    return c.User + kSeparator + c.SystemID + kSeparator + c.client;
}

PlanOrigin SessionOrigin(App& app)
{
    const sapgui::Connection& c = app.sap.gBapi->Connection();
    return {c.SystemID, c.client};
}

std::optional<PlanOrigin> ParsePlanOrigin(const QString& author)
{
    const QStringList parts = author.split(kSeparator);
    if (parts.size() < 3)
        return std::nullopt;
    const PlanOrigin origin{parts[parts.size() - 2], parts.back()};
    return IsOrigin(origin) ? std::optional(origin) : std::nullopt;
}
