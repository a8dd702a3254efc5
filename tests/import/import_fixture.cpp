// SPDX-License-Identifier: MIT
#include "tests/import/import_fixture.h"

#include "core/app.h"
#include "core/bapi_parameters.h"

namespace importtest
{

// Builds the world an import test runs in: a logged-on app with an empty plan open, and a small
// project in the app's tables. ImportApp has to be built first, since FixtureProject uses its
// connection to prepare the Maintain object and to shape the tables. FixtureProject then adds rows
// through Row and a few local helpers that set common values first and special ones after. The
// order of those calls is the row order, and the tests rely on it for their line numbers.
ImportApp::ImportApp() : t(coretest::WithSapSystem())
{
    // A fatal assertion cannot be used in a constructor, so a failed logon is recorded as a
    // failure and the setup goes on.
    EXPECT_TRUE(t.LogOn());
    t->settings.OptEN = true;
    t->startup.gMSProject = t->msproject.CreateObject();
    // The separator is asked from the Project object, so that object has to exist by now.
    t->startup.gListSep = t->startup.gMSProject->ListSeparator();
    // Opens a new plan, so the tests start without tasks from elsewhere.
    t->startup.gMSProject->FileNew(false);
}

int FixtureProject::Row(const sapgui::TablePtr& table, Cells cells)
{
    // The row is added first because SetValue needs its number. Fields that are not named in the
    // cells stay as AppendRow left them.
    const int r = table->AppendRow();
    for (const auto& [field, value] : cells)
        table->SetValue(r, QString::fromLatin1(field), value);
    return r;
}

FixtureProject::FixtureProject(coretest::TestApp& t) : t(t)
{
    App& app = t.app;
    // This has to succeed before the next lines, which use the Maintain object and dimension the
    // tables from its parameters.
    EXPECT_EQ(PrepareMaintain(app, app.sap.gConnected), 1);
    auto& bapi = *app.sap.gBapi;
    const auto& wbs = app.maintain.gWbsObject;
    const QString maintain = QStringLiteral("Maintain");
    ProjectTables& p = app.tables;
    // The structure and the tables below take their fields from the parameters of Maintain, which
    // is why values can be set by field name.
    p.gEProjectDefinition = bapi.DimAsStructure(wbs, maintain, QStringLiteral("IProjectDefinition"));
    for (const auto& [field, value] : Cells{{"PROJECT_DEFINITION", "FX"},
                                            {"DESCRIPTION", "Fixture"},
                                            {"CALENDAR", "01"},
                                            {"START", "20260105"},
                                            {"FINISH", "20261218"},
                                            {"COMP_CODE", "1000"},
                                            {"RESPONSIBLE_NO", "100"},
                                            {"APPLICANT_NO", "200"}})
        p.gEProjectDefinition->SetValue(QString::fromLatin1(field), value);
    p.gEWbsElementTable = bapi.DimAsTable(wbs, maintain, QStringLiteral("IWbsElementTable"));
    p.gEWbsHierarchieTable = bapi.DimAsTable(wbs, maintain, QStringLiteral("IWbsHierarchieTable"));
    p.gEWbsMilestoneTable = bapi.DimAsTable(wbs, maintain, QStringLiteral("IWbsMilestoneTable"));
    p.gENetwork = bapi.DimAsTable(wbs, maintain, QStringLiteral("INetwork"));
    p.gEActivityTable = bapi.DimAsTable(wbs, maintain, QStringLiteral("IActivity"));
    p.gEActivityElement = bapi.DimAsTable(wbs, maintain, QStringLiteral("IActivityElement"));
    p.gEActivityMilestone = bapi.DimAsTable(wbs, maintain, QStringLiteral("IActivityMilestone"));
    p.gERelation = bapi.DimAsTable(wbs, maintain, QStringLiteral("IRelation"));

    // Adds one row to the element table and one to the hierarchy table, so the two stay in the
    // same order. An empty up code marks the root.
    const auto element = [&](const char* code, const char* up, const char* text, Cells more = {}) {
        const int r = Row(p.gEWbsElementTable, {{"WBS_ELEMENT", QString::fromLatin1(code)},
                                                {"DESCRIPTION", QString::fromUtf8(text)},
                                                {"CALENDAR", "01"},
                                                {"WBS_BASIC_START_DATE", "20260105"},
                                                {"WBS_BASIC_DURATION", "20"},
                                                {"WBS_FORECAST_START_DATE", "20260112"}});
        // Set after the common values, so a field named in both ends with the special value.
        for (const auto& [field, value] : more)
            p.gEWbsElementTable->SetValue(r, QString::fromLatin1(field), value);
        Row(p.gEWbsHierarchieTable, {{"WBS_ELEMENT", QString::fromLatin1(code)}, {"UP", QString::fromLatin1(up)}});
    };
    // The comma and the semicolon in the name, and the semicolon in the short ID, have to survive
    // in a file whose fields are separated by semicolons.
    element("FX", "", "Fixture, main; phase",
            {{"PROJ_TYPE", "01"}, {"WBS_PLANNING_ELEMENT", "X"}, {"SHORT_ID", "F;X"}});
    // The quote in the name and the comma with quotes in the user field test the doubling of
    // quotes. This element also carries user fields of several kinds.
    element("FX-01", "FX", "Pipe 6\" line",
            {{"USER_FIELD_KEY", "ZUF1"},
             {"USER_FIELD_CHAR20_1", "Area, \"A\""},
             {"USER_FIELD_QUAN1", "2.5"},
             {"USER_FIELD_CURR1", "12.5"},
             {"USER_FIELD_CUKY1", "BRL"},
             {"USER_FIELD_DATE1", "20260301"},
             {"USER_FIELD_FLAG1", "X"},
             {"WBS_ACCOUNT_ASSIGNMENT_ELEMENT", "X"},
             {"JOINT_VENTURE", "CORP"}});
    // This call has to stay before the one for FX-02. The tests expect no line for an element that
    // precedes its parent, and moving it would change the numbers of the lines after it.
    element("FX-02-01", "FX-02", "Listed before its parent");
    element("FX-02", "FX", "Montagem – fundação");
    element("FX-02-02", "FX-02", "Deep element");

    // The basic date differs from the forecast and actual dates, so a test can tell which one a
    // column took: 1/5/2026 is the start, 1/7/2026 the others.
    Row(p.gEWbsMilestoneTable, {{"MILESTONE_NUMBER", "1"},
                                {"WBS_ELEMENT", "FX"},
                                {"DESCRIPTION", "Kick-off"},
                                {"SCHED_MILESTONE_DATE_BASIC", "20260105"},
                                {"SCHED_MILESTONE_DATE_FORECAST", "20260107"},
                                {"ACTUAL_DATE", "20260107"},
                                {"PERCENTAGE_OF_COMPLETION", "100"}});
    // Its element gets no line in the import, yet the milestone does. The fixed date gives it the
    // mark SF, where the first milestone has S.
    Row(p.gEWbsMilestoneTable, {{"MILESTONE_NUMBER", "2"},
                                {"WBS_ELEMENT", "FX-02-01"},
                                {"DESCRIPTION", "Orphan's milestone"},
                                {"SCHED_MILESTONE_DATE_BASIC", "20260601"},
                                {"FIXED_MILESTONE_DATE_BASIC", "20260601"}});

    const auto activity = [&](const char* network, const char* number, const char* wbsElement, const char* text,
                              Cells more) {
        // The common values are 40 hours of work over 5 days, which is 8 hours a day for one
        // capacity.
        const int r = Row(p.gEActivityTable, {{"NETWORK", QString::fromLatin1(network)},
                                              {"ACTIVITY", QString::fromLatin1(number)},
                                              {"WBS_ELEMENT", QString::fromLatin1(wbsElement)},
                                              {"DESCRIPTION", QString::fromUtf8(text)},
                                              {"FACTORY_CALENDAR", "01"},
                                              {"DURATION_NORMAL", "5"},
                                              {"DURATION_NORMAL_UNIT", "DAY"},
                                              {"EARLY_START_DATE", "20260105"},
                                              {"EARLY_START_DATE_FC", "20260105"},
                                              {"EARLY_FINISH_DATE_FC", "20260109"},
                                              {"WORK_ACTIVITY", "40"},
                                              {"CONTROL_KEY", "ZM01"},
                                              {"CURRENCY", "BRL"}});
        for (const auto& [field, value] : more)
            p.gEActivityTable->SetValue(r, QString::fromLatin1(field), value);
    };
    // Row 1, the activity most tests change. Two capacities turn 8 hours a day into 4 each, and 30
    // of 40 hours are 75 percent done. The start constraint has its date, so it takes effect.
    activity("N1", "0010", "FX-01", "Crane; lift",
             {{"WORK_CNTR", "CRANE"},
              {"NUMBER_OF_CAPACITIES", "2"},
              {"PLANT", "1000"},
              {"CONSTRAINT_TYPE_START", "2"},
              {"CONSTRAINT_START_DATE", "20260106"},
              {"WORK_ACTUAL", "30"},
              {"WORK_FORECAST", "40"},
              {"ACTUAL_START_DATE", "20260105"},
              {"PLANNED_COST", "1000"},
              {"ACTUAL_COST", "250.5"},
              {"USER_FIELD_FLAG2", "X"},
              {"USER_FIELD_CURR2", "3"},
              {"USER_FIELD_CHAR20_2", "Preço em €"}});
    // The duration is in hours, so no hours per day are worked out from it. The actual work of 1
    // hour disagrees with COMPLETE on purpose, to show which of them sets the progress.
    activity("N1", "0020", "FX-01", "Weld \"root\" pass",
             {{"DURATION_NORMAL", "8"},
              {"DURATION_NORMAL_UNIT", "H"},
              {"COMPLETE", "X"},
              {"ACTUAL_START_DATE", "20260105"},
              {"ACTUAL_FINISH_DATE", "20260106"},
              {"WORK_ACTUAL", "1"},
              {"WORK_FORECAST", "40"},
              {"WORK_CNTR", "WELD"},
              {"NUMBER_OF_CAPACITIES", "0.5"}});
    // There is no work center and no actual date, so the resource text is empty and the actual
    // start is NA.
    activity("N1", "0030", "FX-02-01", "Elétrica: dois meses",
             {{"DURATION_NORMAL", "2"}, {"DURATION_NORMAL_UNIT", "MON"}});
    // The finish constraint has a type but no date, which leaves the task without a constraint.
    // Calendar DC sets it apart from the other activities.
    activity("N2", "0010", "FX-02-02", "Finish fixed", {{"CONSTRAINT_TYPE_FINISH", "1"}, {"FACTORY_CALENDAR", "DC"}});
    // A second work center for N1/0010. It is added to the activity's own, which gives
    // CRANE[2],WELD[1].
    Row(p.gEActivityElement, {{"NETWORK", "N1"},
                              {"ACTIVITY", "0010"},
                              {"ELEMENT", "R001"},
                              {"WORK_CNTR", "WELD"},
                              {"NUMBER_OF_CAPACITIES", "1"},
                              {"PLANT", "2000"}});
    // An element with an empty work center adds nothing to that list.
    Row(p.gEActivityElement, {{"NETWORK", "N1"}, {"ACTIVITY", "0010"}, {"ELEMENT", "R002"}, {"WORK_CNTR", ""}});
    Row(p.gEActivityMilestone, {{"MILESTONE_NUMBER", "3"},
                                {"NETWORK", "N1"},
                                {"ACTIVITY", "0010"},
                                {"DESCRIPTION", "Lifted"},
                                {"SCHED_MILESTONE_DATE_BASIC", "20260109"},
                                {"PERCENTAGE_OF_COMPLETION", "40"}});
    // The arguments go from predecessor to successor. A lag or a percentage is given just where
    // the relation has one.
    const auto relation = [&](const char* type, const char* fromNetwork, const char* from, const char* toNetwork,
                              const char* to, Cells more = {}) {
        const int r = Row(p.gERelation, {{"RELATION_TYPE", QString::fromLatin1(type)},
                                         {"NETWORK_PREDECESSOR", QString::fromLatin1(fromNetwork)},
                                         {"ACTIVITY_PREDECESSOR", QString::fromLatin1(from)},
                                         {"NETWORK_SUCCESSOR", QString::fromLatin1(toNetwork)},
                                         {"ACTIVITY_SUCCESSOR", QString::fromLatin1(to)}});
        for (const auto& [field, value] : more)
            p.gERelation->SetValue(r, QString::fromLatin1(field), value);
    };
    relation("FS", "N1", "0010", "N1", "0020", {{"DURATION_RELATION", "2"}, {"DURATION_RELATION_UNIT_ISO", "DAY"}});
    // The lag of one month comes out as 30D.
    relation("SS", "N1", "0020", "N1", "0030", {{"DURATION_RELATION", "1"}, {"DURATION_RELATION_UNIT_ISO", "MON"}});
    relation("FF", "N1", "0010", "N2", "0010", {{"PERCENT_OF_SUC_PR", "50"}});
    // Network N9 is not in the activity table, so this link has no task number to point to and is
    // left out.
    relation("SF", "N1", "0030", "N9", "0010");
    relation("XX", "N2", "0010", "N1", "0010");
    Settings& s = app.settings;
    // These words are compared with the relation types and written into the successor texts, so
    // they have to be set before an import runs.
    s.pstipoFS = QStringLiteral("FS");
    s.pstipoSS = QStringLiteral("SS");
    s.pstipoFF = QStringLiteral("FF");
    s.pstipoSF = QStringLiteral("SF");
}

} // namespace importtest
