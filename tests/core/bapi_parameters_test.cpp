// SPDX-License-Identifier: MIT
// The BAPI parameter tables, method rows and the project-definition lookup against the simulated system.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "core/testing/app_fixture.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Checks how the BAPI parameters are made, how method rows are added to them and how a project
// definition is looked up, against a simulated SAP system. Each test starts with its own TestApp
// and a logon; those on method rows and Getinfo also need PrepareMaintain first, since it makes
// the tables they use. Parameter ties a member of MaintainParameters to the name it is made by, so
// that one loop can check tables and structures alike; exactly one of its two member pointers is
// set.
struct Parameter {
    sapgui::TablePtr MaintainParameters::*table;
    sapgui::StructurePtr MaintainParameters::*structure;
    // Used as it stands: two names are shorter than their members, as with
    // gIProjectDefinitionUpdate, made by "IProjectDefinitionUp".
    const char* name;
};

// The 18 parameters of Maintain in their order, with the name each is made by.
const Parameter kMaintainParameters[] = {
    {&MaintainParameters::gIMethodProject, nullptr, "IMethodProject"},
    {nullptr, &MaintainParameters::gIProjectDefinition, "IProjectDefinition"},
    {nullptr, &MaintainParameters::gIProjectDefinitionUpdate, "IProjectDefinitionUp"},
    {&MaintainParameters::gIWbsElementTable, nullptr, "IWbsElementTable"},
    {&MaintainParameters::gIWbsElementTableUpdate, nullptr, "IWbsElementTableUpda"},
    {&MaintainParameters::gIWbsHierarchieTable, nullptr, "IWbsHierarchieTable"},
    {&MaintainParameters::gIWbsMilestoneTable, nullptr, "IWbsMilestoneTable"},
    {&MaintainParameters::gIWbsMilestoneTableUpdate, nullptr, "IWbsMilestoneTableUpdate"},
    {&MaintainParameters::gINetwork, nullptr, "INetwork"},
    {&MaintainParameters::gINetworkUpdate, nullptr, "INetworkUpdate"},
    {&MaintainParameters::gIActivity, nullptr, "IActivity"},
    {&MaintainParameters::gIActivityUpdate, nullptr, "IActivityUpdate"},
    {&MaintainParameters::gIActivityMilestone, nullptr, "IActivityMilestone"},
    {&MaintainParameters::gIActivityMilestoneUpdate, nullptr, "IActivityMilestoneUpdate"},
    {&MaintainParameters::gIActivityElement, nullptr, "IActivityElement"},
    {&MaintainParameters::gIActivityElementUpdate, nullptr, "IActivityElementUpdate"},
    {&MaintainParameters::gIRelation, nullptr, "IRelation"},
    {&MaintainParameters::gIRelationUpdate, nullptr, "IRelationUpdate"},
};

} // namespace

TEST(PrepareMaintain, MakesEachParameterByItsNameAndEmptyEachTime)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    // The answer is 1 for success and 0 for failure. The second argument is the app's own
    // connection flag, which the failure test finds cleared afterwards.
    ASSERT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 1);
    EXPECT_TRUE(t->sap.gConnected);
    MaintainParameters& m = t->maintain;
    ASSERT_TRUE(m.gWbsObject && m.gNetworkObject);
    EXPECT_EQ(m.gWbsObject->TypeName(), QStringLiteral("WorkBreakdownStruct"));
    EXPECT_EQ(m.gNetworkObject->TypeName(), QStringLiteral("Network"));
    for (const Parameter& p : kMaintainParameters) {
        // The expected layout comes from the simulated system itself, asked for the same name, so
        // the test needs no list of types. The WBS object serves for the network parameters too,
        // as they belong to the same Maintain method.
        const auto expected =
            t->sap.gBapi->DimAs(m.gWbsObject, QStringLiteral("Maintain"), QString::fromLatin1(p.name));
        // Table and structure are brought to their common base, where the layout can be read from
        // either.
        const sapgui::DataObject* made = p.table ? static_cast<sapgui::DataObject*>((m.*p.table).get())
                                                 : static_cast<sapgui::DataObject*>((m.*p.structure).get());
        // Ends the test on a missing parameter, as the next line would read through a null
        // pointer.
        ASSERT_NE(made, nullptr) << p.name;
        EXPECT_EQ(made->layout().name(), expected->layout().name()) << p.name;
    }
    EXPECT_FALSE(m.gINetworkList) << "INetworkList belongs to Getinfo";

    // The added row and the kept pointer show that the second call makes a new table instead of
    // passing on the used one.
    m.gIActivity->appendrow();
    // Holding the old table keeps its address taken, so a new table cannot happen to compare equal
    // to it.
    const sapgui::TablePtr before = m.gIActivity;
    ASSERT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 1);
    EXPECT_NE(m.gIActivity, before);
    EXPECT_EQ(m.gIActivity->RowCount(), 0);
}

TEST(PrepareMaintain, FailureShowsErroAndTheNextCommandReconnects)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    // Cut after the logon, so that the failure arises inside PrepareMaintain while the app still
    // believes it is connected.
    t.sap->system->CutConnections();
    t.script.msgbox.Answer(ui::vbOK);
    EXPECT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 0);
    EXPECT_FALSE(t->sap.gConnected);
    ASSERT_EQ(t.script.msgbox.prompts().size(), 1);
    // Only the beginning is compared; the rest is the text of the error itself.
    EXPECT_TRUE(t.script.msgbox.prompts()[0].prompt.startsWith(QStringLiteral("Erro: ")));
    EXPECT_EQ(t.script.msgbox.prompts()[0].Icon(), ui::vbExclamation);

    // The logon must be queued before EnsureConnected, which shows the dialog again. The count of
    // 2 is the first logon plus this one.
    t.QueueLogon();
    ASSERT_TRUE(EnsureConnected(t.app));
    EXPECT_EQ(t.sap->ui.dialogsShown, 2) << "the cut connection logs on again";
    EXPECT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 1);
}

TEST(PrepareGetinfo, MakesTheNetworkListAndAFreshWbsListOnly)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    ASSERT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 1);
    MaintainParameters& m = t->maintain;
    // One row in each table tells them apart afterwards: the WBS list must come back empty, while
    // the activity table must be the same object with its row still in it.
    m.gIActivity->appendrow();
    m.gIWbsElementTable->appendrow();
    const sapgui::TablePtr activity = m.gIActivity;
    ASSERT_EQ(PrepareGetinfo(t.app, t->sap.gConnected), 1);
    EXPECT_TRUE(t->sap.gConnected);
    ASSERT_TRUE(m.gINetworkList);
    EXPECT_EQ(m.gIWbsElementTable->RowCount(), 0);
    EXPECT_EQ(m.gIActivity, activity);
    EXPECT_EQ(m.gIActivity->RowCount(), 1);
}

TEST(AddMethodRow, WritesTheRowAndShowsIt)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    ASSERT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 1);
    // Starts the row counter at zero, so that three calls end at 3, in step with the rows of the
    // table.
    t->maintain.gMethodRow = 0;
    AddMethodRow(t.app, QStringLiteral("WBS-Element"), QStringLiteral("Create"), QStringLiteral("VK-1000-01"), 7);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("WBS-Element Create VK-1000-01"));
    // An empty object type and key keep their separating blanks, so the status line reads " Save "
    // with a blank on either side.
    AddMethodRow(t.app, QString(), QStringLiteral("Save"), QString(), 0);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral(" Save "));
    AddMethodRow(t.app, QStringLiteral("NetworkRelation"), QStringLiteral("Update"), QStringLiteral("FS40001230010"),
                 12345);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("NetworkRelation Update FS40001230010"));
    const sapgui::TablePtr& rows = t->maintain.gIMethodProject;
    ASSERT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(int(t->maintain.gMethodRow), 3);
    // The field names are written in mixed case on purpose of the lookup: "objecttype" and
    // "METHOD" both have to find their field.
    EXPECT_EQ(rows->Value(1, QStringLiteral("objecttype")).toString(), QStringLiteral("WBS-Element"));
    EXPECT_EQ(rows->Value(1, QStringLiteral("METHOD")).toString(), QStringLiteral("Create"));
    EXPECT_EQ(rows->Value(1, QStringLiteral("OBJECTKEY")).toString(), QStringLiteral("VK-1000-01"));
    // The reference number is filled with zeros to six places: 7 becomes "000007" and 12345
    // becomes "012345".
    EXPECT_EQ(rows->Value(1, QStringLiteral("REFNUMBER")).toString(), QStringLiteral("000007"));
    EXPECT_EQ(rows->Value(2, QStringLiteral("REFNUMBER")).toString(), QStringLiteral("000000"));
    EXPECT_EQ(rows->Value(3, QStringLiteral("REFNUMBER")).toString(), QStringLiteral("012345"));
}

TEST(AddMethodRow, RowPast32767IsAnOverflowForTheCaller)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    ASSERT_EQ(PrepareMaintain(t.app, t->sap.gConnected), 1);
    // The largest value of a 16-bit integer; the next row would be 32768.
    t->maintain.gMethodRow = 32767;
    // Caught by hand because the error number is checked, not just the type. Without an error,
    // FAIL ends the test.
    try {
        AddMethodRow(t.app, QStringLiteral("Network"), QStringLiteral("Create"), QStringLiteral("X"), 1);
        FAIL() << "no overflow";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kOverflow);
    }
}

TEST(FindProjectDef, FindsTypedInAnyCaseOrAnswersFals)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    // The answer is one string whose first four characters tell the outcome: "True" with the
    // project's text directly behind it, or "Fals" alone.
    EXPECT_EQ(FindProjectDef(t.app, QStringLiteral("vk-1000")), QStringLiteral("TrueAmpliação da planta São Paulo"));
    EXPECT_EQ(FindProjectDef(t.app, QStringLiteral("NOPE")), QStringLiteral("Fals"));
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QString());
    ASSERT_TRUE(t->maintain.gProjectDefinitionList);
    // Read after the search for "NOPE", so the list keeps its rows even when nothing matched.
    EXPECT_GT(t->maintain.gProjectDefinitionList->RowCount(), 0);
}
