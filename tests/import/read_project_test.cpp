// SPDX-License-Identifier: MIT
// The readers of a project against the demo project of a fresh simulated system.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "import/fexpimp.h"
#include "import/read_project.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using coretest::TestApp;

// Runs the project readers against the simulated SAP system and checks what they leave in the
// application's memory tables, the network list, the status bar and the recorded calls. The
// readers share state, so their order matters: settings.Project names the project, the definition
// is read first, then the WBS, then the networks, and ReadComponents works from the network list
// that ReadProjectNetworks filled. The helpers in the middle look up single rows by key fields, so
// tests can compare a few telling rows and still check the full row counts. The last test goes
// through the Import command instead and breaks the connection before any reader runs.
TEST(ReadProject, ReadsTheDemoProjectIntoMemory)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->settings.Project = QStringLiteral("VK-1000");
    ASSERT_EQ(ReadProjectDefinition(t.app), 1);
    EXPECT_FALSE(t->settings.ProjDesc.isEmpty());
    EXPECT_EQ(t->tables.gTimeUnitIso, t->tables.gEProjectDefinition->Value(QStringLiteral("TIME_UNIT_ISO")).toString());
    EXPECT_GT(ReadWbs(t.app), 0);
    // The text stays in the panel after the reader returns. It ends with the description, which is
    // there only because ReadProjectDefinition ran before ReadWbs.
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(),
              QStringLiteral("Lendo informações WBS do projeto VK-1000 - ") + t->settings.ProjDesc);
    const int16_t networks = ReadProjectNetworks(t.app);
    EXPECT_GT(networks, 0);
    // The returned number is the length of the network list, here one row per network of the
    // project.
    EXPECT_EQ(t->maintain.gINetworkList->RowCount(), networks);
    EXPECT_GT(t->tables.gEActivityTable->RowCount(), 0);
    EXPECT_GT(t->tables.gERelation->RowCount(), 0);
    EXPECT_GE(ReadComponents(t.app), 0);
}

TEST(ReadProject, AProjectSapDoesNotHoldReadsEmpty)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->settings.Project = QStringLiteral("NO-SUCH");
    // A leftover description, so the empty one checked below proves that the reader cleared it.
    t->settings.ProjDesc = QStringLiteral("typed");
    // The result is 1 for an unknown project too: it tells that the call went through, not that
    // the project exists. Callers see the difference in the empty fields and in the zero counts of
    // the next readers.
    ASSERT_EQ(ReadProjectDefinition(t.app), 1);
    EXPECT_TRUE(t->settings.ProjDesc.isEmpty());
    EXPECT_TRUE(t->tables.gTimeUnitIso.isEmpty());
    EXPECT_EQ(ReadWbs(t.app), 0);
    EXPECT_EQ(ReadProjectNetworks(t.app), 0);
}

namespace
{

using Fields = std::vector<std::pair<const char*, QString>>;

// One row of a memory table, found by its key fields, with the values it must hold.
struct ExpectedRow {
    // Needs just enough fields to single out the row meant, because FindRow stops at the first
    // match.
    Fields key;
    // Only these fields are compared; others in the row are not looked at.
    Fields values;
};

struct ExpectedTable {
    const char* name;
    // A pointer to the member, not the table itself, so the table is fetched from ProjectTables at
    // the time of the check, after the readers have run.
    sapgui::TablePtr ProjectTables::*table;
    // The size of the whole table, while expected holds only a few of its rows.
    int rows;
    std::vector<ExpectedRow> expected;
};

// Values are compared as text, so dates, numbers and flags can all be written as strings, such as
// "2026-01-05", "0.5" or "X".
QString Text(const sapgui::TablePtr& table, int row, const char* field)
{
    return table->Value(row, QString::fromLatin1(field)).toString();
}

// Rows count from 1, which leaves 0 free to mean that no row matches. An empty key would match the
// first row.
int FindRow(const sapgui::TablePtr& table, const Fields& key)
{
    for (int row = 1; row <= table->RowCount(); ++row)
        if (std::all_of(key.begin(), key.end(), [&](const auto& k) { return Text(table, row, k.first) == k.second; }))
            return row;
    return 0;
}

// Returns void because the fatal assertions need it. A failure ends only this function and the
// calling test goes on, so callers still check what they use.
void ReadAll(TestApp& t)
{
    t->settings.Project = QStringLiteral("VK-1000");
    ASSERT_EQ(ReadProjectDefinition(t.app), 1);
    ASSERT_EQ(ReadWbs(t.app), 8);
    ASSERT_EQ(ReadProjectNetworks(t.app), 3);
    ASSERT_EQ(ReadComponents(t.app), 4);
}

} // namespace

// Written from the demo seed by hand: what the project definition, its WBS and its three networks must
// look like in memory after the readers (texts with ";", quotes and accents, hours, weeks, months,
// negative and percent lags, constraints, user fields, milestone offsets).
TEST(ReadProject, DemoProjectFillsEveryMemoryTable)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    ReadAll(t);
    const ProjectTables& m = t->tables;

    const Fields definition = {{"PROJECT_DEFINITION", "VK-1000"},
                               {"DESCRIPTION", "Ampliação da planta São Paulo"},
                               {"RESPONSIBLE_NO", "00100000"},
                               {"COMP_CODE", "1000"},
                               {"START", "2026-01-05"},
                               {"FINISH", "2026-12-18"},
                               {"CALENDAR", "01"},
                               {"TIME_UNIT_ISO", "DAY"}};
    // The definition is a single structure, so Value takes a field name and no row.
    for (const auto& [field, value] : definition)
        EXPECT_EQ(m.gEProjectDefinition->Value(QString::fromLatin1(field)).toString(), value) << field;
    EXPECT_EQ(t->settings.ProjDesc, QStringLiteral("Ampliação da planta São Paulo"));
    EXPECT_EQ(m.gTimeUnitIso, QStringLiteral("DAY"));

    // In the hierarchy rows an empty link means no neighbour on that side: VK-1000-02-02 has its
    // parent in UP and VK-1000-02-01 in LEFT, but no child and nothing to its right. The relation
    // rows name the successor in the key where the predecessor alone may not single out the row,
    // and cover a lag in hours, one in months, a percentage and the negative lag -1.5.
    const ExpectedTable tables[] = {
        {"EWbsElementTable",
         &ProjectTables::gEWbsElementTable,
         8,
         {{{{"WBS_ELEMENT", "VK-1000"}}, {{"DESCRIPTION", "Ampliação da planta São Paulo"}, {"PROJ_TYPE", "01"}}},
          {{{"WBS_ELEMENT", "VK-1000-01-01"}},
           {{"DESCRIPTION", "Engenharia mecânica"},
            {"USER_FIELD_KEY", "ZUF1"},
            {"USER_FIELD_CHAR20_1", "Mecânica"},
            {"USER_FIELD_FLAG1", "X"},
            {"WBS_ACCOUNT_ASSIGNMENT_ELEMENT", "X"}}},
          {{{"WBS_ELEMENT", "VK-1000-03"}}, {{"DESCRIPTION", "Comissionamento"}, {"WBS_BILLING_ELEMENT", "X"}}}}},
        {"EWbsHierarchieTable",
         &ProjectTables::gEWbsHierarchieTable,
         8,
         {{{{"WBS_ELEMENT", "VK-1000-01"}},
           {{"UP", "VK-1000"}, {"DOWN", "VK-1000-01-01"}, {"LEFT", ""}, {"RIGHT", "VK-1000-02"}}},
          {{{"WBS_ELEMENT", "VK-1000-02-02"}},
           {{"UP", "VK-1000-02"}, {"DOWN", ""}, {"LEFT", "VK-1000-02-01"}, {"RIGHT", ""}}}}},
        {"EWbsMilestoneTable",
         &ProjectTables::gEWbsMilestoneTable,
         3,
         {{{{"WBS_ELEMENT", "VK-1000-01"}},
           {{"DESCRIPTION", "Engenharia aprovada"},
            {"SCHED_MILESTONE_DATE_BASIC", "2026-05-29"},
            {"PERCENTAGE_OF_COMPLETION", "30"}}},
          {{{"WBS_ELEMENT", "VK-1000-02"}},
           {{"DESCRIPTION", "Mecânica concluída"},
            {"OFFSET_START_END_INDICATOR", "X"},
            {"OFFSET_MILESTONE_DATE", "-2"}}},
          {{{"WBS_ELEMENT", "VK-1000-03"}},
           {{"FIXED_MILESTONE_DATE_BASIC", "2026-12-18"}, {"PERCENTAGE_OF_COMPLETION", "100"}}}}},
        {"ENetwork",
         &ProjectTables::gENetwork,
         3,
         {{{{"NETWORK", "000004000001"}},
           {{"NETWORK_TYPE", "ZPS1"}, {"SHORT_TEXT", "Engenharia do projeto"}, {"WBS_ELEMENT", "VK-1000-01"}}},
          {{{"NETWORK", "VK1000-MONT"}},
           {{"NETWORK_TYPE", "ZPS2"}, {"SHORT_TEXT", "Construção e montagem"}, {"MRP_CONTROLLER", "EP1"}}}}},
        {"EActivityTable",
         &ProjectTables::gEActivityTable,
         33,
         {{{{"NETWORK", "000004000001"}, {"ACTIVITY", "0010"}},
           {{"DESCRIPTION", "Memorial descritivo"},
            {"WORK_CNTR", "ENG-MEC"},
            {"WBS_ELEMENT", "VK-1000-01-01"},
            {"DURATION_NORMAL", "8"},
            {"DURATION_NORMAL_UNIT_ISO", "DAY"},
            {"USER_FIELD_CHAR20_1", "Área 100"}}},
          {{{"NETWORK", "000004000001"}, {"ACTIVITY", "0040"}},
           {{"CONSTRAINT_TYPE_START", "2"}, {"CONSTRAINT_START_DATE", "2026-01-14"}}},
          {{{"NETWORK", "000004000001"}, {"ACTIVITY", "0060"}}, {{"DESCRIPTION", "Isométricos; linhas de 6\" e 8\""}}},
          {{{"NETWORK", "001000000100"}, {"ACTIVITY", "0010"}},
           {{"DESCRIPTION", "Subestação; ligação"}, {"WBS_ELEMENT", "VK-1000-03"}}},
          {{{"NETWORK", "VK1000-MONT"}, {"ACTIVITY", "0090"}},
           {{"DURATION_NORMAL", "72"}, {"DURATION_NORMAL_UNIT_ISO", "HUR"}, {"NUMBER_OF_CAPACITIES", "2"}}},
          {{{"NETWORK", "VK1000-MONT"}, {"ACTIVITY", "0140"}},
           {{"DURATION_NORMAL", "2"}, {"DURATION_NORMAL_UNIT_ISO", "WEE"}}}}},
        {"EActivityElement",
         &ProjectTables::gEActivityElement,
         4,
         {{{{"NETWORK", "000004000001"}, {"ACTIVITY", "0010"}, {"ELEMENT", "R002"}},
           {{"DESCRIPTION", "Apoio elétrico"}, {"WORK_CNTR", "ENG-ELE"}, {"NUMBER_OF_CAPACITIES", "0.5"}}},
          {{{"NETWORK", "VK1000-MONT"}, {"ACTIVITY", "0060"}, {"ELEMENT", "R001"}},
           {{"DESCRIPTION", "Soldadores de tubulação"}, {"WORK_CNTR", "SOLDA"}}}}},
        {"EActivityMilestone",
         &ProjectTables::gEActivityMilestone,
         4,
         {{{{"NETWORK", "001000000100"}, {"ACTIVITY", "0030"}},
           {{"DESCRIPTION", "Utilidades \"prontas\""}, {"SCHED_MILESTONE_DATE_BASIC", "2026-06-25"}}},
          {{{"NETWORK", "VK1000-MONT"}, {"ACTIVITY", "0100"}},
           {{"DESCRIPTION", "Testes concluídos"},
            {"OFFSET_START_END_INDICATOR", "X"},
            {"OFFSET_MILESTONE_DATE", "1"},
            {"PERCENTAGE_OF_COMPLETION", "80"}}}}},
        {"ERelation",
         &ProjectTables::gERelation,
         37,
         {{{{"NETWORK_PREDECESSOR", "000004000001"}, {"ACTIVITY_PREDECESSOR", "0080"}, {"ACTIVITY_SUCCESSOR", "0150"}},
           {{"RELATION_TYPE", "FF"}, {"DURATION_RELATION", "8"}, {"DURATION_RELATION_UNIT_ISO", "HUR"}}},
          {{{"NETWORK_PREDECESSOR", "000004000001"}, {"ACTIVITY_PREDECESSOR", "0030"}, {"ACTIVITY_SUCCESSOR", "0110"}},
           {{"RELATION_TYPE", "SS"}, {"PERCENT_OF_SUC_PR", "050"}}},
          {{{"NETWORK_PREDECESSOR", "000004000001"}, {"ACTIVITY_PREDECESSOR", "0150"}},
           {{"NETWORK_SUCCESSOR", "VK1000-MONT"}, {"ACTIVITY_SUCCESSOR", "0010"}, {"DURATION_RELATION", "-1.5"}}},
          {{{"NETWORK_PREDECESSOR", "VK1000-MONT"}, {"ACTIVITY_PREDECESSOR", "0140"}},
           {{"RELATION_TYPE", "FS"}, {"DURATION_RELATION", "1"}, {"DURATION_RELATION_UNIT_ISO", "MON"}}},
          {{{"NETWORK_PREDECESSOR", "VK1000-MONT"},
            {"ACTIVITY_PREDECESSOR", "0130"},
            {"NETWORK_SUCCESSOR", "001000000100"}},
           {{"ACTIVITY_SUCCESSOR", "0010"}, {"RELATION_TYPE", "FS"}}}}},
        {"EComponent",
         &ProjectTables::gEComponent,
         4,
         {{{{"NETWORK", "VK1000-MONT"}, {"ACTIVITY", "0040"}, {"COMPONENT", "0010"}},
           {{"MATERIAL", "M-100234"}, {"MATL_DESC", "Perfil W 200x35"}, {"ENTRY_QUANTITY", "12"}}},
          {{{"NETWORK", "VK1000-MONT"}, {"ACTIVITY", "0060"}, {"COMPONENT", "0010"}},
           {{"MATL_DESC", "Tubo aço carbono 6\""}, {"ITEM_TEXT", "Linhas de processo"}}}}},
    };
    for (const ExpectedTable& e : tables) {
        const sapgui::TablePtr& table = m.*e.table;
        // A null table stops the test here, before RowCount is called on it.
        ASSERT_TRUE(table) << e.name;
        EXPECT_EQ(table->RowCount(), e.rows) << e.name;
        for (const ExpectedRow& row : e.expected) {
            const int found = FindRow(table, row.key);
            // Stops at a missing key, since 0 is not a row and the field comparisons would mean
            // nothing.
            ASSERT_GT(found, 0) << e.name << " " << row.key.front().second.toStdString();
            for (const auto& [field, value] : row.values)
                EXPECT_EQ(Text(table, found, field), value) << e.name << " " << field;
        }
    }
    // Elements each after their parent; activities and the network list in SAP's order of networks.
    EXPECT_EQ(coretest::TableColumn(m.gEWbsElementTable, QStringLiteral("WBS_ELEMENT")),
              QStringList({"VK-1000", "VK-1000-01", "VK-1000-01-01", "VK-1000-01-02", "VK-1000-02", "VK-1000-02-01",
                           "VK-1000-02-02", "VK-1000-03"}));
    EXPECT_EQ(coretest::TableColumn(t->maintain.gINetworkList, QStringLiteral("NETWORK")),
              QStringList({"000004000001", "001000000100", "VK1000-MONT"}));
    // Row 16 is network 001000000100, activity 0010, joined into one string. The fifteen rows
    // before it belong to 000004000001, which shows that activities stay grouped by network.
    EXPECT_EQ(Text(m.gEActivityTable, 16, "NETWORK") + Text(m.gEActivityTable, 16, "ACTIVITY"),
              QStringLiteral("0010000001000010"));
}

// The network list follows the runs of networks in SAP's activity order, compared exactly; empty networks at
// the start list nothing. SAP reads a network listed twice once.
TEST(ReadProject, NetworkListHasOneRowPerRunOfANetwork)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->settings.Project = QStringLiteral("VK-1000");
    ASSERT_EQ(ReadProjectDefinition(t.app), 1);
    const QString a = QStringLiteral("VK1000-MONT"), b = QStringLiteral("000004000001");
    // Each row is compared with the one before it only: a, a, b, b, a gives a, b, a, with the last
    // a listed again. Names differing only in case start a new run, and leading empty names add
    // nothing.
    const struct {
        QStringList activities;
        QStringList listed;
    } cases[] = {
        {{a, a, b, b, a}, {a, b, a}},
        {{"", "", a, a}, {a}},
        {{a, a.toLower(), a}, {a, a.toLower(), a}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // The list lives in the application and outlasts the loop pass, so it is emptied for the
        // column to hold just this case's rows.
        t->maintain.gINetworkList->Clear();
        // Takes the table from the same object, method and parameter names the activity reader
        // uses, so the rows have the fields a real reading would give.
        const sapgui::TablePtr activities = t->sap.gBapi->DimAsTable(t->maintain.gWbsObject, QStringLiteral("Getinfo"),
                                                                     QStringLiteral("EActivityTable"));
        for (const QString& network : c.activities)
            activities->SetValue(activities->AppendRow(), QStringLiteral("NETWORK"), network);
        // The result is the number of rows listed, not of different networks: 3 for a, a, b, b, a.
        EXPECT_EQ(ListActivityNetworks(t.app, activities), c.listed.size()) << c.activities.join(u',').toStdString();
        EXPECT_EQ(coretest::TableColumn(t->maintain.gINetworkList, QStringLiteral("NETWORK")), c.listed);
    }
    t->maintain.gINetworkList->Clear();
    // Fills the list by hand with the construction network a at both ends; ReadComponents takes
    // its networks from here, and counting a twice would give 8 instead of 4.
    for (const QString& network : {a, b, a})
        t->maintain.gINetworkList->SetValue(t->maintain.gINetworkList->AppendRow(), QStringLiteral("NETWORK"), network);
    EXPECT_EQ(ReadComponents(t.app), 4) << "the four components of the construction network, once";
}

// The parameter names reach SAP exactly as the readers spell them, INetworklist with its small l.
TEST(ReadProject, ReadersPassTheirParametersByTheirExactNames)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    // Switched on before ReadAll, because the checks need the names and values passed with each
    // call.
    t.sap->system->SetRecording(true);
    ReadAll(t);
    struct Call {
        const char* name;
        QStringList parameters;
    };
    // Five calls for four readers: ReadProjectNetworks makes two, first the activities, then the
    // details of the networks found in them. The order of the parameters is compared as well.
    const Call expected[] = {
        {"WorkBreakdownStruct.Getinfo", {"ProjectDefinition", "EProjectDefinition"}},
        {"WorkBreakdownStruct.Getinfo",
         {"ProjectDefinition", "EWbsElementTable", "EWbsHierarchieTable", "EWbsMilestoneTable", "WithMilestones"}},
        {"WorkBreakdownStruct.Getinfo", {"ProjectDefinition", "EActivityTable", "WithActivities"}},
        {"Network.Getinfo", {"INetworklist", "ERelation", "EActivityMilestone", "EActivityElement", "ENetwork"}},
        {"Network.Getinfo", {"INetworklist", "EComponent"}},
    };
    QList<sapsim::RecordedCall> calls;
    for (const sapsim::RecordedCall& call : t.sap->system->calls())
        if (call.name.endsWith(QStringLiteral("Getinfo")))
            calls << call;
    // Fatal, because the loop and the checks after it index calls by position.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(calls[i].name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(calls[i].passedNames, expected[i].parameters) << i;
        if (calls[i].name.startsWith(QStringLiteral("WorkBreakdownStruct"))) {
            // Values are looked up under names in capitals, while passedNames keeps the spelling
            // of the reader; only the latter can show a wrong letter case.
            EXPECT_EQ(calls[i].scalars.value(QStringLiteral("PROJECTDEFINITION")).toString(),
                      QStringLiteral("VK-1000"));
        }
    }
    // The flags are sent as a small "x", and the comparison is exact.
    EXPECT_EQ(calls[1].scalars.value(QStringLiteral("WITHMILESTONES")).toString(), QStringLiteral("x"));
    EXPECT_EQ(calls[2].scalars.value(QStringLiteral("WITHACTIVITIES")).toString(), QStringLiteral("x"));
    // Calls 3 and 4 come from different readers, yet both must carry the same three networks in
    // the same order.
    for (int i : {3, 4})
        EXPECT_EQ(
            coretest::TableColumn(calls[i].tables.value(QStringLiteral("INETWORKLIST")), QStringLiteral("NETWORK")),
            QStringList({"000004000001", "001000000100", "VK1000-MONT"}));
}

// The Import command whose SAP connection broke while the dialog was open: PrepareGetinfo's "Erro: "
// box, nothing read, no plan, the progress display stopped and the next command logs on again.
TEST(ReadProject, FailingPreparationStopsTheImportBeforeAnyReading)
{
    TestApp t(coretest::WithSapSystem());
    // Starts the application without a logon of its own; the one queued below is used by the
    // Import command.
    Main(t.app);
    t->settings.ChWbs = t->settings.ChNet = true;
    t.QueueLogon();
    t.sap->system->SetRecording(true);
    QString statusAtOk;
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [&t, &statusAtOk](fexpimp& f) {
        EXPECT_TRUE(f.cbprojeto.UserPick(0));
        // Cut after the pick, because filling the list needs the connection, and before OK, so the
        // first thing to meet the break is the preparation of the import.
        t.sap->system->CutConnections();
        // Remembered just before OK; any reader that ran would put its own text in this panel.
        statusAtOk = t->fvek().StatusBar1.Panels(1).Text();
        f.cok.UserClick();
    });
    t.script.msgbox.Answer(ui::vbOK);
    EXPECT_TRUE(t->fvek().mimportar.UserClick());
    // Exactly one box: no second message or offer to reconnect may follow the failed preparation.
    ASSERT_EQ(t.script.msgbox.prompts().size(), 1);
    EXPECT_TRUE(t.script.msgbox.prompts()[0].prompt.startsWith(QStringLiteral("Erro: ")));
    EXPECT_EQ(t.script.msgbox.prompts()[0].Icon(), ui::vbExclamation);
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), statusAtOk) << "no reader's text";
    // The dialog's own list call may be recorded, so only names ending in Getinfo, the calls the
    // readers make, are ruled out.
    for (const sapsim::RecordedCall& call : t.sap->system->calls())
        EXPECT_FALSE(call.name.endsWith(QStringLiteral("Getinfo"))) << call.name.toStdString();
    // Still null, so not even the first reader got as far as setting up its table.
    EXPECT_FALSE(t->tables.gEProjectDefinition);
    EXPECT_FALSE(t->startup.gMSProject) << "no plan was started";
    EXPECT_GT(t->progress.gProgress, 1.0f);
}
