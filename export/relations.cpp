// SPDX-License-Identifier: MIT
// The relations of the network engine: each successor link of an activity becomes a relation with the
// activity as predecessor and the listed task as successor, its type and lag taken from the successor
// text. A relation SAP holds (same type and four keys) is updated, any other created.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/relation_split.h"
#include "core/result_reporting.h"
#include "core/status_message.h"
#include "core/task_fields.h"
#include "export/network_engine.h"
#include "export/row_cells.h"
#include "platform/msproject/duration_text.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

#include <cmath>

namespace
{

// The task number at the head of a successor item ("12FS+2 days" -> 12), 0 without one.
int HeadNumber(const QString& item)
{
    int digits = 0;
    while (digits < item.size() && item[digits].isDigit())
        ++digits;
    return digits > 0 ? item.left(digits).toInt() : 0;
}

// A lag in minutes, weeks or months goes in the unit SAP takes: hours or days.
void ConvertOtherUnits(NetworkRun& n, RelationParts& r)
{
    if (!r.gRelLagUnit.isEmpty() || r.gRelLag.trimmed().isEmpty())
        return;
    const auto amount = msp::ParseAmount(r.gRelLag.trimmed(), msp::TimeUnit::Days, n.app.locale.decimalSeparator.at(0));
    if (!amount)
        return;
    const msp::TimeUnits& units = n.run.plan.Units();
    double value = amount->value;
    switch (amount->unit) {
    case msp::TimeUnit::Minutes:
        r.gRelLagUnit = QStringLiteral("H");
        value /= 60.0;
        break;
    case msp::TimeUnit::Weeks:
        r.gRelLagUnit = QStringLiteral("DAY");
        value *= double(units.minutesPerWeek) / double(units.minutesPerDay);
        break;
    case msp::TimeUnit::Months:
        r.gRelLagUnit = QStringLiteral("DAY");
        value *= double(units.daysPerMonth);
        break;
    default:
        return;
    }
    r.gRelLag = rt::CStr(value, n.app.locale);
}

struct RelationWalk {
    NetworkRun& n;
    QString convertedKey, convertedText;

    // Appends the relation row of (t, p) and answers its key.
    QString WriteRow(msp::Task& t, msp::Task& p, const QString& item, bool flags)
    {
        App& app = n.app;
        RelationParts& r = app.relation;
        if (!item.isEmpty()) {
            SplitRelation(r, item, app.settings);
            ConvertOtherUnits(n, r);
        }
        const QString parts[] = {r.gRelType, n.TaskNetwork(t), t.WBS(), n.TaskNetwork(p), p.WBS()};
        QString key;
        key.reserve(parts[0].size() + parts[1].size() + parts[2].size() + parts[3].size() + parts[4].size());
        for (const QString& part : parts)
            key += part;
        MaintainParameters& m = app.maintain;
        const int row = ++n.gRelationRow;
        sapgui::Table& table = *m.gIRelation;
        table.appendrow();
        Put(table, row, "NETWORK_PREDECESSOR", n.TaskNetwork(t));
        Put(table, row, "ACTIVITY_PREDECESSOR", t.WBS());
        Put(table, row, "NETWORK_SUCCESSOR", n.TaskNetwork(p));
        Put(table, row, "ACTIVITY_SUCCESSOR", p.WBS());
        Put(table, row, "RELATION_TYPE", r.gRelType);
        Put(table, row, "FACTORY_CALENDAR", app.settings.ProjCal);
        if (r.gRelLagUnit == QLatin1String("DAY")) {
            Put(table, row, "DURATION_RELATION_UNIT_ISO", r.gRelLagUnit);
            Put(table, row, "DURATION_RELATION", r.gRelLag);
        } else if (r.gRelLagUnit == QLatin1String("H")) {
            Put(table, row, "DURATION_RELATION_UNIT", r.gRelLagUnit);
            Put(table, row, "DURATION_RELATION", r.gRelLag);
        } else if (r.gRelLagUnit == QLatin1String("%")) {
            const double percent = rt::CDbl(r.gRelLag, app.locale);
            Put(table, row, "PERCENT_OF_SUC_PR", rt::Format(std::fabs(percent), QStringLiteral("###")));
            Put(table, row, "DURATION_RELATION", 0);
            if (r.gRelLag.contains(QLatin1Char('-'))) {
                // SAP takes no negative percentage: the lag goes as days of the predecessor's duration.
                r.gRelLagUnit = QStringLiteral("DAY");
                Put(table, row, "PERCENT_OF_SUC_PR", 0);
                Put(table, row, "DURATION_RELATION_UNIT_ISO", QStringLiteral("DAY"));
                Put(table, row, "DURATION_RELATION", percent / 100.0 * double(t.Duration()) / 60.0 / n.run.hoursPerDay);
                convertedKey = key;
                convertedText = RelationNotValidText(app, n.currentWbs, n.TaskNetwork(t), t.WBS(), n.TaskNetwork(p),
                                                     p.WBS(), QString::number(t.Duration()), n.run.hoursPerDay);
            }
        }
        if (flags) {
            sapgui::Table& update = *m.gIRelationUpdate;
            update.appendrow();
            Flag(update, row,
                 {"NETWORK_PREDECESSOR", "ACTIVITY_PREDECESSOR", "NETWORK_SUCCESSOR", "ACTIVITY_SUCCESSOR",
                  "RELATION_TYPE", "FACTORY_CALENDAR"});
            if (r.gRelLagUnit == QLatin1String("DAY")) {
                Flag(update, row, {"DURATION_RELATION_UNIT_ISO", "DURATION_RELATION"});
                if (rt::CDbl(r.gRelLag, app.locale) < 0)
                    Flag(update, row, {"PERCENT_OF_SUC_PR"});
            } else if (r.gRelLagUnit == QLatin1String("H")) {
                Flag(update, row, {"DURATION_RELATION_UNIT", "DURATION_RELATION"});
            } else if (r.gRelLagUnit == QLatin1String("%")) {
                Flag(update, row, {"PERCENT_OF_SUC_PR", "DURATION_RELATION"});
            }
        }
        return key;
    }

    void MethodRow(const QString& method, const QString& key, rt::Long& counter)
    {
        AddMethodRow(n.app, QStringLiteral("NetworkRelation"), method, key, int16_t(int(n.gRelationRow)));
        ++counter;
        if (!convertedKey.isEmpty() && key == convertedKey)
            n.app.ui.MsgBox(convertedText);
    }

    template <typename F> void Walk(double weight, F f)
    {
        n.run.Walk(weight, [&](msp::Task& t) {
            if (n.TakeSummary(t) || !n.IsActivity(t))
                return;
            const std::vector<msp::Task*> successors = t.SuccessorTasks();
            const QStringList items =
                SuccessorItems(t.Successors(), n.app.startup.gMSProject->ListSeparator(), successors);
            for (qsizetype i = 0; i < items.size(); ++i)
                f(t, *successors[size_t(i)], items[i]);
        });
    }
};

} // namespace

QStringList SuccessorItems(const QString& text, const QString& separator, const std::vector<msp::Task*>& successors)
{
    QStringList paired;
    if (text.isEmpty())
        return paired;
    const QStringList items = text.split(separator);
    for (size_t i = 0; i < successors.size(); ++i) {
        QString item;
        for (const QString& candidate : items) {
            if (HeadNumber(candidate) == successors[i]->ID()) {
                item = candidate;
                break;
            }
        }
        // Position counts only for an item that names no task: one that names another task is that
        // task's, even when the task is not among the successors.
        if (item.isEmpty() && i < size_t(items.size()) && HeadNumber(items[qsizetype(i)]) == 0)
            item = items[qsizetype(i)];
        paired << item;
    }
    return paired;
}

void RelationPrepass(NetworkRun& n)
{
    n.run.Walk(0.03, [&](msp::Task& task) {
        if (!n.TakeSummary(task) && n.IsActivity(task))
            TakeSapNetwork(n, task);
    });
}

void RelationWalks(NetworkRun& n)
{
    LogState& log = n.app.log;
    RelationWalk walk{n, {}, {}};
    if (RowCount(n.run.sap.relations) > 0) {
        walk.Walk(0.08, [&](msp::Task& t, msp::Task& p, const QString& item) {
            const QString key = walk.WriteRow(t, p, item, true);
            if (n.sap.relations.contains(key))
                walk.MethodRow(QStringLiteral("Update"), key, log.gRelationsUpdated);
        });
    }
    n.run.RaiseProgress(0.88);
    walk.Walk(0.07, [&](msp::Task& t, msp::Task& p, const QString& item) {
        const QString key = walk.WriteRow(t, p, item, false);
        if (n.sap.relations.contains(key)) {
            SetStatusMessage(n.app, QStringLiteral("Comparing NetworkRelation ") + key);
            return;
        }
        if (p.Summary() || p.Milestone())
            return;
        walk.MethodRow(QStringLiteral("Create"), key, log.gRelationsCreated);
    });
}
