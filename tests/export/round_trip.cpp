// SPDX-License-Identifier: MIT
#include "tests/export/round_trip.h"

#include "core/fvek.h"
#include "core/processing_log.h"
#include "core/startup.h"
#include "export/fexportnet.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "tests/export/export_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace exporttest
{

// Drives the application as a user would, importing from a simulated SAP system into a plan file
// and exporting that file again, then reads the networks back from SAP to show what the trip
// changed. Imports return the plan's file, which goes into the exports; the exports return the
// status text. The answers for logon, dialogs and message boxes are queued before the menu click
// that uses them. Reading back goes through a logon of its own and fills NetworkTables, which
// Compare, RowDifferences and FieldChanges pair row by row under keys that do not depend on row
// numbers.
const Language kLanguages[3] = {
    {"English", [](Settings& s) { s.OptEN = true; }},
    {"Portuguese",
     [](Settings& s) {
         s.OptEN = false;
         s.OptPT = true;
     }},
    {"custom words",
     [](Settings& s) {
         s.OptEN = false;
         s.OptCT = true;
         coretest::TypeCustomWords(s);
     }},
};

namespace
{

// Runs in the constructor's initializer list, because the application under test is built from
// these options and the locale has to be in them by then.
coretest::TestAppOptions WithSapSystemUnder(const rt::LocaleProfile& locale)
{
    coretest::TestAppOptions o = coretest::WithSapSystem();
    o.locale = locale;
    return o;
}

} // namespace

// Client 200 is added before Main starts the application. The settings are changed only after Main
// and DemoOptions, so that the language and the four Ch switches set here are the ones the test
// runs with.
RoundTrip::RoundTrip(const Language& language, const rt::LocaleProfile& locale) : t(WithSapSystemUnder(locale))
{
    t.sap->AddEmptyClient(QStringLiteral("200"));
    Main(t.app);
    Settings& s = t->settings;
    DemoOptions(s);
    // All three language options are cleared first, so that language.set leaves exactly one of
    // them on, whatever DemoOptions chose; the English entry relies on this, as it only switches
    // its own option on.
    s.OptEN = s.OptPT = s.OptCT = false;
    language.set(s);
    s.ChWbs = s.ChNet = s.ChRel = s.ChRec = true;
}

QString RoundTrip::ImportProject()
{
    return ImportDemoPlanFile(t);
}

// Imports the networks of plant 2100 and saves the plan as Networks.xml in the test's folder. The
// handler for the modal form is registered before the menu click, since the click opens the form
// and returns only when the form is done.
QString RoundTrip::ImportNetworks()
{
    t.QueueLogon();
    Settings& s = t->settings;
    s.OptPlt = true;
    // The same plant as lower and upper end makes the range hold that one plant.
    s.LowPlt = s.HighPlt = QStringLiteral("2100");
    t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [](fimportnet& f) {
        f.CUpdate.UserClick();
        // ListCount is read after the click on CUpdate. The second argument is false for row 0 and
        // true for the later rows. With an empty list the loop does nothing and reports no
        // failure.
        for (int i = 0; i < f.List1.ListCount(); ++i)
            EXPECT_TRUE(f.List1.UserClick(i, i > 0));
        f.cok.UserClick();
    });
    EXPECT_TRUE(t->fvek().mimportarnetwork.UserClick());
    const QString file = t.folder.File(QStringLiteral("Networks.xml"));
    t->startup.gMSProject->FileSaveAs(file);
    t->startup.gMSProject->FileClose();
    // Logging off here makes the next export queue its own logon, so that it can go into another
    // client than the import came from.
    EXPECT_TRUE(t->fvek().mdesconectar.UserClick());
    return file;
}

// Exports the plan file through the menu and returns the status text the run left. File choice,
// form and message box answer are all queued first; the click then uses them up.
QString RoundTrip::ExportProject(const QString& file, const QString& client)
{
    // The client counts only when a logon is needed. With a connection still open the export runs
    // in the client of that connection, and the argument has no effect. The lambda holds client by
    // reference, which is good only because the logon happens inside this call.
    if (!t->sap.gConnected)
        t.QueueLogon([&](sapgui::LogonData& logon) { logon.client = client; });
    t.script.dialogs.Choose(file);
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
        EXPECT_EQ(f.cbprojeto.Text(), QStringLiteral("VK-1000"));
        f.cok.UserClick();
    });
    t.script.msgbox.Answer(ui::vbYes);
    EXPECT_TRUE(t->fvek().mexportar.UserClick());
    return Status();
}

// Like ExportProject, but for a plan of networks. An answer is queued for the message box only if
// save holds one; a caller whose run asks something must pass it or queue the answer itself.
QString RoundTrip::ExportNetworks(const QString& file, const QString& client, std::optional<ui::MsgBoxResult> save)
{
    if (!t->sap.gConnected)
        t.QueueLogon([&](sapgui::LogonData& logon) { logon.client = client; });
    t.script.dialogs.Choose(file);
    t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"), [](fexportnet& f) { f.cok.UserClick(); });
    if (save)
        t.script.msgbox.Answer(*save);
    EXPECT_TRUE(t->fvek().mexportarnetwork.UserClick());
    return Status();
}

// Returns the first task of that name in plan order, so a name used twice reaches only the first.
// Empty rows of the plan are null entries and are skipped. A reference cannot stand for "not
// found", so a missing name is recorded as a test failure and then thrown, which ends the test.
msp::Task& Named(msp::Project& plan, const QString& name)
{
    for (const auto& t : plan.Tasks())
        if (t && t->Name() == name)
            return *t;
    ADD_FAILURE() << "no task " << name.toStdString();
    throw std::runtime_error("no task");
}

// Logs on through a new control instead of the application's own, so that reading SAP back neither
// needs nor disturbs the connection under test. The caller holds the control for as long as it
// makes calls on it.
std::shared_ptr<sapgui::BapiControl> LogonTo(testsupport::SapFixture& sap, const QString& client)
{
    auto bapi = sap.frontEnd.CreateBapiControl();
    sapgui::LogonData logon = sap.DemoLogon();
    logon.client = client;
    testsupport::SapFixture::Fill(bapi->Connection(), logon);
    EXPECT_TRUE(bapi->Connection().Logon(0, true));
    return bapi;
}

namespace
{

// Reads the given networks with one Getinfo call. The tables in n start out null and are filled by
// the call as its export parameters; the components are received too, but are not handed on.
NetworkTables NetworkGetinfo(sapgui::BapiControl& bapi, const QStringList& numbers)
{
    using sapgui::Arg;
    auto object = bapi.GetSAPObject(QStringLiteral("Network"));
    sapgui::TablePtr list = bapi.DimAsTable(object, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    for (const QString& network : numbers)
        list->SetValue(list->AppendRow(), QStringLiteral("NETWORK"), network);
    NetworkTables n;
    sapgui::TablePtr components;
    object->Call(QStringLiteral("Getinfo"),
                 {Arg(QStringLiteral("INetworkList"), list), Arg(QStringLiteral("ENetwork"), n.networks),
                  Arg(QStringLiteral("EActivity"), n.activities), Arg(QStringLiteral("EActivityElement"), n.elements),
                  Arg(QStringLiteral("EActivityMilestone"), n.milestones),
                  Arg(QStringLiteral("ERelation"), n.relations), Arg(QStringLiteral("EComponent"), components)});
    return n;
}

} // namespace

// Works in two steps: the WBS call returns the activities of VK-1000, and their network numbers
// then go into the network call. A network without activities is therefore not among the result.
NetworkTables RoundTrip::ProjectNetworks(const QString& client)
{
    auto bapi = LogonTo(*t.sap, client);
    using sapgui::Arg;
    sapgui::StructurePtr definition;
    sapgui::TablePtr elements, hierarchy, milestones, activities;
    bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"))
        ->Call(
            QStringLiteral("Getinfo"),
            {Arg(QStringLiteral("ProjectDefinition"), QStringLiteral("VK-1000")),
             Arg(QStringLiteral("WithActivities"), "x"), Arg(QStringLiteral("EProjectDefinition"), definition),
             Arg(QStringLiteral("EWbsElementTable"), elements), Arg(QStringLiteral("EWbsHierarchieTable"), hierarchy),
             Arg(QStringLiteral("EWbsMilestoneTable"), milestones), Arg(QStringLiteral("EActivityTable"), activities)});
    // The activity table repeats the network for each of its activities, so the numbers are
    // reduced to one each, in the order they first appear: N1, N1, N2 gives N1, N2.
    QStringList numbers;
    for (const QString& n : coretest::TableColumn(activities, QStringLiteral("NETWORK")))
        if (!numbers.contains(n))
            numbers << n;
    return NetworkGetinfo(*bapi, numbers);
}

NetworkTables RoundTrip::Networks(const QString& client, const QStringList& numbers)
{
    auto bapi = LogonTo(*t.sap, client);
    return NetworkGetinfo(*bapi, numbers);
}

// Lists the networks of a client by a range that includes (I) everything between (BT) its two
// ends.
QStringList RoundTrip::NetworkNumbers(const QString& client)
{
    auto bapi = LogonTo(*t.sap, client);
    auto object = bapi->GetSAPObject(QStringLiteral("Network"));
    sapgui::TablePtr range = bapi->DimAsTable(object, QStringLiteral("Getlist"), QStringLiteral("NetworkRange"));
    range->AppendRow();
    range->SetValue(1, QStringLiteral("SIGN"), QStringLiteral("I"));
    range->SetValue(1, QStringLiteral("OPTION"), QStringLiteral("BT"));
    // The range runs from a single zero to twelve times Z, so that it takes in numbers given by
    // SAP, such as 000004000010, as well as keys that start with letters, such as VEK000000001.
    range->SetValue(1, QStringLiteral("LOW"), QStringLiteral("0"));
    range->SetValue(1, QStringLiteral("HIGH"), QStringLiteral("ZZZZZZZZZZZZ"));
    sapgui::TablePtr list;
    object->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("NetworkRange"), range),
                                             sapgui::Arg(QStringLiteral("NetworkList"), list)});
    return coretest::TableColumn(list, QStringLiteral("NETWORK"));
}

// Opens the file in an application object of its own, hands the plan to edit, then saves and
// closes it. The plan reference is good only inside edit. The file is written even when edit
// changes nothing.
void RoundTrip::EditPlan(const QString& file, const std::function<void(msp::Project&)>& edit)
{
    auto msp = t->msproject.CreateObject();
    msp::Project& plan = msp->FileOpen(file);
    edit(plan);
    msp->FileSave();
    msp->FileClose();
}

// Gives one line per activity task, with its name and dates joined by "|"; summary tasks,
// milestones and empty rows are left out. It reads through EditPlan, so the file is saved again on
// the way.
QStringList RoundTrip::PlanSchedule(const QString& file)
{
    const auto date = [](msp::PlanDate d) {
        // A date that is not set becomes 00000000, the way SAP writes an empty date; a set one
        // comes in ISO form, such as 2026-01-05.
        return d.IsNA() ? QStringLiteral("00000000") : d.Date().toString(Qt::ISODate);
    };
    QStringList schedule;
    EditPlan(file, [&](msp::Project& plan) {
        for (const auto& t : plan.Tasks())
            if (t && !t->Summary() && !t->Milestone())
                schedule << QStringList{t->Name(),
                                        date(t->EarlyStart()),
                                        date(t->EarlyFinish()),
                                        date(t->LateStart()),
                                        date(t->LateFinish()),
                                        date(t->BaselineStart()),
                                        date(t->BaselineFinish()),
                                        date(t->BaselineStart()),
                                        date(t->BaselineFinish())}
                                .join(QLatin1Char('|'));
    });
    return schedule;
}

QString RoundTrip::Status()
{
    return exporttest::Status(t.app);
}

// Returns the lines of the last run in the processing log that start with four digits and a blank.
// The log is added to by each run, so the part before the last header has to be cut off. A log
// that cannot be opened gives an empty list.
QStringList RoundTrip::LastReport()
{
    QFile file(ErrorLogPath(t.app));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // Every run's header starts with the same product line.
    QString product;
    // The first line that is not empty is taken as the product line. Its last occurrence, compared
    // as a whole line, marks where the last run begins: with headers at 0 and 40, the lines from
    // 40 on are kept.
    for (const QString& line : lines)
        if (product.isEmpty())
            product = line;
    return lines.mid(lines.lastIndexOf(product)).filter(QRegularExpression(QStringLiteral("^\\d{4} ")));
}

namespace
{

QString Cell(const sapgui::TablePtr& t, int row, const char* field)
{
    return t->Value(row, QString::fromLatin1(field)).toString();
}

// Maps each row's key to its row number, the basis for pairing the rows of two tables. A null
// table gives an empty map, so callers may pass a table that was never filled. The map is sorted,
// so differences come out in key order and not in row order.
QMap<QString, int> ByKey(const sapgui::TablePtr& t, const KeyOf& key)
{
    QMap<QString, int> rows;
    // Table rows count from 1, so the last row is RowCount itself.
    for (int r = 1; t && r <= t->RowCount(); ++r) {
        QString k = key(t, r);
        // Rows with the same key are numbered in row order: three rows of key 0010 become 0010,
        // 0010#2 and 0010#3. None is lost, and the second of one table is paired with the second
        // of the other.
        for (int n = 2; rows.contains(k); ++n)
            k = key(t, r) + QStringLiteral("#") + QString::number(n);
        rows.insert(k, r);
    }
    return rows;
}

// Calls f(id, key, a, b) for every differing field of paired rows ("TABLE.FIELD", the row's key, the two
// values) and f(id, key, {}, {}) for a row of one side only ("TABLE: missing" / "TABLE: extra").
void EachDifference(const char* name, const sapgui::TablePtr& a, const sapgui::TablePtr& b, const KeyOf& keyA,
                    const KeyOf& keyB,
                    const std::function<void(const QString&, const QString&, const QString&, const QString&)>& f)
{
    const QString table = QString::fromLatin1(name);
    // Either table may be null: its map is then empty, and the loops below do not touch a table
    // without rows.
    const QMap<QString, int> rowsA = ByKey(a, keyA), rowsB = ByKey(b, keyB);
    for (auto it = rowsA.begin(); it != rowsA.end(); ++it) {
        if (!rowsB.contains(it.key())) {
            f(table + QStringLiteral(": missing"), it.key(), {}, {});
            continue;
        }
        const int rb = rowsB.value(it.key());
        // The fields come from the layout of a, so a field that only b has is not compared, and b
        // must know the fields of a.
        const sapgui::Layout& layout = a->layout();
        for (int field = 0; field < layout.size(); ++field) {
            const QString name = layout.field(field).name;
            const QString va = a->Value(it.value(), name).toString(), vb = b->Value(rb, name).toString();
            if (va != vb)
                f(table + QLatin1Char('.') + name, it.key(), va, vb);
        }
    }
    // The first loop has dealt with the paired rows; this one adds only those that b holds alone.
    for (auto it = rowsB.begin(); it != rowsB.end(); ++it)
        if (!rowsA.contains(it.key()))
            f(table + QStringLiteral(": extra"), it.key(), {}, {});
}

} // namespace

// Collects one example per differing field: the first row in key order stays and later ones are
// dropped, so a WORK_CNTR that differs in 30 activities makes one entry. Missing and extra rows
// each get an entry, as their key is part of the entry's name. The map is not cleared, so calls
// for several tables can add to it.
void Compare(const char* name, const sapgui::TablePtr& a, const sapgui::TablePtr& b, const KeyOf& keyA,
             const KeyOf& keyB, QMap<QString, QString>& out)
{
    EachDifference(name, a, b, keyA, keyB,
                   [&](const QString& id, const QString& key, const QString& va, const QString& vb) {
                       // A colon marks the name of a one-sided row ("ACTIVITY: extra"); a field's
                       // name is joined with a point ("ACTIVITY.WORK_CNTR"). Table and field names
                       // must therefore hold no colon.
                       if (id.contains(QLatin1Char(':')))
                           out.insert(id + QLatin1Char(' ') + key, {});
                       else if (!out.contains(id))
                           out.insert(id, key + QStringLiteral(": ") + va + QStringLiteral(" -> ") + vb);
                   });
}

QStringList RowDifferences(const NetworkTables& source, const NetworkTables& target)
{
    // The export makes its own networks, so each target activity is paired with the source activity of
    // the same number and description (its first words: the import cleans names), and every network key
    // is compared as the source network of its activity.
    const auto activityKey = [](const sapgui::TablePtr& t, int r) {
        // The number and the first eight characters, such as "0010|Lista de". If two source
        // activities share this key, the one read last decides the source network.
        return Cell(t, r, "ACTIVITY") + QLatin1Char('|') + Cell(t, r, "DESCRIPTION").left(8);
    };
    QMap<QString, QString> sourceNetwork; // activity key -> source network
    for (int r = 1; r <= source.activities->RowCount(); ++r)
        sourceNetwork.insert(activityKey(source.activities, r), Cell(source.activities, r, "NETWORK"));
    QMap<QString, QString> pairOf; // target network|activity -> source network; target network -> source
    for (int r = 1; r <= target.activities->RowCount(); ++r) {
        const QString network = Cell(target.activities, r, "NETWORK");
        // An activity without a partner in the source gets an empty text here, so its rows end up
        // under an empty network and show as extra.
        const QString paired = sourceNetwork.value(activityKey(target.activities, r));
        pairOf.insert(network + QLatin1Char('|') + Cell(target.activities, r, "ACTIVITY"), paired);
        // For the network as a whole, the first of its activities read decides the source network.
        if (!pairOf.contains(network))
            pairOf.insert(network, paired);
    }
    auto src = [](const char* field) {
        return [f = QString::fromLatin1(field)](const sapgui::TablePtr& t, int r) { return t->Value(r, f).toString(); };
    };
    // A network key of the target as its source network, through the activity field beside it.
    auto dst = [&](const char* field, const char* activity) {
        // The field names are copied into the returned function, but pairOf is held by reference,
        // so these key functions must not outlive this call.
        return [f = QString::fromLatin1(field), a = QString::fromLatin1(activity), &pairOf](const sapgui::TablePtr& t,
                                                                                            int r) {
            const QString v = t->Value(r, f).toString();
            // With no activity field the network is looked up alone ("000004000010"), otherwise
            // together with its activity ("000004000010|0010"). A key that is not in the map keeps
            // its own value.
            const QString key = a.isEmpty() ? v : v + QLatin1Char('|') + t->Value(r, a).toString();
            return pairOf.value(key, v);
        };
    };
    auto keyed = [](std::vector<KeyOf> parts) {
        return [parts](const sapgui::TablePtr& t, int r) {
            QStringList k;
            for (const auto& p : parts)
                k << p(t, r);
            return k.join(QLatin1Char('/'));
        };
    };
    QStringList out;
    // Unlike Compare, this lists every differing field of every paired row.
    const auto compare = [&out](const char* name, const sapgui::TablePtr& a, const sapgui::TablePtr& b,
                                const KeyOf& keyA, const KeyOf& keyB) {
        EachDifference(name, a, b, keyA, keyB,
                       [&out](const QString& id, const QString& key, const QString& va, const QString& vb) {
                           out << (id.contains(QLatin1Char(':')) ? id + QLatin1Char(' ') + key
                                                                 : id + QLatin1Char(' ') + key + QStringLiteral(": ") +
                                                                       va + QStringLiteral(" -> ") + vb);
                       });
    };
    // Only the keys are translated; the fields are compared as they stand. A network that SAP gave
    // another number is thus paired with its source and still listed with NETWORK.NETWORK as a
    // difference.
    compare("NETWORK", source.networks, target.networks, src("NETWORK"), dst("NETWORK", ""));
    compare("ACTIVITY", source.activities, target.activities, keyed({src("NETWORK"), src("ACTIVITY")}),
            keyed({dst("NETWORK", "ACTIVITY"), src("ACTIVITY")}));
    compare("ELEMENT", source.elements, target.elements, keyed({src("NETWORK"), src("ACTIVITY"), src("WORK_CNTR")}),
            keyed({dst("NETWORK", "ACTIVITY"), src("ACTIVITY"), src("WORK_CNTR")}));
    compare("MILESTONE", source.milestones, target.milestones, keyed({src("NETWORK"), src("ACTIVITY")}),
            keyed({dst("NETWORK", "ACTIVITY"), src("ACTIVITY")}));
    // A relation may join two networks, so each end is translated through the activity beside it.
    // Type and both ends together make the key, which keeps an SS and an FS relation between the
    // same activities apart.
    compare(
        "RELATION", source.relations, target.relations,
        keyed({src("RELATION_TYPE"), src("NETWORK_PREDECESSOR"), src("ACTIVITY_PREDECESSOR"), src("NETWORK_SUCCESSOR"),
               src("ACTIVITY_SUCCESSOR")}),
        keyed({src("RELATION_TYPE"), dst("NETWORK_PREDECESSOR", "ACTIVITY_PREDECESSOR"), src("ACTIVITY_PREDECESSOR"),
               dst("NETWORK_SUCCESSOR", "ACTIVITY_SUCCESSOR"), src("ACTIVITY_SUCCESSOR")}));
    return out;
}

namespace
{

// Names the fields that hold dates from scheduling. One longer duration moves the dates of many
// other rows, which would bury the edit itself, so TableChanges passes over them in rows found on
// both sides.
bool ScheduleField(const QString& field)
{
    static const QStringList dates = {
        "EARLY_START_DATE",           "EARLY_FINISH_DATE",     "LATEST_START_DATE", "LATEST_FINISH_DATE",
        "SCHED_MILESTONE_DATE_BASIC", "OFFSET_MILESTONE_DATE", "START_DATE",        "FINISH_DATE"};
    return dates.contains(field);
}

// Maps each network number to its WBS element, or to the number itself if it has none, so that
// keys can name a place in the project instead of a number that SAP gave.
QMap<QString, QString> NetworkElements(const NetworkTables& t)
{
    QMap<QString, QString> wbs;
    for (int r = 1; t.networks && r <= t.networks->RowCount(); ++r)
        wbs.insert(Cell(t.networks, r, "NETWORK"), Cell(t.networks, r, "WBS_ELEMENT").isEmpty()
                                                       ? Cell(t.networks, r, "NETWORK")
                                                       : Cell(t.networks, r, "WBS_ELEMENT"));
    return wbs;
}

// Writes three kinds of lines: "- " for a row that is gone, "+ " for a new row with its filled
// fields, and the table, key and field with both values for a change, as in "ACTIVITY Lista de
// cabos DURATION_NORMAL: 6 -> 9".
void TableChanges(const char* name, const sapgui::TablePtr& before, const sapgui::TablePtr& after, const KeyOf& key,
                  QStringList& out)
{
    const QString table = QString::fromLatin1(name);
    const QMap<QString, int> a = ByKey(before, key), b = ByKey(after, key);
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!b.contains(it.key())) {
            out << QStringLiteral("- ") + table + QLatin1Char(' ') + it.key();
            continue;
        }
        const sapgui::Layout& layout = before->layout();
        for (int f = 0; f < layout.size(); ++f) {
            const QString field = layout.field(f).name;
            const QString va = before->Value(it.value(), field).toString();
            const QString vb = after->Value(b.value(it.key()), field).toString();
            if (va != vb && !ScheduleField(field))
                out << table + QLatin1Char(' ') + it.key() + QLatin1Char(' ') + field + QStringLiteral(": ") + va +
                           QStringLiteral(" -> ") + vb;
        }
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (a.contains(it.key()))
            continue;
        QStringList fields;
        const sapgui::Layout& layout = after->layout();
        for (int f = 0; f < layout.size(); ++f) {
            const QString field = layout.field(f).name;
            const QString value = after->Value(it.value(), field).toString();
            // Network numbers are left out of a new row because SAP gives them, and initial values
            // because they say nothing. Only these exact texts count as initial: a field of
            // another length, such as PERCENT_OF_SUC_PR=000, is still listed. Schedule dates are
            // kept here, as a new row has no earlier ones to compare with.
            if (!field.startsWith(QLatin1String("NETWORK")) && !value.isEmpty() && value != QLatin1String("0") &&
                value != QLatin1String("00000000"))
                fields << field + QLatin1Char('=') + value;
        }
        out << QStringLiteral("+ ") + table + QLatin1Char(' ') + it.key() + QStringLiteral(": ") +
                   fields.join(QStringLiteral("; "));
    }
}

} // namespace

// Compares two states of the same client, for instance before and after an export, and returns the
// changes table by table.
QStringList FieldChanges(const NetworkTables& before, const NetworkTables& after)
{
    QMap<QString, QString> wbs = NetworkElements(before);
    // Both states are needed in the map: a removed row may name a network only the first state
    // has, a new row one that only the second has. For a number in both, the later element
    // replaces the earlier.
    wbs.insert(NetworkElements(after));
    auto field = [](const char* f) {
        return [f = QString::fromLatin1(f)](const sapgui::TablePtr& t, int r) { return t->Value(r, f).toString(); };
    };
    // Gives a key such as "SS VK-1000-02-01/0030 -> VK-1000-02-01/0040".
    auto relation = [&wbs](const sapgui::TablePtr& t, int r) {
        return Cell(t, r, "RELATION_TYPE") + QLatin1Char(' ') + wbs.value(Cell(t, r, "NETWORK_PREDECESSOR")) +
               QLatin1Char('/') + Cell(t, r, "ACTIVITY_PREDECESSOR") + QStringLiteral(" -> ") +
               wbs.value(Cell(t, r, "NETWORK_SUCCESSOR")) + QLatin1Char('/') + Cell(t, r, "ACTIVITY_SUCCESSOR");
    };
    auto element = [&wbs](const sapgui::TablePtr& t, int r) {
        return wbs.value(Cell(t, r, "NETWORK")) + QLatin1Char('/') + Cell(t, r, "ACTIVITY") + QLatin1Char('/') +
               Cell(t, r, "ELEMENT");
    };
    QStringList out;
    TableChanges("NETWORK", before.networks, after.networks, field("WBS_ELEMENT"), out);
    // Activities are keyed by description, so a renamed one shows as a row gone and a row added,
    // not as a changed field. The same holds for milestones below. Equal descriptions are told
    // apart by row order alone.
    TableChanges("ACTIVITY", before.activities, after.activities, field("DESCRIPTION"), out);
    TableChanges("ELEMENT", before.elements, after.elements, element, out);
    TableChanges("MILESTONE", before.milestones, after.milestones, field("DESCRIPTION"), out);
    TableChanges("RELATION", before.relations, after.relations, relation, out);
    return out;
}

} // namespace exporttest
