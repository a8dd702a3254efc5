// SPDX-License-Identifier: MIT
// Reading projects and networks: WorkBreakdownStruct.Getinfo, Network.Getinfo and Network.Getlist.

#include "platform/sapsim/business_objects.h"
#include "platform/sapsim/ps_methods.h"
#include "platform/sapsim/ps_store.h"
#include "platform/sapsim/system.h"

#include <QRegularExpression>
#include <QSet>

namespace sapsim {

namespace {

QString Text(const sapgui::CallFrame& frame, const char* name)
{
    // Keys in the frame are looked up in upper case, so callers here can write a name in its
    // mixed-case form: "WithMilestones" is read as "WITHMILESTONES". A parameter that is absent
    // gives an empty text, the same as a blank one.
    return frame.scalars.value(QString::fromLatin1(name).toUpper()).toString().trimmed();
}

sapgui::TablePtr Input(const sapgui::CallFrame& frame, const char* name)
{
    // Answers a null pointer when the caller sent no such table, so test the result before using
    // it.
    return frame.tables.value(QString::fromLatin1(name).toUpper());
}

// Whether the caller passed the parameter: a table that nobody receives is not read. A call without the
// caller's list (made inside the system) gets every table.
bool Passed(const sapgui::CallFrame& frame, const char* name)
{
    if (frame.passedNames.isEmpty())
        return true;
    for (const QString& passed : frame.passedNames)
        if (passed.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Column of a stored row by name.
QString Field(const TableDef& table, const StoredRow& row, const char* name)
{
    // The name must be a column of the table: the index is used unchecked, and IndexOf's result
    // for an unknown name would read outside the row.
    return row[table.layout->IndexOf(QString::fromLatin1(name))];
}

// The WBS elements of a project, each after its parent and before its parent's next sibling; siblings in
// the order they were created.
QVector<StoredRow> ElementsDepthFirst(PsStore& store, const QString& project)
{
    // Works in three passes: read the elements and their parents, sort them into roots and child
    // lists, then walk the tree with an explicit stack. The lists hold positions in `elements`, so
    // rows are copied only when they reach the result.
    const TableDef& prps = store.Table("PRPS");
    const TableDef& prhi = store.Table("PRHI");
    // This order carries through to the siblings, because roots and child lists are both filled by
    // going through `elements` from front to back.
    const QVector<StoredRow> elements =
        store.Select(prps, QStringLiteral("PROJECT_DEFINITION = ?"), {project}, QStringLiteral("POSITION, WBS_ELEMENT"));
    QHash<QString, QString> parent;
    for (const StoredRow& h : store.Select(prhi, QStringLiteral("PROJECT_DEFINITION = ?"), {project}))
        parent.insert(Field(prhi, h, "WBS_ELEMENT"), Field(prhi, h, "UP"));
    QHash<QString, int> index;
    for (int i = 0; i < elements.size(); ++i)
        index.insert(Field(prps, elements[i], "WBS_ELEMENT"), i);
    QHash<QString, QVector<int>> children;
    QVector<int> roots;
    for (int i = 0; i < elements.size(); ++i) {
        const QString up = parent.value(Field(prps, elements[i], "WBS_ELEMENT"));
        // An element whose parent is blank or not among the project's elements becomes a root;
        // filed under a parent that is never visited, it would be missing from the result.
        if (up.isEmpty() || !index.contains(up))
            roots.append(i);
        else
            children[up].append(i);
    }
    QVector<StoredRow> ordered;
    ordered.reserve(elements.size());
    // The stack is taken from its end, so roots and children go on in reverse. With roots A and B,
    // and A1 and A2 under A, it starts as B, A; taking A pushes A2, A1, and the result is A, A1,
    // A2, B.
    QVector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.isEmpty()) {
        const int i = stack.takeLast();
        ordered.append(elements[i]);
        // A leaf has no entry in `children`; value() then gives an empty list and nothing is
        // pushed. The reference keeps that temporary list alive for the loop below.
        const auto& kids = children.value(Field(prps, elements[i], "WBS_ELEMENT"));
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.append(*it);
    }
    return ordered;
}

} // namespace

void WbsGetinfo(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    // The output parameters are set up before the selection is worked out, so the early return for
    // an empty selection comes after all of them have been requested. The definition is filled
    // first, then each project adds its rows to the same shared tables.
    PsStore store(system, caller.client);
    const TableDef& proj = store.Table("PROJ");
    const TableDef& prps = store.Table("PRPS");
    const TableDef& prhi = store.Table("PRHI");
    const TableDef& mlst = store.Table("MLST");
    const TableDef& afvc = store.Table("AFVC");
    auto definition = OutputStructure(system, frame, QStringLiteral("EProjectDefinition"));
    auto elements = OutputTable(system, frame, QStringLiteral("EWbsElementTable"));
    auto hierarchy = OutputTable(system, frame, QStringLiteral("EWbsHierarchieTable"));
    auto milestones = OutputTable(system, frame, QStringLiteral("EWbsMilestoneTable"));
    auto activities = OutputTable(system, frame, QStringLiteral("EActivityTable"));
    OutputTable(system, frame, QStringLiteral("EMessageTable"));
    OutputStructure(system, frame, QStringLiteral("return"));

    // By project, or by a list of WBS elements (their projects, only those elements).
    QStringList projects;
    QSet<QString> wanted;
    // A project given by name wins: the element list is looked at only when ProjectDefinition is
    // blank.
    const QString project = Text(frame, "ProjectDefinition").toUpper();
    if (!project.isEmpty()) {
        projects << project;
    } else if (auto list = Input(frame, "IWbsElementTable")) {
        const int wbs = list->layout().IndexOf(QStringLiteral("WBS_ELEMENT"));
        for (int r = 1; r <= list->RowCount(); ++r) {
            const QString code = list->Cell(r, wbs).trimmed().toUpper();
            // Codes that are not stored are skipped without a message. If none is found,
            // `projects` stays empty and the call ends below.
            if (auto row = store.Find(prps, {code})) {
                wanted.insert(code);
                const QString p = Field(prps, *row, "PROJECT_DEFINITION");
                // Several elements of one project must add it once, or its rows would be output
                // again for each of them.
                if (!projects.contains(p))
                    projects << p;
            }
        }
    }
    if (projects.isEmpty())
        return;
    // The definition is a single structure, so with elements from several projects it describes
    // only the first one found, while the tables carry rows of them all.
    if (auto row = store.Find(proj, {projects.first()}))
        PsStore::Fill(*row, MapFields(definition->layout(), *proj.layout), *definition);

    // The field maps depend on the layouts alone, so they are built once here and not for each
    // row.
    const auto elementMap = MapFields(elements->layout(), *prps.layout);
    const auto hierarchyMap = MapFields(hierarchy->layout(), *prhi.layout);
    const auto milestoneMap = MapFields(milestones->layout(), *mlst.layout);
    const auto activityMap = MapFields(activities->layout(), *afvc.layout);
    // Milestones and activities need both a non-blank switch, whatever its text, and a caller that
    // receives the table.
    const bool withMilestones = !Text(frame, "WithMilestones").isEmpty() && Passed(frame, "EWbsMilestoneTable");
    const bool withActivities = !Text(frame, "WithActivities").isEmpty() && Passed(frame, "EActivityTable");
    const bool withElements = Passed(frame, "EWbsElementTable") || Passed(frame, "EWbsHierarchieTable");
    for (const QString& p : projects) {
        // These switches are the same for every project, so the first pass can leave the loop; the
        // definition has been filled by then.
        if (!withElements && !withMilestones && !withActivities)
            break;
        // One read for the whole project, keyed by element, spares a query per element in the loop
        // below.
        QHash<QString, StoredRow> hierarchyRows;
        for (const StoredRow& h : store.Select(prhi, QStringLiteral("PROJECT_DEFINITION = ?"), {p}))
            hierarchyRows.insert(Field(prhi, h, "WBS_ELEMENT"), h);
        for (const StoredRow& e : ElementsDepthFirst(store, p)) {
            const QString code = Field(prps, e, "WBS_ELEMENT");
            // An empty `wanted` means the selection was by project and nothing is filtered out. A
            // selection by list that gets this far has at least one code in it.
            if (!wanted.isEmpty() && !wanted.contains(code))
                continue;
            PsStore::Append(e, elementMap, *elements);
            // An element without a stored hierarchy row still appears in the element table and
            // merely has no row here.
            if (auto h = hierarchyRows.find(code); h != hierarchyRows.end())
                PsStore::Append(*h, hierarchyMap, *hierarchy);
            // MLST holds the milestones of activities as well; the blank NETWORK keeps this to
            // those of the WBS element itself.
            if (withMilestones)
                store.SelectInto(mlst, QStringLiteral("WBS_ELEMENT = ? AND NETWORK = ''"), {code}, milestoneMap, *milestones,
                                 QStringLiteral("WBS_ELEMENT, NETWORK, MILESTONE_NUMBER"));
        }
        // Activities and activity elements share AFVC, and a blank ELEMENT marks the activity. For
        // a whole project the rows go straight from the query into the output.
        if (withActivities && wanted.isEmpty()) {
            store.SelectInto(afvc, QStringLiteral("PROJECT_DEFINITION = ? AND ELEMENT = ''"), {p}, activityMap, *activities,
                             QStringLiteral("PROJECT_DEFINITION, ELEMENT, NETWORK, ACTIVITY"));
        } else if (withActivities) {
            // With a list of elements the project's activities are read in the same order, but
            // each is checked against `wanted` before it is output.
            for (const StoredRow& a : store.Select(afvc, QStringLiteral("PROJECT_DEFINITION = ? AND ELEMENT = ''"), {p},
                                                   QStringLiteral("PROJECT_DEFINITION, ELEMENT, NETWORK, ACTIVITY")))
                if (wanted.contains(Field(afvc, a, "WBS_ELEMENT")))
                    PsStore::Append(a, activityMap, *activities);
        }
    }
}

void NetworkGetinfo(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    PsStore store(system, caller.client);
    const TableDef& afko = store.Table("AFKO");
    const TableDef& afvc = store.Table("AFVC");
    const TableDef& mlst = store.Table("MLST");
    const TableDef& afab = store.Table("AFAB");
    const TableDef& resb = store.Table("RESB");
    auto networks = OutputTable(system, frame, QStringLiteral("ENetwork"));
    auto activities = OutputTable(system, frame, QStringLiteral("EActivity"));
    auto elements = OutputTable(system, frame, QStringLiteral("EActivityElement"));
    auto milestones = OutputTable(system, frame, QStringLiteral("EActivityMilestone"));
    auto relations = OutputTable(system, frame, QStringLiteral("ERelation"));
    auto components = OutputTable(system, frame, QStringLiteral("EComponent"));
    OutputTable(system, frame, QStringLiteral("EMessageTable"));
    OutputStructure(system, frame, QStringLiteral("return"));

    // `list` keeps the caller's order, which is the order of the output, while `listed` answers
    // quickly whether a number was already taken. Without an INetworkList the list stays empty and
    // so do the tables.
    QStringList list;
    if (auto input = Input(frame, "INetworkList")) {
        const int field = input->layout().IndexOf(QStringLiteral("NETWORK"));
        QSet<QString> listed; // a project's list names thousands of networks
        for (int r = 1; r <= input->RowCount(); ++r) {
            const QString n = input->Cell(r, field).trimmed().toUpper();
            if (!n.isEmpty() && !listed.contains(n)) {
                listed.insert(n);
                list << n;
            }
        }
    }
    const auto networkMap = MapFields(networks->layout(), *afko.layout);
    const auto activityMap = MapFields(activities->layout(), *afvc.layout);
    const auto elementMap = MapFields(elements->layout(), *afvc.layout);
    const auto milestoneMap = MapFields(milestones->layout(), *mlst.layout);
    const auto relationMap = MapFields(relations->layout(), *afab.layout);
    const auto componentMap = MapFields(components->layout(), *resb.layout);
    const bool withActivities = Passed(frame, "EActivity"), withElements = Passed(frame, "EActivityElement");
    const bool withMilestones = Passed(frame, "EActivityMilestone"), withRelations = Passed(frame, "ERelation");
    const bool withComponents = Passed(frame, "EComponent");
    // Lives across all networks of the call, since the same relation can turn up under two of
    // them.
    QSet<QString> relationsSeen;
    for (const QString& n : list) {
        // An unknown network is passed over without a message, and none of its dependent tables
        // are read.
        auto network = store.Find(afko, {n});
        if (!network)
            continue;
        PsStore::Append(*network, networkMap, *networks);
        if (withActivities)
            store.SelectInto(afvc, QStringLiteral("NETWORK = ? AND ELEMENT = ''"), {n}, activityMap, *activities);
        // The rows that the activity query leaves out: a filled ELEMENT marks an activity element
        // in the same table.
        if (withElements)
            store.SelectInto(afvc, QStringLiteral("NETWORK = ? AND ELEMENT <> ''"), {n}, elementMap, *elements);
        if (withMilestones)
            store.SelectInto(mlst, QStringLiteral("NETWORK = ?"), {n}, milestoneMap, *milestones,
                             QStringLiteral("NETWORK, ACTIVITY, MILESTONE_NUMBER"));
        // Two indexed reads: relations from this network, then those into it from elsewhere.
        for (const char* side : {"NETWORK_PREDECESSOR = ?", "NETWORK_SUCCESSOR = ? AND NETWORK_PREDECESSOR <> ?"}) {
            if (!withRelations)
                break;
            // The number of values must match the placeholders: one for the first condition, two
            // for the second. The second leaves out relations inside the network, which the first
            // has already read.
            const QStringList values = qstrcmp(side, "NETWORK_PREDECESSOR = ?") == 0 ? QStringList{n} : QStringList{n, n};
            for (const StoredRow& r : store.Select(afab, QString::fromLatin1(side), values)) {
                // Columns 1 to 5 identify a relation here. With N1 and N2 both listed, a relation
                // from N1 to N2 is read as outgoing for N1 and again as incoming for N2; the
                // second one finds its key in the set and is dropped.
                const QString key = r.mid(1, 5).join(QLatin1Char('|'));
                if (!relationsSeen.contains(key)) {
                    relationsSeen.insert(key);
                    PsStore::Append(r, relationMap, *relations);
                }
            }
        }
        if (withComponents)
            store.SelectInto(resb, QStringLiteral("NETWORK = ?"), {n}, componentMap, *components);
    }
}

namespace {

// One row of a selection range: SIGN I/E, OPTION EQ NE BT NB CP NP GT GE LT LE.
bool InRange(const QString& value, const QString& option, const QString& low, const QString& high)
{
    // Comparisons are on text, character by character, so "10" sorts before "9"; numbers compare
    // as expected only when padded to the same length. The option must arrive in upper case, and
    // an unknown one matches nothing.
    const QString v = value.trimmed();
    if (option == QLatin1String("EQ"))
        return v == low;
    if (option == QLatin1String("NE"))
        return v != low;
    // Without an upper limit BT means equality: low "4000" selects just "4000". The plain
    // comparison would fail for it, as no filled value is <= an empty text.
    if (option == QLatin1String("BT"))
        return high.isEmpty() ? v == low : (v >= low && v <= high);
    if (option == QLatin1String("NB"))
        return !(v >= low && v <= high);
    if (option == QLatin1String("GT"))
        return v > low;
    if (option == QLatin1String("GE"))
        return v >= low;
    if (option == QLatin1String("LT"))
        return v < low;
    if (option == QLatin1String("LE"))
        return v <= low;
    if (option == QLatin1String("CP") || option == QLatin1String("NP")) {
        const QString pattern = QRegularExpression::wildcardToRegularExpression(low, QRegularExpression::UnanchoredWildcardConversion);
        // The converted pattern has no anchors of its own. Adding them makes it cover the whole
        // value: "40*" matches "4000" but not "1400".
        const bool match = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(v).hasMatch();
        return option == QLatin1String("CP") ? match : !match;
    }
    return false;
}

} // namespace

void NetworkGetlist(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    // Reads all networks of the client and filters them in memory. A network must pass each of the
    // three ranges, and the rows inside one range are combined by their signs.
    PsStore store(system, caller.client);
    const TableDef& afko = store.Table("AFKO");
    auto list = OutputTable(system, frame, QStringLiteral("NetworkList"));
    OutputStructure(system, frame, QStringLiteral("return"));
    struct RangeKind {
        const char* parameter;
        const char* field;
    } kinds[] = {{"NetworkRange", "NETWORK"}, {"ShortTextRange", "SHORT_TEXT"}, {"PlantRange", "PLANT"}};
    const auto rows = store.Select(afko, {}, {});
    for (const StoredRow& n : rows) {
        bool selected = true;
        for (const auto& kind : kinds) {
            auto range = Input(frame, kind.parameter);
            // A range that is missing or has no rows does not restrict the selection.
            if (!range || range->RowCount() == 0)
                continue;
            const QString value = Field(afko, n, kind.field);
            // Include rows are joined by "or", and a matching exclude row overrides them. With I
            // BT 1000 to 1999 and E EQ 1500, network 1600 is listed and 1500 is not.
            bool included = false, anyInclude = false, excluded = false;
            for (int r = 1; r <= range->RowCount(); ++r) {
                // Range cells are read by position, so the columns must stand in the order sign,
                // option, low, high. Any sign other than E counts as an include.
                const QString sign = range->Cell(r, 0).toUpper();
                const bool hit = InRange(value, range->Cell(r, 1).toUpper(), range->Cell(r, 2), range->Cell(r, 3));
                if (sign == QLatin1String("E"))
                    excluded = excluded || hit;
                else {
                    anyInclude = true;
                    included = included || hit;
                }
            }
            // With exclude rows only, `anyInclude` stays false and everything they do not hit
            // remains selected.
            selected = selected && (!anyInclude || included) && !excluded;
        }
        if (!selected)
            continue;
        const int r = list->AppendRow();
        list->SetCell(r, 0, Field(afko, n, "NETWORK"));
        list->SetCell(r, 1, Field(afko, n, "SHORT_TEXT"));
    }
}

} // namespace sapsim
