// SPDX-License-Identifier: MIT
// The WBS change on the project tables in memory: the prefix rule, the fields and tables it changes, the
// tables it skips when a table they depend on is empty, and the tables it never touches.

#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "projecttools/wbs_change.h"
#include "tools_fixture.h"

using toolstest::ToolsRun;

namespace
{

using Cells = std::initializer_list<std::pair<const char*, const char*>>;

// Memory tables of the layouts a folder reading leaves, from the connected system's dictionary.
struct MemoryProject {
    // Owns the app whose tables and settings the tests change. Each test or case builds its own
    // MemoryProject, so no row or code carries over from one case to the next.
    ToolsRun run;

    // PrepareMaintain has to run first, because the table handles assigned to app.tables below
    // come out of app.maintain, which it fills.
    MemoryProject()
    {
        App& app = run.app();
        // An EXPECT, since the fatal ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_EQ(PrepareMaintain(app, app.sap.gConnected), 1);
        const MaintainParameters& m = app.maintain;
        ProjectTables& t = app.tables;
        t.gEProjectDefinition = m.gIProjectDefinition;
        t.gEWbsElementTable = m.gIWbsElementTable;
        t.gEWbsHierarchieTable = m.gIWbsHierarchieTable;
        t.gEWbsMilestoneTable = m.gIWbsMilestoneTable;
        t.gENetwork = m.gINetwork;
        t.gEActivityTable = m.gIActivity;
        t.gEActivityElement = m.gIActivityElement;
        t.gEActivityMilestone = m.gIActivityMilestone;
        t.gERelation = m.gIRelation;
        // The project definition is read and written by field name alone, without a row number,
        // unlike the tables that Add fills.
        t.gEProjectDefinition->SetValue(QStringLiteral("PROJECT_DEFINITION"), QStringLiteral("P-12"));
        // AlterarPepExcel is given only the app, so the text to look for and its replacement reach
        // it through these two settings. Tests that do not set them again work with P-12 to Q-99.
        app.settings.AlterarDe = QStringLiteral("P-12");
        app.settings.AlterarPara = QStringLiteral("Q-99");
    }

    ProjectTables& tables() { return run.app().tables; }

    // Appends one row and fills just the named fields, so a case states only the codes it cares
    // about. The first row added to an empty table is row 1, which is the row the tests read back.
    static void Add(const sapgui::TablePtr& table, Cells cells)
    {
        const int row = table->AppendRow();
        for (const auto& [field, value] : cells)
            table->SetValue(row, QString::fromLatin1(field), QString::fromUtf8(value));
    }
    static QString Cell(const sapgui::TablePtr& table, int row, const char* field)
    {
        return table->Value(row, QString::fromLatin1(field)).toString();
    }
};

} // namespace

TEST(WbsChange, ChangeValueReplacesAPlainTextPrefix)
{
    // One call of ChangeValue: the value, the two texts and the result it must give.
    struct Case {
        const char* value;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The match is case-sensitive and anchored at the start: p-12.01 and X-P-12 come back as they
    // were, and so does an empty value. Whatever follows the prefix is kept, so To may be shorter
    // or longer than From: P-12.01 with To = Q gives Q.01, and VK-1000-01 with To = VK-2000-XYZ
    // gives VK-2000-XYZ-01.
    const Case cases[] = {
        {"P-12.01", "P-12", "Q-99", "Q-99.01"},
        {"P-12", "P-12", "Q-99", "Q-99"},
        {"P-123", "P-12", "Q-99", "Q-993"}, // a prefix of text, not of code segments
        {"P-1", "P-12", "Q-99", "P-1"},     // shorter than From
        {"p-12.01", "P-12", "Q-99", "p-12.01"},
        {"X-P-12", "P-12", "Q-99", "X-P-12"},
        {"", "P-12", "Q-99", ""},
        {"P-12.01", "P-12", "Q", "Q.01"},
        {"VK-1000-01", "VK-1000", "VK-2000-XYZ", "VK-2000-XYZ-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeValue(QString::fromLatin1(c.value), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.from << " -> " << c.to;
}

TEST(WbsChange, TablesChangeTheirWbsFieldsAndNothingElse)
{
    // Every table gets one row here, so no table is skipped for want of rows in another, and an
    // unchanged cell means that its field is left alone.
    MemoryProject p;
    ProjectTables& t = p.tables();
    // All six code fields of the hierarchy are filled. LEFT points to P-11.09, outside the prefix,
    // and shows that each field is tested by itself and not changed because its row matches.
    MemoryProject::Add(t.gEWbsHierarchieTable, {{"WBS_ELEMENT", "P-12.01"},
                                                {"PROJECT_DEFINITION", "P-12"},
                                                {"UP", "P-12"},
                                                {"DOWN", "P-12.01.1"},
                                                {"LEFT", "P-11.09"},
                                                {"RIGHT", "P-12.02"}});
    // The description starts with P-12 on purpose: the change goes by field, so free text stays
    // even where the prefix rule would match.
    MemoryProject::Add(t.gEWbsElementTable,
                       {{"WBS_ELEMENT", "P-123"}, {"PROJECT_DEFINITION", "P-12"}, {"DESCRIPTION", "P-12 obra"}});
    MemoryProject::Add(t.gEWbsMilestoneTable, {{"WBS_ELEMENT", "P-12.01"}, {"DESCRIPTION", "P-12 marco"}});
    // NETWORK holds the same text as the project definition, which tells a change by field apart
    // from a replacement of every P-12 in the row.
    MemoryProject::Add(t.gENetwork, {{"NETWORK", "P-12"}, {"WBS_ELEMENT", "P-12.01"}, {"PROJECT_DEFINITION", "P-12"}});
    MemoryProject::Add(
        t.gEActivityTable,
        {{"NETWORK", "P-12"}, {"ACTIVITY", "0010"}, {"WBS_ELEMENT", "p-12.01"}, {"PROJECT_DEFINITION", "P-12"}});
    MemoryProject::Add(t.gEActivityElement,
                       {{"NETWORK", "P-12"}, {"WBS_ELEMENT", "P-12.02"}, {"PROJECT_DEFINITION", "P-12"}});
    // This table and the relations carry matching text only to prove that the change passes them
    // by.
    MemoryProject::Add(t.gEActivityMilestone, {{"NETWORK", "P-12"}, {"DESCRIPTION", "P-12.01"}});
    MemoryProject::Add(t.gERelation, {{"NETWORK_PREDECESSOR", "P-12"}, {"NETWORK_SUCCESSOR", "P-12"}});

    AlterarPepExcel(p.run.app());

    EXPECT_EQ(t.gEProjectDefinition->Value(QStringLiteral("PROJECT_DEFINITION")).toString(), QStringLiteral("Q-99"));
    // Holds the table handle with the field, so that one loop can check cells of different tables.
    struct Expect {
        sapgui::TablePtr table;
        const char* field;
        const char* value;
    };
    const Expect expected[] = {
        {t.gEWbsHierarchieTable, "WBS_ELEMENT", "Q-99.01"},
        {t.gEWbsHierarchieTable, "PROJECT_DEFINITION", "Q-99"},
        {t.gEWbsHierarchieTable, "UP", "Q-99"},
        {t.gEWbsHierarchieTable, "DOWN", "Q-99.01.1"},
        {t.gEWbsHierarchieTable, "LEFT", "P-11.09"},
        {t.gEWbsHierarchieTable, "RIGHT", "Q-99.02"},
        {t.gEWbsElementTable, "WBS_ELEMENT", "Q-993"},
        {t.gEWbsElementTable, "PROJECT_DEFINITION", "Q-99"},
        {t.gEWbsElementTable, "DESCRIPTION", "P-12 obra"},
        {t.gEWbsMilestoneTable, "WBS_ELEMENT", "Q-99.01"},
        {t.gEWbsMilestoneTable, "DESCRIPTION", "P-12 marco"},
        {t.gENetwork, "NETWORK", "P-12"},
        {t.gENetwork, "WBS_ELEMENT", "Q-99.01"},
        {t.gENetwork, "PROJECT_DEFINITION", "Q-99"},
        {t.gEActivityTable, "NETWORK", "P-12"},
        {t.gEActivityTable, "WBS_ELEMENT", "p-12.01"},
        {t.gEActivityTable, "PROJECT_DEFINITION", "Q-99"},
        {t.gEActivityElement, "WBS_ELEMENT", "Q-99.02"},
        {t.gEActivityElement, "PROJECT_DEFINITION", "Q-99"},
        {t.gEActivityElement, "NETWORK", "P-12"},
        {t.gEActivityMilestone, "DESCRIPTION", "P-12.01"},
        {t.gEActivityMilestone, "NETWORK", "P-12"},
        {t.gERelation, "NETWORK_PREDECESSOR", "P-12"},
        {t.gERelation, "NETWORK_SUCCESSOR", "P-12"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(MemoryProject::Cell(e.table, 1, e.field), QString::fromLatin1(e.value)) << e.field;
    // The status keeps the name of the last table worked on. Activity milestones and relations
    // leave no name after it, which agrees with their cells being unchanged.
    EXPECT_EQ(p.run.Status(), QStringLiteral("ActivityElement"));
}

TEST(WbsChange, ATableIsSkippedWhenTheTableItDependsOnIsEmpty)
{
    // Which table stays empty, and which filled tables keep their codes because of it.
    enum Empty { WbsElements, Networks, Activities };
    // The three flags tell whether the WBS code of the milestone, the activity and the activity
    // element is changed. lastStatus names the last table the change reached.
    struct Case {
        Empty empty;
        bool milestoneChanged, activityChanged, elementChanged;
        const char* lastStatus;
    };
    // Milestones need WBS elements, activities need networks, and activity elements need
    // activities. The second case shows the chain: the activity table has a row, but without
    // networks neither it nor the activity elements are changed, and the status stops at
    // WbsMilestone. Missing WBS elements hold back the milestones alone.
    const Case cases[] = {
        {WbsElements, false, true, true, "ActivityElement"},
        {Networks, true, false, false, "WbsMilestone"},
        {Activities, true, false, false, "Network"},
    };
    for (const Case& c : cases) {
        MemoryProject p;
        ProjectTables& t = p.tables();
        if (c.empty != WbsElements)
            MemoryProject::Add(t.gEWbsElementTable, {{"WBS_ELEMENT", "P-12.01"}});
        // Milestones and activity elements are filled in every case, so that a skipped table shows
        // as an old code and not as a missing row.
        MemoryProject::Add(t.gEWbsMilestoneTable, {{"WBS_ELEMENT", "P-12.01"}});
        if (c.empty != Networks)
            MemoryProject::Add(t.gENetwork, {{"NETWORK", "4711"}, {"WBS_ELEMENT", "P-12.01"}});
        if (c.empty != Activities)
            MemoryProject::Add(t.gEActivityTable, {{"ACTIVITY", "0010"}, {"WBS_ELEMENT", "P-12.01"}});
        MemoryProject::Add(t.gEActivityElement, {{"WBS_ELEMENT", "P-12.01"}});

        AlterarPepExcel(p.run.app());

        // Every row starts as P-12.01, so a changed table must read Q-99.01 and a skipped one
        // P-12.01.
        const auto code = [](bool changed) { return changed ? QStringLiteral("Q-99.01") : QStringLiteral("P-12.01"); };
        EXPECT_EQ(MemoryProject::Cell(t.gEWbsMilestoneTable, 1, "WBS_ELEMENT"), code(c.milestoneChanged)) << c.empty;
        // With the activities left empty there is no row 1 to read.
        if (c.empty != Activities) {
            EXPECT_EQ(MemoryProject::Cell(t.gEActivityTable, 1, "WBS_ELEMENT"), code(c.activityChanged)) << c.empty;
        }
        EXPECT_EQ(MemoryProject::Cell(t.gEActivityElement, 1, "WBS_ELEMENT"), code(c.elementChanged)) << c.empty;
        EXPECT_EQ(p.run.Status(), QString::fromLatin1(c.lastStatus)) << c.empty;
    }
}

TEST(WbsChange, AMissingFieldEndsTheChangeWithTheRowsDoneKept)
{
    MemoryProject p;
    ProjectTables& t = p.tables();
    MemoryProject::Add(t.gEWbsElementTable, {{"WBS_ELEMENT", "P-12.01"}});
    MemoryProject::Add(t.gENetwork, {{"WBS_ELEMENT", "P-12.01"}});
    // A network table of the wrong layout: it has no WBS_ELEMENT.
    t.gENetwork = t.gERelation;
    // The row keeps the network table from being empty, so the change has a row on which to ask
    // for the missing field.
    MemoryProject::Add(t.gENetwork, {{"NETWORK_PREDECESSOR", "P-12"}});
    try {
        AlterarPepExcel(p.run.app());
        // Reached only if nothing was thrown. FAIL records the failure and returns, so the check
        // after the try block is not run then.
        FAIL() << "the change went on without the field";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kSubscript);
    }
    // The WBS elements are changed before the networks, and nothing is rolled back: their row
    // keeps the new code after the error.
    EXPECT_EQ(MemoryProject::Cell(t.gEWbsElementTable, 1, "WBS_ELEMENT"), QStringLiteral("Q-99.01"));
}
