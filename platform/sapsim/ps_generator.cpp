// SPDX-License-Identifier: MIT
#include "platform/sapsim/ps_generator.h"

#include "platform/sapsim/ps_methods.h"
#include "platform/sapsim/system.h"

#include <QDate>

namespace sapsim {

namespace {

// Fills the tables of a WorkBreakdownStruct.Maintain call with a made-up project and runs that
// call on a system. Builder collects the rows: an object is usually a data row plus an
// IMethodProject row that points to it by number. BuildProject adds the definition, the elements,
// the networks, the activities and the relations in that order, with Save last; values come from
// counters, so equal arguments give the same values. GenerateProject checks the counts, hands the
// tables over in a CallFrame and returns the first error text, or an empty string when there is
// none.
constexpr int kPerNetwork = 100;

class Builder {
public:
    Builder(System& system, sapgui::LocalePtr locale) : system_(system), locale_(std::move(locale))
    {
        // The system must know this interface, since Table and BuildProject take their layouts
        // through the pointer.
        iface_ = system.FindInterface(QStringLiteral("WorkBreakdownStruct.Maintain"));
    }

    // A table comes into being on first use, so one without rows is absent from the result, such
    // as IActivity for zero activities.
    sapgui::TablePtr& Table(const QString& name)
    {
        auto& t = result.tables[name];
        if (!t)
            t = std::make_shared<sapgui::Table>(iface_->Find(name)->layout, locale_);
        return t;
    }

    // Returns the number of the new row, which Method stores as REFNUMBER; this is why callers
    // nest the Row call inside the Method call.
    int Row(const QString& table, std::initializer_list<std::pair<const char*, QString>> values)
    {
        auto& t = Table(table);
        const int r = t->AppendRow();
        for (const auto& [field, value] : values)
            t->SetValue(r, QString::fromLatin1(field), value);
        return r;
    }

    // ref is the row in the type's own data table, or 0 for the hierarchy as a whole and for Save.
    // Save is no object and is left out of the count.
    void Method(const char* type, const char* method, const QString& key, int ref)
    {
        Row(QStringLiteral("IMethodProject"), {{"OBJECTTYPE", QString::fromLatin1(type)}, {"METHOD", QString::fromLatin1(method)},
                                               {"OBJECTKEY", key}, {"REFNUMBER", QString::number(ref)}});
        if (qstrcmp(method, "Save") != 0)
            ++result.objects;
    }

    GeneratedProject result;
    System& system_;
    sapgui::LocalePtr locale_;
    const sapgui::Interface* iface_ = nullptr;
};

// Numbers go in steps of ten: 1 gives "0010" and 100 gives "1000", so the kPerNetwork activities
// of a network fit into four digits.
QString Activity(int a)
{
    return QStringLiteral("%1").arg(a * 10, 4, 10, QLatin1Char('0'));
}

} // namespace

GeneratedProject BuildProject(System& system, const QString& project, int activities, int relations,
                              sapgui::LocalePtr locale, int wbsElements)
{
    Builder b(system, std::move(locale));
    const QString p = project.toUpper();
    b.result.definition = std::make_shared<sapgui::Structure>(b.iface_->Find(QStringLiteral("IProjectDefinition"))->layout, b.locale_);
    for (const auto& [field, value] : {std::pair{"PROJECT_DEFINITION", p}, std::pair{"DESCRIPTION", QStringLiteral("Generated project")},
                                       std::pair{"PROJECT_PROFILE", QStringLiteral("ZPS0001")},
                                       std::pair{"PLANT", QStringLiteral("2100")}, std::pair{"CALENDAR", QStringLiteral("01")}})
        b.result.definition->SetValue(QString::fromLatin1(field), value);
    b.Method("ProjectDefinition", "Create", p, 1);
    b.Method("WBS-Hierarchy", "Create", {}, 0);

    // Rounds up: 250 activities need 3 networks, 0 need none.
    const int networks = (activities + kPerNetwork - 1) / kPerNetwork;
    QStringList wbs;
    // Index 0 is the project's root element, so network n, counted from 0, belongs to wbs[n + 1].
    wbs << p;
    for (int n = 1; n <= networks; ++n)
        wbs << QStringLiteral("%1-%2").arg(p).arg(n, 4, 10, QLatin1Char('0'));
    // Elements beyond one per network are leaves under the network elements, round robin; each network's
    // activities spread over its leaves.
    QVector<QStringList> leaves(networks);
    // wbsElements counts the root and the network elements too; a number no larger than those adds
    // no leaves. With 3 networks and 10 elements, k runs from 0 to 5, and the first network
    // element gets the leaves ending in "-0001-001" and "-0001-002". The test for networks keeps
    // the modulo from dividing by zero.
    for (int k = 0; wbs.size() + k < wbsElements && networks > 0; ++k)
        leaves[k % networks] << QStringLiteral("%1-%2").arg(wbs[k % networks + 1]).arg(k / networks + 1, 3, 10, QLatin1Char('0'));
    const QDate start(2026, 1, 5);
    auto element = [&](const QString& code, const QString& up, const QString& left, const QString& right, const QString& down,
                       int i) {
        const QString text = QStringLiteral("Element %1").arg(i);
        b.Method("WBS-Element", "Create", code,
                 b.Row(QStringLiteral("IWbsElementTable"),
                       {{"WBS_ELEMENT", code}, {"DESCRIPTION", text}, {"CALENDAR", QStringLiteral("01")},
                        {"WBS_BASIC_START_DATE", start.toString(QStringLiteral("yyyyMMdd"))},
                        {"WBS_BASIC_DURATION", QString::number(i % 20 + 5)},
                        {"USER_FIELD_CHAR20_1", i % 10 ? QString() : QStringLiteral("User %1").arg(i)},
                        {"USER_FIELD_FLAG1", i % 3 ? QString() : QStringLiteral("X")}}));
        // One such row goes with each element row, so both tables keep the same row numbers.
        b.Row(QStringLiteral("IWbsElementTableUpda"), {{"WBS_ELEMENT", QStringLiteral("x")}, {"DESCRIPTION", QStringLiteral("x")}});
        b.Row(QStringLiteral("IWbsHierarchieTable"), {{"WBS_ELEMENT", code}, {"UP", up}, {"LEFT", left}, {"RIGHT", right}, {"DOWN", down}});
        // Every tenth element gets a milestone of its own.
        if (i % 10 == 1)
            b.Method("WBS-Milestone", "Create", {},
                     b.Row(QStringLiteral("IWbsMilestoneTable"),
                           {{"WBS_ELEMENT", code}, {"DESCRIPTION", QStringLiteral("Milestone %1").arg(i)},
                            {"SCHED_MILESTONE_DATE_BASIC", start.addDays(i % 200).toString(QStringLiteral("yyyyMMdd"))},
                            {"FIXED_MILESTONE_DATE_BASIC", i % 20 == 1 ? start.addDays(i % 200).toString(QStringLiteral("yyyyMMdd")) : QString()},
                            {"PERCENTAGE_OF_COMPLETION", QString::number(i % 100)}}));
    };
    int number = 0;
    for (int i = 0; i < wbs.size(); ++i) {
        // The root has no parent or neighbours and points down to the first network element. The
        // network elements hang under it, linked to their neighbours on both sides. value() gives
        // an empty string past the end, which here means no leaf or no network.
        element(wbs[i], i ? p : QString(), i > 1 ? wbs[i - 1] : QString(), i && i + 1 < wbs.size() ? wbs[i + 1] : QString(),
                i ? leaves.value(i - 1).value(0) : wbs.value(1), number++);
        if (i == 0)
            continue;
        const QStringList& kids = leaves[i - 1];
        // value() is empty for -1 and for the size as well, which ends the sibling chain on both
        // sides. The running number carries on through the leaves, so they take their share of
        // milestones.
        for (int k = 0; k < kids.size(); ++k)
            element(kids[k], wbs[i], kids.value(k - 1), kids.value(k + 1), QString(), number++);
    }
    QVector<QString> keys(networks);
    for (int n = 0; n < networks; ++n) {
        // The first key is "TMP000000001"; activities and relations name their network by it.
        keys[n] = QStringLiteral("TMP%1").arg(n + 1, 9, 10, QLatin1Char('0'));
        b.Method("Network", "Create", keys[n],
                 b.Row(QStringLiteral("INetwork"), {{"NETWORK", keys[n]}, {"NETWORK_TYPE", QStringLiteral("ZPS1")},
                                                    {"PROFILE", QStringLiteral("ZPSR001")}, {"PLANT", QStringLiteral("2100")},
                                                    {"WBS_ELEMENT", wbs[n + 1]}, {"SHORT_TEXT", QStringLiteral("Network %1").arg(n + 1)}}));
    }
    const QString workCenters[] = {QStringLiteral("ENG-MEC"), QStringLiteral("ENG-ELE"), QStringLiteral("MONTAGEM"),
                                   QStringLiteral("SOLDA")};
    // Mostly days; every 13th activity in hours and every 17th in weeks; every 11th has a start constraint and
    // every 19th a finish constraint; every 5th has an activity element and every 10th an activity milestone.
    for (int a = 0; a < activities; ++a) {
        const QString& network = keys[a / kPerNetwork];
        const QString activity = Activity(a % kPerNetwork + 1);
        const QStringList& kids = leaves[a / kPerNetwork];
        // Leaves get consecutive blocks of activities: with 2 leaves, positions 0 to 49 go to the
        // first and 50 to 99 to the second. A last network of just 30 activities therefore uses
        // only the first. Without leaves the network's own element takes them.
        const QString wbsElement = kids.isEmpty() ? wbs[a / kPerNetwork + 1] : kids[(a % kPerNetwork) * kids.size() / kPerNetwork];
        const int days = a % 9 + 1;
        // Hours win where both rules match, first at a = 220.
        const QString unit = a % 13 == 12 ? QStringLiteral("HUR") : a % 17 == 16 ? QStringLiteral("WEE") : QStringLiteral("DAY");
        // For a = 12, days is 4 and the duration 32 hours; an activity in weeks lasts 1 whatever
        // days holds.
        const QString duration = QString::number(unit == QLatin1String("HUR") ? days * 8 : unit == QLatin1String("WEE") ? 1 : days);
        const QDate early = start.addDays(a % kPerNetwork);
        const QString text = QStringLiteral("Activity %1").arg(a + 1);
        // For a = 4, days is 5 and there are 2 capacities, so the work is 5 * 8 * 2 = 80 hours.
        // For a = 18, days is 1 and the finish constraint falls 6 days after the early start.
        b.Method("NetworkActivity", "Create", network + activity,
                 b.Row(QStringLiteral("IActivity"),
                       {{"NETWORK", network}, {"ACTIVITY", activity}, {"DESCRIPTION", text},
                        {"WORK_CNTR", workCenters[a % 4]}, {"PLANT", QStringLiteral("2100")}, {"CONTROL_KEY", QStringLiteral("ZM01")},
                        {"FACTORY_CALENDAR", a % 7 ? QStringLiteral("01") : QStringLiteral("DC")},
                        {"DURATION_NORMAL", duration}, {"DURATION_NORMAL_UNIT_ISO", unit},
                        // SAP's work is that of all the capacities together.
                        {"WORK_ACTIVITY", QString::number(days * 8 * (a % 3 + 1))}, {"UN_WORK", QStringLiteral("H")},
                        {"NUMBER_OF_CAPACITIES", QString::number(a % 3 + 1)},
                        {"EARLY_START_DATE", early.toString(QStringLiteral("yyyyMMdd"))},
                        {"EARLY_FINISH_DATE", early.addDays(days).toString(QStringLiteral("yyyyMMdd"))},
                        {"CONSTRAINT_TYPE_START", a % 11 == 10 ? QStringLiteral("2") : QString()},
                        {"CONSTRAINT_START_DATE", a % 11 == 10 ? early.toString(QStringLiteral("yyyyMMdd")) : QString()},
                        {"CONSTRAINT_TYPE_FINISH", a % 19 == 18 ? QStringLiteral("3") : QString()},
                        {"CONSTRAINT_FINISH_DATE", a % 19 == 18 ? early.addDays(days + 5).toString(QStringLiteral("yyyyMMdd")) : QString()},
                        {"USER_FIELD_KEY", a % 10 ? QString() : QStringLiteral("ZUF1")},
                        {"USER_FIELD_QUAN1", QString::number(a % 10)},
                        {"WBS_ELEMENT", wbsElement}}));
        // An activity gets at most one element, so the fixed number R001 is unique within it. Its
        // work center is the one after the activity's own in the list.
        if (a % 5 == 4)
            b.Method("NetworkActivityElement", "Create", network + activity + QStringLiteral("R001"),
                     b.Row(QStringLiteral("IActivityElement"),
                           {{"NETWORK", network}, {"ACTIVITY", activity}, {"ELEMENT", QStringLiteral("R001")},
                            {"WORK_CNTR", workCenters[(a + 1) % 4]}, {"PLANT", QStringLiteral("2100")},
                            {"NUMBER_OF_CAPACITIES", QStringLiteral("1")}, {"DESCRIPTION", QStringLiteral("Helper")}}));
        if (a % 10 == 9)
            b.Method("ActivityMilestone", "Create", {},
                     b.Row(QStringLiteral("IActivityMilestone"),
                           {{"NETWORK", network}, {"ACTIVITY", activity}, {"DESCRIPTION", QStringLiteral("Milestone of %1").arg(a + 1)},
                            {"SCHED_MILESTONE_DATE_BASIC", early.addDays(days).toString(QStringLiteral("yyyyMMdd"))},
                            {"PERCENTAGE_OF_COMPLETION", QString::number(a % 100)}}));
    }
    // Finish-start chains inside each network first, then other types a few activities apart.
    const char* types[] = {"SS", "FF", "SF"};
    int made = 0;
    // Pairs are taken by distance, and a greater distance is tried only while relations are still
    // wanted. Three activities allow 3 relations and a full network 4950, so fewer than asked for
    // may come out. No pair comes twice, and the predecessor is the earlier activity, so the
    // relations form no loop.
    for (int gap = 1; made < relations && gap < kPerNetwork; ++gap) {
        for (int a = 0; a + gap < activities && made < relations; ++a) {
            if (a / kPerNetwork != (a + gap) / kPerNetwork)
                continue;
            // At distance 2 the types start with SF for a = 0, then SS for a = 1 and FF for a = 2.
            const QString type = QString::fromLatin1(gap == 1 ? "FS" : types[(gap + a) % 3]);
            const QString& network = keys[a / kPerNetwork];
            const QString from = Activity(a % kPerNetwork + 1), to = Activity((a + gap) % kPerNetwork + 1);
            b.Method("NetworkRelation", "Create", type + network + from + network + to,
                     b.Row(QStringLiteral("IRelation"),
                           {{"RELATION_TYPE", type}, {"NETWORK_PREDECESSOR", network}, {"ACTIVITY_PREDECESSOR", from},
                            {"NETWORK_SUCCESSOR", network}, {"ACTIVITY_SUCCESSOR", to},
                            {"DURATION_RELATION", QString::number(a % 3)},
                            {"DURATION_RELATION_UNIT_ISO", a % 29 == 28 ? QStringLiteral("MON") : QStringLiteral("DAY")}}));
            ++made;
        }
    }
    b.Method("", "Save", {}, 0);
    // result is a member of b, so a plain return would copy it.
    return std::move(b.result);
}

QString GenerateProject(System& system, const QString& client, const QString& project, int activities, int relations,
                        int wbsElements)
{
    if (activities < 0 || activities > kMaxGeneratedActivities)
        return QStringLiteral("the number of activities must lie between 0 and %1").arg(kMaxGeneratedActivities);
    // No upper limit is needed here, because BuildProject stops when a network has no pairs left.
    if (relations < 0)
        return QStringLiteral("the number of relations must not be negative");
    if (wbsElements < 0 || wbsElements > kMaxGeneratedActivities)
        return QStringLiteral("the number of WBS elements must lie between 0 and %1").arg(kMaxGeneratedActivities);
    GeneratedProject generated = BuildProject(system, project, activities, relations, nullptr, wbsElements);
    sapgui::CallFrame frame;
    frame.name = QStringLiteral("WorkBreakdownStruct.Maintain");
    for (auto it = generated.tables.constBegin(); it != generated.tables.constEnd(); ++it)
        frame.tables.insert(it.key().toUpper(), it.value());
    frame.structures.insert(QStringLiteral("IPROJECTDEFINITION"), generated.definition);
    WbsMaintain(system, Caller{client, {}, {}}, frame);
    // WbsMaintain must leave this table in the frame, as its rows are read straight away.
    const auto messages = frame.tables.value(QStringLiteral("EMESSAGETABLE"));
    // Rows count from 1. Columns 6 and 7 are taken by position, so a change to the order of the
    // message table's fields has to be followed here. Messages after the first "E" are not
    // reported.
    for (int r = 1; r <= messages->RowCount(); ++r)
        if (messages->Cell(r, 6) == QLatin1String("E"))
            return messages->Cell(r, 7);
    return {};
}

} // namespace sapsim
