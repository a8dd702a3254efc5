// SPDX-License-Identifier: MIT
// The Project System business objects: Getinfo, Getlist, Maintain and CreateFromData against the demo seed.

#include "platform/sapsim/ps_store.h"
#include "tests/platform/sapsim/sap_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using sapgui::Arg;

// One Maintain call under construction, filled through the controls as the program fills it.
class MaintainCall {
public:
    // The control is kept by reference and must outlive this object. The WBS object serves to get
    // the layouts, while Call fetches its target anew by name.
    explicit MaintainCall(sapgui::BapiControl& bapi) : bapi_(bapi), wbs_(bapi.GetSAPObject(QStringLiteral("WorkBreakdownStruct")))
    {
        methods = bapi.DimAsTable(wbs_, QStringLiteral("Maintain"), QStringLiteral("IMethodProject"));
    }

    // The map gives a null pointer for a name not seen before, and the table is then made with the
    // layout Maintain has for it. Later requests get the same table, so rows add up. The names are
    // keys as written: two spellings would make two tables, and two arguments in Call.
    sapgui::TablePtr& Table(const QString& name)
    {
        auto& t = tables_[name];
        if (!t)
            t = bapi_.DimAsTable(wbs_, QStringLiteral("Maintain"), name);
        return t;
    }

    // Appends a data row (and, with flags, its update row at the same number); answers the row number.
    int Row(const QString& table, const QList<QPair<const char*, QVariant>>& values, const QString& update = {},
            const QStringList& flags = {})
    {
        auto t = Table(table);
        const int r = t->AppendRow();
        for (const auto& [field, value] : values)
            t->SetValue(r, QString::fromLatin1(field), value);
        if (!update.isEmpty()) {
            auto u = Table(update);
            // Data and update rows belong together by row number alone. If rows 1 and 2 were added
            // without flags and row 3 with them, the update table gets two blank rows first, so
            // that the flags land in its row 3.
            while (u->RowCount() < r)
                u->AppendRow();
            // The mark goes under the name of the data field. A field without it stays as stored
            // when the method is Update.
            for (const QString& f : flags)
                u->SetValue(r, f, QStringLiteral("x"));
        }
        return r;
    }

    // Adds one step for Maintain to carry out. The reference number ties it to a row of the data
    // table and is written with six digits, so row 3 becomes "000003". Steps that point to no row,
    // such as Save, pass 0.
    void Method(const QString& type, const QString& method, const QString& key, int ref)
    {
        const int r = methods->AppendRow();
        methods->SetValue(r, QStringLiteral("OBJECTTYPE"), type);
        methods->SetValue(r, QStringLiteral("METHOD"), method);
        methods->SetValue(r, QStringLiteral("OBJECTKEY"), key);
        methods->SetValue(r, QStringLiteral("REFNUMBER"), QStringLiteral("%1").arg(ref, 6, 10, QLatin1Char('0')));
    }

    // Saving is a method row like the others. Without it Maintain works through the steps, reports
    // no error and stores nothing.
    void Save() { Method({}, QStringLiteral("Save"), {}, 0); }

    // Sends what has been filled so far: a table goes in only if Table or Row asked for it, and
    // the definition only if the test set one. The map is sorted, so the tables go out in the
    // order of their names and not in the order of filling.
    void Call(const QString& object = QStringLiteral("WorkBreakdownStruct"))
    {
        QList<Arg> args{Arg(QStringLiteral("IMethodProject"), methods), Arg(QStringLiteral("EMessageTable"), messages),
                        Arg(QStringLiteral("return"), result)};
        if (definition)
            args << Arg(QStringLiteral("IProjectDefinition"), definition);
        for (auto it = tables_.begin(); it != tables_.end(); ++it)
            args << Arg(it.key(), it.value());
        bapi_.GetSAPObject(object)->Call(QStringLiteral("Maintain"), args);
    }

    // Valid only after Call, which fills the return structure; before that the pointer is null. An
    // empty text means that no error was reported.
    QString ReturnMessage() const { return result->Value(QStringLiteral("MESSAGE")).toString(); }
    // Gives the message rows of one type in the order of the log, each as number, blank and text,
    // for example "247 Network VK-EXT-1 has been created". So a test can compare number and text
    // together.
    QStringList Messages(const char* type) const
    {
        QStringList rows;
        for (auto row : messages->Rows())
            if (row(QStringLiteral("MESSAGE_TYPE")).toString() == QLatin1String(type))
                rows << row(QStringLiteral("MESSAGE_NUMBER")).toString() + QLatin1Char(' ') +
                            row(QStringLiteral("MESSAGE_TEXT")).toString();
        return rows;
    }

    // The messages and the result start null and are filled by Call. The definition is input and
    // stays null unless a test sets it.
    sapgui::TablePtr methods, messages;
    sapgui::StructurePtr result, definition;

private:
    sapgui::BapiControl& bapi_;
    sapgui::BusinessObjectPtr wbs_;
    QMap<QString, sapgui::TablePtr> tables_;
};

struct ProjectRead {
    sapgui::StructurePtr definition;
    sapgui::TablePtr elements, hierarchy, milestones, activities;
};

// Reads a whole project with one Getinfo. Activities and milestones are asked for by their flags,
// and each out argument fills its member of the answer. An unknown project gives empty tables and
// a definition with blank fields, not an error, so tests can use this to show that nothing was
// stored.
ProjectRead ReadProject(sapgui::BapiControl& bapi, const QString& project)
{
    ProjectRead p;
    bapi.GetSAPObject(QStringLiteral("WorkBreakdownStruct"))
        ->Call(QStringLiteral("Getinfo"),
               {Arg(QStringLiteral("ProjectDefinition"), project), Arg(QStringLiteral("WithActivities"), "x"),
                Arg(QStringLiteral("WithMilestones"), "x"), Arg(QStringLiteral("EProjectDefinition"), p.definition),
                Arg(QStringLiteral("EWbsElementTable"), p.elements), Arg(QStringLiteral("EWbsHierarchieTable"), p.hierarchy),
                Arg(QStringLiteral("EWbsMilestoneTable"), p.milestones), Arg(QStringLiteral("EActivityTable"), p.activities)});
    return p;
}

// The values of one field as texts in row order, so a test can check content and sorting in one
// comparison.
QStringList Column(const sapgui::TablePtr& table, const char* field)
{
    QStringList values;
    for (auto row : table->Rows())
        values << row(QString::fromLatin1(field)).toString();
    return values;
}

TEST(ProjectSystem, GetinfoOfTheDemoProject)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    // The code is given in lower case and still finds VK-1000.
    const ProjectRead p = ReadProject(*bapi, QStringLiteral("vk-1000"));
    EXPECT_EQ(p.definition->Value(QStringLiteral("TIME_UNIT_ISO")).toString(), QStringLiteral("DAY"));
    EXPECT_EQ(Column(p.elements, "WBS_ELEMENT"),
              (QStringList{"VK-1000", "VK-1000-01", "VK-1000-01-01", "VK-1000-01-02", "VK-1000-02", "VK-1000-02-01",
                           "VK-1000-02-02", "VK-1000-03"}));
    // The hierarchy rows run in step with the elements above: the top element has no parent,
    // VK-1000-01 hangs on VK-1000, and VK-1000-01-01 on VK-1000-01.
    EXPECT_EQ(Column(p.hierarchy, "UP").mid(0, 3), (QStringList{"", "VK-1000", "VK-1000-01"}));
    EXPECT_EQ(p.milestones->RowCount(), 3);
    EXPECT_EQ(p.activities->RowCount(), 33);
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("DURATION_NORMAL_UNIT")).toString(), QStringLiteral("DAY"));
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("Actual_Start_Date")).toDate(), QDate(2026, 1, 5));

    const ProjectRead unknown = ReadProject(*bapi, QStringLiteral("NOPE"));
    EXPECT_EQ(unknown.elements->RowCount(), 0);
    EXPECT_EQ(unknown.definition->Value(QStringLiteral("DESCRIPTION")).toString(), QString());

    // By a list of WBS elements: those elements only.
    auto wbs = bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    auto list = bapi->DimAsTable(wbs, QStringLiteral("Maintain"), QStringLiteral("IWbsElementTable"));
    // The later code is put in first, and the answer still comes sorted by code. VK-1000-01 does
    // not bring its children VK-1000-01-01 and VK-1000-01-02 with it.
    list->SetValue(list->AppendRow(), QStringLiteral("WBS_ELEMENT"), QStringLiteral("VK-1000-02-02"));
    list->SetValue(list->AppendRow(), QStringLiteral("WBS_ELEMENT"), QStringLiteral("VK-1000-01"));
    sapgui::TablePtr elements;
    wbs->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("IWbsElementTable"), list), Arg(QStringLiteral("EWbsElementTable"), elements)});
    EXPECT_EQ(Column(elements, "WBS_ELEMENT"), (QStringList{"VK-1000-01", "VK-1000-02-02"}));
}

TEST(ProjectSystem, NetworkGetinfoAnswersEachNetworkOnceAndGetlistSelects)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    auto network = bapi->GetSAPObject(QStringLiteral("Network"));
    auto list = bapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    // Five rows, two networks: the third repeats the first in lower case, and X does not exist.
    // The last is longer than the twelve characters of 000004000001 and must be passed over, since
    // cutting it to that length would find the wrong network.
    for (const char* n : {"VK1000-MONT", "000004000001", "vk1000-mont", "X", "000004000001-TOO-LONG"})
        list->SetValue(list->AppendRow(), QStringLiteral("NETWORK"), QString::fromLatin1(n));
    sapgui::TablePtr networks, activities, elements, milestones, relations, components;
    network->Call(QStringLiteral("Getinfo"),
                  {Arg(QStringLiteral("INetworklist"), list), Arg(QStringLiteral("ENetwork"), networks),
                   Arg(QStringLiteral("Eactivity"), activities), Arg(QStringLiteral("EActivityElement"), elements),
                   Arg(QStringLiteral("EActivityMilestone"), milestones), Arg(QStringLiteral("ERelation"), relations),
                   Arg(QStringLiteral("EComponent"), components)});
    // The networks come in the order in which the request first names them, not sorted by number.
    EXPECT_EQ(Column(networks, "NETWORK"), (QStringList{"VK1000-MONT", "000004000001"}));
    EXPECT_EQ(activities->RowCount(), 30);
    EXPECT_EQ(elements->RowCount(), 4);
    EXPECT_EQ(milestones->RowCount(), 3);
    EXPECT_EQ(relations->RowCount(), 35) << "with the one into the third network";
    EXPECT_EQ(components->RowCount(), 4);
    // Made unique and sorted, the column shows that the demo networks use all four relation types.
    QStringList types = Column(relations, "RELATION_TYPE");
    types.removeDuplicates();
    types.sort();
    EXPECT_EQ(types, (QStringList{"FF", "FS", "SF", "SS"}));

    // Each case is one range from low to high, both ends included, with the networks expected in
    // order of number. A to F takes in two short texts and leaves out the one that the range from
    // Project Alfa to Project Omega finds. Plant 2100 finds all three, plant 3100 none, and
    // finding none is no error.
    struct Case {
        const char* range;
        const char* low;
        const char* high;
        QStringList expected;
    } cases[] = {
        {"NetworkRange", "000004000000", "000004999999", {"000004000001"}},
        {"ShortTextRange", "A", "F", {"000004000001", "VK1000-MONT"}},
        {"ShortTextRange", "Construção", "Construção zzz", {"VK1000-MONT"}},
        {"PlantRange", "2100", "2100", {"000004000001", "001000000100", "VK1000-MONT"}},
        {"NetworkRange", "001000000000", "001000000500", {"001000000100"}},
        {"ShortTextRange", "Project Alfa", "Project Omega", {"001000000100"}},
        {"PlantRange", "3100", "3100", {}},
    };
    for (const auto& c : cases) {
        auto range = bapi->DimAsTable(network, QStringLiteral("Getlist"), QString::fromLatin1(c.range));
        const int r = range->AppendRow();
        range->SetValue(r, QStringLiteral("SIGN"), QStringLiteral("I"));
        range->SetValue(r, QStringLiteral("OPTION"), QStringLiteral("BT"));
        // The bounds hold letters such as ç and ã, which take two bytes each in UTF-8. Read as
        // Latin-1 they would become two characters each and miss the short text.
        range->SetValue(r, QStringLiteral("LOW"), QString::fromUtf8(c.low));
        range->SetValue(r, QStringLiteral("HIGH"), QString::fromUtf8(c.high));
        sapgui::TablePtr found;
        network->Call(QStringLiteral("Getlist"), {Arg(QString::fromLatin1(c.range), range), Arg(QStringLiteral("NetworkList"), found)});
        EXPECT_EQ(Column(found, "Network"), c.expected) << c.range << " " << c.low;
    }
}

// A new project in one call: hierarchy row first, elements, a milestone, a network of internal numbering
// under a temporary key, activities on it, an element, an activity milestone and a relation.
void FillNewProject(MaintainCall& call, sapgui::BapiControl& bapi, const QString& workCenter = QStringLiteral("ENG-MEC"))
{
    auto wbs = bapi.GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    // Setting the definition here is what makes Call send it.
    call.definition = bapi.DimAsStructure(wbs, QStringLiteral("Maintain"), QStringLiteral("IProjectDefinition"));
    for (const auto& [field, value] : QList<QPair<const char*, QString>>{
             {"PROJECT_DEFINITION", "VK-2000"}, {"DESCRIPTION", "Nova linha"}, {"PROJECT_PROFILE", "ZPS0001"},
             {"PLANT", "2100"}, {"CALENDAR", "01"}, {"START", "20270104"}, {"FINISH", "20271217"}})
        call.definition->SetValue(QString::fromLatin1(field), value);
    call.Method(QStringLiteral("ProjectDefinition"), QStringLiteral("Create"), QStringLiteral("VK-2000"), 1);
    call.Method(QStringLiteral("WBS-Hierarchy"), QStringLiteral("Create"), {}, 0);
    // The top element is written in lower case here and again in the element table. Both must come
    // to mean VK-2000, as the project is read back with its codes in upper case and the link
    // between the two elements in place.
    call.Row(QStringLiteral("IWbsHierarchieTable"), {{"WBS_ELEMENT", "vk-2000"}, {"DOWN", "VK-2000-01"}});
    call.Row(QStringLiteral("IWbsHierarchieTable"), {{"WBS_ELEMENT", "VK-2000-01"}, {"UP", "VK-2000"}});
    for (const char* code : {"vk-2000", "VK-2000-01"}) {
        // Row answers the number of the row it added, and Method passes it on as the reference: 1
        // for vk-2000, 2 for VK-2000-01.
        const int r = call.Row(QStringLiteral("IWbsElementTable"), {{"WBS_ELEMENT", code}, {"DESCRIPTION", "Elemento"}},
                               QStringLiteral("IWbsElementTableUpda"), {QStringLiteral("DESCRIPTION")});
        call.Method(QStringLiteral("WBS-Element"), QStringLiteral("Create"), QString::fromLatin1(code), r);
    }
    // The inner Row runs before Method is entered, so the data row exists by the time its number
    // is used. The key stays empty because the system numbers milestones itself.
    call.Method(QStringLiteral("WBS-Milestone"), QStringLiteral("Create"), {},
                call.Row(QStringLiteral("IWbsMilestoneTable"), {{"WBS_ELEMENT", "VK-2000-01"}, {"DESCRIPTION", "Marco"}},
                         QStringLiteral("IWbsMilestoneTableUpdate"), {QStringLiteral("DESCRIPTION")}));
    // Stands for the network until the system gives it a number. It has twelve characters like a
    // real number, so the keys put together below keep their lengths. Every row that belongs to
    // the network must use this same text, or it would refer to a network that does not exist.
    const QString temporary = QStringLiteral("VEK000000001");
    call.Method(QStringLiteral("Network"), QStringLiteral("Create"), temporary,
                call.Row(QStringLiteral("INetwork"),
                         {{"NETWORK", temporary}, {"NETWORK_TYPE", "ZPS1"}, {"PROFILE", "ZPSR001"}, {"PLANT", "2100"},
                          {"WBS_ELEMENT", "VK-2000-01"}, {"SHORT_TEXT", "Rede nova"}}));
    // Activity numbers have four digits, so 10 becomes "0010". The object key is network and
    // activity run together: VEK0000000010010.
    for (int a : {10, 20}) {
        const QString activity = QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0'));
        const int r = call.Row(QStringLiteral("IActivity"),
                               {{"NETWORK", temporary}, {"ACTIVITY", activity}, {"DESCRIPTION", "Atividade"},
                                {"WORK_CNTR", workCenter}, {"PLANT", "2100"}, {"CONTROL_KEY", "ZM01"},
                                {"DURATION_NORMAL", 5}, {"DURATION_NORMAL_UNIT_ISO", "DAY"}, {"WBS_ELEMENT", "VK-2000-01"},
                                {"FACTORY_CALENDAR", "01"}});
        call.Method(QStringLiteral("NetworkActivity"), QStringLiteral("Create"), temporary + activity, r);
    }
    // The key goes one level deeper: network, activity 0010, then element R001. The element names
    // a work center of its own, so the one passed in affects just the activities.
    call.Method(QStringLiteral("NetworkActivityElement"), QStringLiteral("Create"), temporary + QStringLiteral("0010R001"),
                call.Row(QStringLiteral("IActivityElement"),
                         {{"NETWORK", temporary}, {"ACTIVITY", "0010"}, {"ELEMENT", "R001"}, {"WORK_CNTR", "ENG-ELE"},
                          {"PLANT", "2100"}, {"NUMBER_OF_CAPACITIES", 0.5}}));
    call.Method(QStringLiteral("ActivityMilestone"), QStringLiteral("Create"), {},
                call.Row(QStringLiteral("IActivityMilestone"), {{"NETWORK", temporary}, {"ACTIVITY", "0020"}, {"DESCRIPTION", "Fim"}}));
    // The key of a relation is its type and both ends: FS, then VEK0000000010010, then
    // VEK0000000010020. The duration is given as the text "+2 ", with sign and trailing blank, and
    // must be read back as the number 2, and its unit H as HUR.
    call.Method(QStringLiteral("NetworkRelation"), QStringLiteral("Create"),
                QStringLiteral("FS") + temporary + QStringLiteral("0010") + temporary + QStringLiteral("0020"),
                call.Row(QStringLiteral("IRelation"),
                         {{"RELATION_TYPE", "FS"}, {"NETWORK_PREDECESSOR", temporary}, {"ACTIVITY_PREDECESSOR", "0010"},
                          {"NETWORK_SUCCESSOR", temporary}, {"ACTIVITY_SUCCESSOR", "0020"}, {"DURATION_RELATION", "+2 "},
                          {"DURATION_RELATION_UNIT", "H"}}));
}

TEST(ProjectSystem, MaintainCreatesAProjectThatGetinfoReturns)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    MaintainCall call(*bapi);
    FillNewProject(call, *bapi);
    call.Save();
    call.Call();
    // Stops here when the call failed and prints the error rows, since the checks below would then
    // fail without telling why.
    ASSERT_TRUE(call.ReturnMessage().isEmpty()) << call.Messages("E").join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(call.Messages("E").isEmpty());
    EXPECT_TRUE(call.Messages("S").contains(QStringLiteral("197 Network VEK000000001 has been given the number 000004000010")));
    // The new number must also stand in fields of its own, with the temporary key and the real
    // number in the same row, so that a caller need not take it out of the message text.
    bool pairReported = false;
    for (auto row : call.messages->Rows())
        pairReported = pairReported || (row(QStringLiteral("EXTERNAL_OBJECT_ID")).toString() == QLatin1String("VEK000000001") &&
                                        row(QStringLiteral("INTERNAL_OBJECT_ID")).toString() == QLatin1String("000004000010"));
    EXPECT_TRUE(pairReported);

    const ProjectRead p = ReadProject(*bapi, QStringLiteral("VK-2000"));
    EXPECT_EQ(p.definition->Value(QStringLiteral("TIME_UNIT_ISO")).toString(), QStringLiteral("DAY"));
    EXPECT_EQ(Column(p.elements, "WBS_ELEMENT"), (QStringList{"VK-2000", "VK-2000-01"}));
    EXPECT_EQ(Column(p.hierarchy, "UP"), (QStringList{"", "VK-2000"}));
    ASSERT_EQ(p.milestones->RowCount(), 1);
    // The row was sent without a number. Anything but zeros shows that one was assigned.
    EXPECT_NE(p.milestones->Value(1, QStringLiteral("MILESTONE_NUMBER")).toString(), QStringLiteral("000000000000"));
    // Both activities were sent under the temporary key and must come back under the network's
    // real number.
    EXPECT_EQ(Column(p.activities, "NETWORK"), (QStringList{"000004000010", "000004000010"}));
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("DURATION_NORMAL_UNIT")).toString(), QStringLiteral("DAY"));
    // No activity row named the project, so the system has to work it out from what the activity
    // hangs on.
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("PROJECT_DEFINITION")).toString(), QStringLiteral("VK-2000"));

    // The element, the relation and the activity milestone are not part of what ReadProject asks
    // for, so the network is read by its new number as well.
    auto network = bapi->GetSAPObject(QStringLiteral("Network"));
    auto list = bapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    list->SetValue(list->AppendRow(), QStringLiteral("NETWORK"), QStringLiteral("000004000010"));
    sapgui::TablePtr elements, relations, milestones;
    network->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("INetworkList"), list), Arg(QStringLiteral("EActivityElement"), elements),
                                              Arg(QStringLiteral("ERelation"), relations),
                                              Arg(QStringLiteral("EActivityMilestone"), milestones)});
    ASSERT_EQ(elements->RowCount(), 1);
    EXPECT_EQ(elements->Value(1, QStringLiteral("NUMBER_OF_CAPACITIES")).toDouble(), 0.5);
    ASSERT_EQ(relations->RowCount(), 1);
    EXPECT_EQ(relations->Value(1, QStringLiteral("DURATION_RELATION")).toDouble(), 2.0);
    EXPECT_EQ(relations->Value(1, QStringLiteral("DURATION_RELATION_UNIT_ISO")).toString(), QStringLiteral("HUR"));
    EXPECT_EQ(milestones->RowCount(), 1);
}

TEST(ProjectSystem, AFailingRowOrAMissingSaveStoresNothing)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    {
        MaintainCall call(*bapi);
        // Only the work center is wrong; the project, its elements and the network are the same
        // valid rows as in the test above.
        FillNewProject(call, *bapi, QStringLiteral("NOWHERE"));
        call.Save();
        call.Call();
        // The return structure just says that there were errors. What went wrong, and where,
        // stands in the message table.
        EXPECT_EQ(call.ReturnMessage(), QStringLiteral("Errors occurred during processing (see log)"));
        EXPECT_EQ(call.result->Value(QStringLiteral("NUMBER")).toString(), QStringLiteral("770"));
        // Both activities name the unknown work center; what hangs on them fails after them.
        const QStringList errors = call.Messages("E");
        ASSERT_GE(errors.size(), 2);
        // The errors name the activities by the real number, so the temporary key had already been
        // replaced when the rows were checked.
        for (int i : {0, 1}) {
            EXPECT_TRUE(errors[i].contains(QStringLiteral("Work center NOWHERE does not exist"))) << errors[i].toStdString();
            EXPECT_TRUE(errors[i].contains(QStringLiteral("NetworkActivity 000004000010"))) << errors[i].toStdString();
        }
    }
    // The WBS elements had no error of their own and are still not there: one failing row holds
    // back the whole call.
    EXPECT_EQ(ReadProject(*bapi, QStringLiteral("VK-2000")).elements->RowCount(), 0);
    {
        MaintainCall call(*bapi);
        // The same valid project without the Save step. The call succeeds and its last message,
        // 003, is the one sign that nothing was kept.
        FillNewProject(call, *bapi);
        call.Call();
        EXPECT_TRUE(call.ReturnMessage().isEmpty());
        EXPECT_TRUE(call.Messages("S").last().startsWith(QStringLiteral("003")));
    }
    EXPECT_EQ(ReadProject(*bapi, QStringLiteral("VK-2000")).elements->RowCount(), 0);
}

TEST(ProjectSystem, UpdateChangesFlaggedFieldsOnly)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    MaintainCall call(*bapi);
    // Four fields are sent with new values, but the work center and the duration carry no flag and
    // must keep what is stored. The cost element is flagged and empty, which clears it. NETWORK is
    // part of the key, and a flag on it does no harm.
    const int r = call.Row(QStringLiteral("IActivity"),
                           {{"NETWORK", "000004000001"}, {"ACTIVITY", "0010"}, {"DESCRIPTION", "Novo texto"},
                            {"WORK_CNTR", "SOLDA"}, {"COST_ELEM", ""}, {"DURATION_NORMAL", 2}},
                           QStringLiteral("IActivityUpdate"),
                           {QStringLiteral("DESCRIPTION"), QStringLiteral("COST_ELEM"), QStringLiteral("NETWORK")});
    // The key is network 000004000001 followed by activity 0010.
    call.Method(QStringLiteral("NetworkActivity"), QStringLiteral("Update"), QStringLiteral("0000040000010010"), r);
    call.Save();
    call.Call();
    ASSERT_TRUE(call.ReturnMessage().isEmpty()) << call.Messages("E").join(QLatin1Char('\n')).toStdString();
    const ProjectRead p = ReadProject(*bapi, QStringLiteral("VK-1000"));
    // Row 1 of the project's activities is 0010, the one just changed.
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Novo texto"));
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("WORK_CNTR")).toString(), QStringLiteral("ENG-MEC"));
    EXPECT_EQ(p.activities->Value(1, QStringLiteral("COST_ELEM")).toString(), QString());
    // The test needs no stored duration spelled out: it is enough that the 2 sent without a flag
    // has not arrived.
    EXPECT_NE(p.activities->Value(1, QStringLiteral("DURATION_NORMAL")).toDouble(), 2.0);
}

TEST(ProjectSystem, KeysExistenceAndNumbering)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    MaintainCall call(*bapi);
    // External numbering keeps the key given, in upper case.
    call.Method(QStringLiteral("Network"), QStringLiteral("Create"), QStringLiteral("vk-ext-1"),
                call.Row(QStringLiteral("INetwork"), {{"NETWORK", "vk-ext-1"}, {"NETWORK_TYPE", "ZPS2"}, {"PLANT", "2100"},
                                                      {"PROJECT_DEFINITION", "VK-1000"}}));
    // An element number of five characters is refused, not cut to another element's number.
    call.Method(QStringLiteral("NetworkActivityElement"), QStringLiteral("Create"), QStringLiteral("0000040000010010R1000"),
                call.Row(QStringLiteral("IActivityElement"), {{"NETWORK", "000004000001"}, {"ACTIVITY", "0010"}, {"ELEMENT", "R1000"}}));
    // Create of an existing object (also when the row would fail a check), update of a missing one.
    call.Method(QStringLiteral("NetworkActivity"), QStringLiteral("Create"), QStringLiteral("0000040000010010"),
                call.Row(QStringLiteral("IActivity"), {{"NETWORK", "000004000001"}, {"ACTIVITY", "0010"}}));
    // The activity exists and its work center does not. The answer must be "already exists", so
    // existence is checked before the content of the row.
    call.Method(QStringLiteral("NetworkActivity"), QStringLiteral("Create"), QStringLiteral("0000040000010020"),
                call.Row(QStringLiteral("IActivity"),
                         {{"NETWORK", "000004000001"}, {"ACTIVITY", "0020"}, {"WORK_CNTR", "NOWHERE"}}));
    // VK-9999 is not in the seed, and Update must report that and not create the element.
    call.Method(QStringLiteral("WBS-Element"), QStringLiteral("Update"), QStringLiteral("VK-9999"),
                call.Row(QStringLiteral("IWbsElementTable"), {{"WBS_ELEMENT", "VK-9999"}}));
    // Neither the key nor the row names a network, so the activity has nothing to belong to.
    call.Method(QStringLiteral("NetworkActivity"), QStringLiteral("Create"), QStringLiteral("0100"),
                call.Row(QStringLiteral("IActivity"), {{"ACTIVITY", "0100"}}));
    call.Save();
    call.Call();
    // The steps were added as network, activity element, activities, WBS element and one more
    // activity. The errors come back by kind of object instead, and within the activities in the
    // order they were added.
    const QStringList errors = call.Messages("E");
    // In dependency order: WBS elements, networks, activities, elements.
    ASSERT_EQ(errors.size(), 5) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("011 WBS-Element VK-9999"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("010 NetworkActivity 0000040000010010"))) << errors[1].toStdString();
    EXPECT_EQ(errors[2], QStringLiteral("010 NetworkActivity 0000040000010020 already exists"));
    EXPECT_TRUE(errors[3].contains(QStringLiteral("network of activity 0100 is empty"))) << errors[3].toStdString();
    EXPECT_TRUE(errors[4].startsWith(QStringLiteral("013 ELEMENT R1000"))) << errors[4].toStdString();
    // A step that went well reports success even when others in the same call fail. So this
    // message does not show that the network was stored.
    EXPECT_TRUE(call.Messages("S").contains(QStringLiteral("247 Network VK-EXT-1 has been created")));
}

TEST(ProjectSystem, CreateFromData)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    auto object = bapi->GetSAPObject(QStringLiteral("ProjectDefinition"));
    // The same code in two spellings: the first creates the project, and the second must be
    // recognised as the one that now exists.
    for (const char* project : {"vk-3000", "VK-3000"}) {
        auto str = bapi->DimAsStructure(object, QStringLiteral("CreateFromData"), QStringLiteral("ProjectDefinitionStr"));
        str->SetValue(QStringLiteral("PROJECT_DEFINITION"), QString::fromLatin1(project));
        str->SetValue(QStringLiteral("PROJECT_PROFILE"), QStringLiteral("ZPS0001"));
        // The date goes in as a QDate here, while FillNewProject sends it as the text 20270104.
        // The field takes both.
        str->SetValue(QStringLiteral("START"), QDate(2027, 1, 4));
        sapgui::TablePtr messages;
        sapgui::StructurePtr result;
        object->Call(QStringLiteral("CreateFromData"), {Arg(QStringLiteral("ProjectDefinitionStr"), str),
                                                        Arg(QStringLiteral("EMessageTable"), messages),
                                                        Arg(QStringLiteral("return"), result)});
        if (QLatin1String(project) == QLatin1String("vk-3000")) {
            EXPECT_TRUE(result->Value(QStringLiteral("MESSAGE")).toString().isEmpty());
            EXPECT_EQ(result->Value(QStringLiteral("NUMBER")).toString(), QStringLiteral("000"));
        } else {
            // The second round is refused with number 035, and the reason also stands in the
            // message table.
            EXPECT_EQ(result->Value(QStringLiteral("NUMBER")).toString(), QStringLiteral("035"));
            EXPECT_GE(messages->RowCount(), 1);
        }
    }
    // There was no Save step. CreateFromData stores the project by itself, and the refused second
    // call has not removed it.
    EXPECT_EQ(ReadProject(*bapi, QStringLiteral("VK-3000")).definition->Value(QStringLiteral("TIME_UNIT_ISO")).toString(),
              QStringLiteral("DAY"));
}

// A lookup by a secondary field reads through its index, not through every row of the client (the
// primary key starts with the client too, and the planner has no figures of its own in a new system).
TEST(ProjectSystem, LookupsBySecondaryFieldsUseTheirIndexes)
{
    testsupport::SapFixture sap;
    // Each query has exactly two placeholders, the client and one value, which the binding below
    // relies on. The last case is the counterpart: a lookup by network is served by the primary
    // key and needs no index of its own.
    const struct {
        const char* where;
        const char* index;
    } cases[] = {
        {"SELECT * FROM MLST WHERE MANDT = ? AND (WBS_ELEMENT = ? AND NETWORK = '')", "MLST_WBS"},
        {"SELECT * FROM AFVC WHERE MANDT = ? AND (PROJECT_DEFINITION = ? AND ELEMENT = '')", "AFVC_PROJ"},
        {"SELECT * FROM AFAB WHERE MANDT = ? AND (NETWORK_PREDECESSOR = ?)", "AFAB_PRED"},
        {"SELECT * FROM PRPS WHERE MANDT = ? AND (PROJECT_DEFINITION = ?)", "PRPS_PROJ"},
        {"SELECT * FROM AFVC WHERE MANDT = ? AND (NETWORK = ? AND ELEMENT = '')", "PRIMARY KEY"},
    };
    for (const auto& c : cases) {
        // EXPLAIN QUERY PLAN makes SQLite describe how it would run the query without running it.
        // The values bound therefore need not exist.
        sapsim::Statement plan(sap.system->db().handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(c.where));
        plan.BindAll(QStringLiteral("100"), QStringLiteral("X"));
        ASSERT_TRUE(plan.Step()) << c.where;
        // Column 3 of a plan row holds the description, which names the index used. A plan that
        // reads the whole table would not contain the name.
        EXPECT_TRUE(plan.Text(3).contains(QLatin1String(c.index))) << c.where << ": " << plan.Text(3).toStdString();
    }
}

// Values that repeat from row to row are read once and shared; a text whose bytes only look the same
// (UTF-8 "é" taken as Latin-1 is "Ã©") is read as its own.
TEST(ProjectSystem, RepeatedValuesReadBackAsWritten)
{
    testsupport::SapFixture sap;
    // Goes to the store directly, below the business objects, so what is compared is the writing
    // and reading of rows alone.
    sapsim::PsStore store(*sap.system, sap.demo.client);
    const sapsim::TableDef& prps = store.Table("PRPS");
    // A stored row is a plain list of values in the order of the layout, so the positions are
    // looked up by name once.
    const int code = prps.layout->IndexOf(QStringLiteral("WBS_ELEMENT"));
    const int project = prps.layout->IndexOf(QStringLiteral("PROJECT_DEFINITION"));
    const int description = prps.layout->IndexOf(QStringLiteral("DESCRIPTION"));
    // The order matters, because neighbours are what a shared value could be confused with: equal
    // texts side by side, the look-alike pair in both directions, an empty text between equal
    // ones, texts that begin alike in different lengths, and a character outside Latin-1.
    const QStringList texts{QStringLiteral("Ã©"), QStringLiteral("é"), QStringLiteral("é"), QStringLiteral("Ã©"),
                            QStringLiteral("abc"), QStringLiteral("abc"), QString(), QStringLiteral("abc"),
                            QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("\u20ac x"), QStringLiteral("a")};
    for (int i = 0; i < texts.size(); ++i) {
        sapsim::StoredRow row(prps.layout->size());
        // Two digits keep the order by code the same as the order of writing. With one digit,
        // ZZ-10 would sort before ZZ-2 and the lists would not match.
        row[code] = QStringLiteral("ZZ-%1").arg(i, 2, 10, QLatin1Char('0'));
        row[project] = QStringLiteral("ZZ");
        row[description] = texts[i];
        store.Write(prps, row);
    }
    QStringList read;
    // Sorted by code, the rows come back as ZZ-00 to ZZ-11, in step with the twelve texts.
    for (const sapsim::StoredRow& row : store.Select(prps, QStringLiteral("PROJECT_DEFINITION = ?"), {QStringLiteral("ZZ")},
                                                     QStringLiteral("WBS_ELEMENT")))
        read << row[description];
    EXPECT_EQ(read, texts);
}

} // namespace
