// SPDX-License-Identifier: MIT
// The relations of the network engine: each successor link of an activity becomes a relation with the
// activity as predecessor and the listed task as successor, its type and lag taken from the successor
// text. A relation SAP holds (same type and four keys) is updated, any other created.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/relation_split.h"
#include "core/result_reporting.h"
#include "core/task_fields.h"
#include "export/network_engine.h"
#include "export/row_cells.h"
#include "platform/msproject/duration_text.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// The task number at the head of a successor item ("12FS+2 days" -> 12), 0 without one.
int HeadNumber(QStringView item)
{
    qsizetype digits = 0;
    bool ascii = true;
    while (digits < item.size() && item[digits].isDigit()) {
        ascii = ascii && item[digits].unicode() < 128;
        ++digits;
    }
    if (digits == 0 || !ascii || digits > 9)
        return digits > 0 ? item.left(digits).toInt() : 0;
    int n = 0;
    for (qsizetype i = 0; i < digits; ++i)
        n = n * 10 + (item[i].unicode() - u'0');
    return n;
}

// CDbl(lag) < 0, with a lag of whole units (as the plan writes most) read without the number parser.
bool NegativeLag(const QString& lag, const rt::LocaleProfile& locale)
{
    QStringView text(lag);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    const bool minus = !text.isEmpty() && text.front() == QLatin1Char('-');
    if (!text.isEmpty() && (minus || text.front() == QLatin1Char('+')))
        text = text.sliced(1);
    bool nonzero = false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return rt::CDbl(lag, locale) < 0;
        nonzero = nonzero || c != QLatin1Char('0');
    }
    if (text.isEmpty() || text.size() > 15)
        return rt::CDbl(lag, locale) < 0;
    return minus && nonzero;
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

// What the walk of updates wrote for one relation, for the walk of creations to repeat: the plan cannot
// change between the two walks (the run stops when it does). An item split gives the row and the parts
// after it by itself; an empty item takes the parts before it, which the second walk works out anew.
struct Written {
    msp::Task* t;
    msp::Task* p;
    QString item;
    QString key;
    int row = 0;
    QString converted; // the message of a negative percentage sent as days
};

struct RelationWalk {
    NetworkRun& n;
    RelationSplitter split;
    QString convertedKey, convertedText;
    std::vector<Written> written;
    bool keep = false;
    // The parts as each empty item of the first walk found them, and as the first walk left them.
    std::vector<RelationParts> before;
    RelationParts last;

    // Appends the relation row of (t, p) and answers its key.
    QString WriteRow(msp::Task& t, msp::Task& p, const QString& item, bool flags)
    {
        App& app = n.app;
        RelationParts& r = app.relation;
        if (!item.isEmpty()) {
            split.Split(r, item);
            ConvertOtherUnits(n, r);
        } else if (keep) {
            before.push_back(r);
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
        QString converted;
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
                converted = convertedText;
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
                if (NegativeLag(r.gRelLag, app.locale))
                    Flag(update, row, {"PERCENT_OF_SUC_PR"});
            } else if (r.gRelLagUnit == QLatin1String("H")) {
                Flag(update, row, {"DURATION_RELATION_UNIT", "DURATION_RELATION"});
            } else if (r.gRelLagUnit == QLatin1String("%")) {
                Flag(update, row, {"PERCENT_OF_SUC_PR", "DURATION_RELATION"});
            }
        }
        if (keep)
            written.push_back({&t, &p, item, key, row, converted});
        return key;
    }

    // The row of a relation the first walk wrote, again: its cells copied, the parts and the message of a
    // conversion as that walk left them. An empty item is written anew from the parts before it.
    QString RepeatRow(const Written& w, const Written* previous, size_t& emptyItems)
    {
        App& app = n.app;
        if (w.item.isEmpty()) {
            // The item before was repeated, not split: the parts are set as the first walk found them.
            if (previous && !previous->item.isEmpty())
                app.relation = before[emptyItems];
            ++emptyItems;
            return WriteRow(*w.t, *w.p, w.item, false);
        }
        ++n.gRelationRow;
        app.maintain.gIRelation->AppendCopy(w.row);
        if (!w.converted.isEmpty()) {
            convertedKey = w.key;
            convertedText = w.converted;
        }
        return w.key;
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

    // The walk over what the first walk wrote, with the progress steps and checks of a walk of the plan.
    template <typename F> void Repeat(double weight, F f)
    {
        size_t next = 0, emptyItems = 0;
        const Written* previous = nullptr;
        n.run.Walk(weight, [&](msp::Task& t) {
            if (n.TakeSummary(t) || !n.IsActivity(t))
                return;
            for (; next < written.size() && written[next].t == &t; ++next) {
                const Written& w = written[next];
                f(t, *w.p, RepeatRow(w, previous, emptyItems));
                previous = &w;
            }
        });
        if (previous && !previous->item.isEmpty())
            n.app.relation = last;
    }
};

} // namespace

QStringList SuccessorItems(const QString& text, const QString& separator, const std::vector<msp::Task*>& successors)
{
    QStringList paired;
    if (text.isEmpty())
        return paired;
    const QStringList items = text.split(separator);
    std::vector<int> heads;
    heads.reserve(size_t(items.size()));
    for (const QString& candidate : items)
        heads.push_back(HeadNumber(candidate));
    paired.reserve(qsizetype(successors.size()));
    for (size_t i = 0; i < successors.size(); ++i) {
        QString item;
        const auto named = std::find(heads.begin(), heads.end(), successors[i]->ID());
        if (named != heads.end())
            item = items[named - heads.begin()];
        // Position counts only for an item that names no task: one that names another task is that
        // task's, even when the task is not among the successors.
        if (item.isEmpty() && i < heads.size() && heads[i] == 0)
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
    RelationWalk walk{n, RelationSplitter(n.app.settings), {}, {}, {}, false, {}, {}};
    const bool held = RowCount(n.run.sap.relations) > 0;
    if (held) {
        walk.keep = true;
        walk.Walk(0.08, [&](msp::Task& t, msp::Task& p, const QString& item) {
            const QString key = walk.WriteRow(t, p, item, true);
            if (n.sap.relations.contains(key))
                walk.MethodRow(QStringLiteral("Update"), key, log.gRelationsUpdated);
        });
        walk.keep = false;
        walk.last = n.app.relation;
    }
    n.run.RaiseProgress(0.88);
    const auto create = [&](msp::Task&, msp::Task& p, const QString& key) {
        if (n.sap.relations.contains(key)) {
            n.run.ShowItem(u"Comparing NetworkRelation ", key);
            return;
        }
        if (p.Summary() || p.Milestone())
            return;
        walk.MethodRow(QStringLiteral("Create"), key, log.gRelationsCreated);
    };
    if (held) {
        walk.Repeat(0.07, create);
        return;
    }
    walk.Walk(0.07,
              [&](msp::Task& t, msp::Task& p, const QString& item) { create(t, p, walk.WriteRow(t, p, item, false)); });
}
