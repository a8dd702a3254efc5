// SPDX-License-Identifier: MIT
// The BAPI control against the simulated system: objects, DimAs layouts, named arguments, the lists,
// a logged-off connection, fault injection and the call recorder.

#include "tests/platform/sapsim/sap_fixture.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace {

// Runs f and answers the number of the runtime error it raised, or 0 when it raised none.
// Exceptions of other types pass through and fail the test.
int ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(SapBusinessObjects, DimAsGivesEveryMaintainParameterItsLayout)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    auto wbs = bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    auto network = bapi->GetSAPObject(QStringLiteral("Network"));
    // All sixteen are asked of the WBS object, the network and activity tables too, because one
    // Maintain call takes them together. A new table has its columns but no rows.
    const char* tables[] = {"IMethodProject", "IWbsElementTable", "IWbsElementTableUpda", "IWbsHierarchieTable",
                            "IWbsMilestoneTable", "IWbsMilestoneTableUpdate", "INetwork", "INetworkUpdate",
                            "IActivity", "IActivityUpdate", "IActivityMilestone", "IActivityMilestoneUpdate",
                            "IActivityElement", "IActivityElementUpdate", "IRelation", "IRelationUpdate"};
    for (const char* name : tables) {
        auto t = bapi->DimAsTable(wbs, QStringLiteral("Maintain"), QString::fromLatin1(name));
        EXPECT_EQ(t->RowCount(), 0) << name;
    }
    auto pd = bapi->DimAsStructure(wbs, QStringLiteral("Maintain"), QStringLiteral("IProjectDefinition"));
    auto pdUp = bapi->DimAsStructure(wbs, QStringLiteral("Maintain"), QStringLiteral("IProjectDefinitionUp"));
    // The data structure and its update structure have the same number of fields, as the update
    // side carries a flag under the name of the field it belongs to.
    EXPECT_EQ(pd->layout().size(), 19);
    EXPECT_EQ(pdUp->layout().size(), 19);
    EXPECT_EQ(bapi->DimAsTable(wbs, QStringLiteral("Maintain"), QStringLiteral("IWbsElementTableUpda"))->layout().size(), 44);
    EXPECT_EQ(bapi->DimAsTable(wbs, QStringLiteral("Maintain"), QStringLiteral("IActivityUpdate"))->layout().size(), 58);
    auto list = bapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("INetworklist"));
    // Fields of a layout count from 0, while rows of a table count from 1. So field(2) below is
    // the third field of the range table.
    EXPECT_EQ(list->layout().field(0).name, QStringLiteral("NETWORK"));
    auto activities = bapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("Eactivity"));
    EXPECT_EQ(activities->layout().size(), 65);
    EXPECT_EQ(bapi->DimAsTable(network, QStringLiteral("Getlist"), QStringLiteral("ShortTextRange"))
                  ->layout().field(2).length, 40);

    // Unknown names have to raise an error rather than give an empty table or object. Which number
    // it is does not matter here, so anything but 0 passes.
    EXPECT_NE(ErrorOf([&] { bapi->DimAs(wbs, QStringLiteral("Maintain"), QStringLiteral("INoSuchTable")); }), 0);
    EXPECT_NE(ErrorOf([&] { bapi->GetSAPObject(QStringLiteral("NoSuchObject")); }), 0);
}

TEST(SapBusinessObjects, ListsOfProjectsAndCompanyCodes)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    auto projects = bapi->GetSAPObject(QStringLiteral("ProjectDefinition"));
    // The variable starts null and the call fills it, so an argument refers to the caller's
    // variable and not to a copy of it.
    sapgui::TablePtr list;
    projects->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), list)});
    ASSERT_TRUE(list);
    ASSERT_GE(list->RowCount(), 1);
    EXPECT_EQ(list->Value(1, QStringLiteral("PROJECT_DEFINITION")).toString(), QStringLiteral("VK-1000"));
    EXPECT_FALSE(list->Value(1, QStringLiteral("Description")).toString().isEmpty());

    // An out table replaces what the variable held.
    const sapgui::TablePtr before = list;
    // The old table is still held by "before", so the new one cannot get the same address and the
    // comparison of pointers is reliable. The method and the argument are in lower case here and
    // are found all the same.
    projects->Call(QStringLiteral("getlist"), {sapgui::Arg(QStringLiteral("projectdefinitionlist"), list)});
    EXPECT_NE(list, before);

    sapgui::TablePtr codes;
    bapi->GetSAPObject(QStringLiteral("CompanyCode"))
        ->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("CompanyCodeList"), codes)});
    ASSERT_EQ(codes->RowCount(), 4);
    EXPECT_EQ(codes->Value(3, QStringLiteral("COMP_CODE")).toString(), QStringLiteral("3000"));
    EXPECT_EQ(codes->Value(3, QStringLiteral("COMP_NAME")).toString(), QStringLiteral("Vek Inc."));

    // A name the method does not know raises 448 instead of being passed over, so a misspelt
    // argument in a caller comes to light.
    EXPECT_EQ(ErrorOf([&] {
                  projects->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("NoSuchArgument"), list)});
              }),
              448);
}

TEST(SapBusinessObjects, LoggedOffFaultsAndRecorder)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    auto projects = bapi->GetSAPObject(QStringLiteral("ProjectDefinition"));
    sapgui::TablePtr list;

    // The injected error is used up by the first matching call: the Getlist below raises 5, and
    // the same call repeated after it answers with rows.
    sap.system->FailNextCallWithError(QStringLiteral("ProjectDefinition.Getlist"), 5, QStringLiteral("Injected"));
    EXPECT_EQ(ErrorOf([&] {
                  projects->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), list)});
              }),
              5);
    projects->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), list)});
    EXPECT_GE(list->RowCount(), 1);

    // The recorder keeps a copy of what went in, untouched by later changes of the caller's table.
    auto wbs = bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    auto methods = bapi->DimAsTable(wbs, QStringLiteral("Maintain"), QStringLiteral("IMethodProject"));
    methods->SetValue(methods->AppendRow(), QStringLiteral("METHOD"), QStringLiteral("Save"));
    // Emptying the record first makes calls()[0] the Maintain that follows, and not one of the
    // Getlist calls above.
    sap.system->ClearCalls();
    sap.system->FailNextCallWithError(QStringLiteral("WorkBreakdownStruct.Maintain"), 5, QStringLiteral("Injected"));
    EXPECT_EQ(ErrorOf([&] { wbs->Call(QStringLiteral("Maintain"), {sapgui::Arg(QStringLiteral("IMethodProject"), methods)}); }), 5);
    // Row 1 is changed after the call. The record still says "Save", so it holds rows of its own
    // and not a pointer to this table. It also holds the call although that call raised an error.
    methods->SetValue(1, QStringLiteral("METHOD"), QStringLiteral("Changed"));
    ASSERT_EQ(sap.system->calls().size(), 1);
    EXPECT_EQ(sap.system->calls()[0].name, QStringLiteral("WorkBreakdownStruct.Maintain"));
    // The record keeps its tables under the argument name in upper case, whatever spelling the
    // caller used.
    EXPECT_EQ(sap.system->calls()[0].tables.value(QStringLiteral("IMETHODPROJECT"))->Value(1, QStringLiteral("METHOD")),
              QVariant(QStringLiteral("Save")));

    // After the cut both an object fetched earlier and the request for a new one raise 8793, so
    // holding on to an object does not get round the connection check.
    sap.system->CutConnections();
    EXPECT_EQ(bapi->Connection().IsConnected(), 0);
    EXPECT_EQ(ErrorOf([&] {
                  projects->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), list)});
              }),
              8793);
    EXPECT_EQ(ErrorOf([&] { bapi->GetSAPObject(QStringLiteral("Network")); }), 8793);
}

// A refusal in the return structure alone: nothing stored, no message rows, the next call answers again.
TEST(SapBusinessObjects, RefusedCallAnswersInReturnAlone)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    auto network = bapi->GetSAPObject(QStringLiteral("Network"));
    auto methods = bapi->DimAsTable(network, QStringLiteral("Maintain"), QStringLiteral("IMethodProject"));
    methods->SetValue(methods->AppendRow(), QStringLiteral("METHOD"), QStringLiteral("Save"));
    auto messages = bapi->DimAsTable(network, QStringLiteral("Maintain"), QStringLiteral("EMessageTable"));
    // A leftover row from before the call. The refused call must leave the caller with no message
    // rows, so the count of 0 below can only come from the call having cleared or replaced this
    // table.
    messages->AppendRow();
    sapgui::StructurePtr result;
    // Both calls go through the same variables, so the second one also shows that the refusal in
    // "result" is overwritten.
    const auto call = [&] {
        network->Call(QStringLiteral("Maintain"), {sapgui::Arg(QStringLiteral("IMethodProject"), methods),
                                                   sapgui::Arg(QStringLiteral("EMessageTable"), messages),
                                                   sapgui::Arg(QStringLiteral("return"), result)});
    };
    sap.system->RefuseNextCall(QStringLiteral("Network.Maintain"), QStringLiteral("Network is locked"));
    call();
    EXPECT_EQ(result->Value(QStringLiteral("TYPE")).toString(), QStringLiteral("E"));
    EXPECT_EQ(result->Value(QStringLiteral("MESSAGE")).toString(), QStringLiteral("Network is locked"));
    EXPECT_EQ(messages->RowCount(), 0);
    // The same arguments now get through and bring one message. That shows the empty table above
    // to be part of the refusal, and not what Maintain gives for a lone Save.
    call();
    EXPECT_EQ(result->Value(QStringLiteral("MESSAGE")).toString(), QString());
    EXPECT_EQ(messages->RowCount(), 1) << "the save message";
}

} // namespace
