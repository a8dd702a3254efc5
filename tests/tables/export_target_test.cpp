// SPDX-License-Identifier: MIT
// The tables export against what the target holds, as the user reaches it through the menu: target rows
// read by their own layout, the element updates held back until the created activities exist, and a
// whole project created from a folder in an empty client.

#include "core/fvek.h"
#include "export/fexportnet.h"
#include "platform/runtime/ansi_file.h"
#include "tests/tables/tables_fixture.h"

namespace tablestest
{
namespace
{

using tables::FolderFile;

class ExportTarget : public ::testing::Test
{
  protected:
    QString Status() { return f.Status(); }
    // Tables > Export of folder through the menu: Yes to go on after the project definition.
    void ExportFolder(const QString& folder)
    {
        f.TickAllTables();
        f.t.script.msgbox.Answer(ui::vbYes);
        ASSERT_TRUE(f.ExportTablesFromTheMenu(folder + QStringLiteral("/Activity.csv")));
    }
    // Network > table export of folder through the menu.
    void ExportNetworkFolder(const QString& folder)
    {
        f.TickAllTables();
        f.t.script.dialogs.Choose(folder + QStringLiteral("/Activity.csv"));
        f.t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"), [](fexportnet& d) { d.cok.UserClick(); });
        ASSERT_TRUE(f.app().fvek().mexportarnetworktable.UserClick());
    }
    void ExpectCompleted()
    {
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
            << Status().toStdString();
    }

    TablesFixture f;
};

// The Maintain calls system received since its call n.
QList<const sapsim::RecordedCall*> MaintainsSince(const sapsim::System& system, qsizetype n)
{
    QList<const sapsim::RecordedCall*> maintains;
    const QList<sapsim::RecordedCall>& calls = system.calls();
    for (qsizetype c = n; c < calls.size(); ++c)
        if (calls[c].name.endsWith(QLatin1String(".Maintain")))
            maintains << &calls[c];
    return maintains;
}

// The methods of a Maintain call, "ObjectType Method", without the closing Save.
QStringList Methods(const sapsim::RecordedCall& call)
{
    QStringList methods;
    const sapgui::TablePtr table = call.tables.value(QStringLiteral("IMETHODPROJECT"));
    for (int r = 1; table && r <= table->RowCount(); ++r) {
        const QString method = table->Value(r, QStringLiteral("METHOD")).toString();
        if (method != QLatin1String("Save"))
            methods << table->Value(r, QStringLiteral("OBJECTTYPE")).toString() + QLatin1Char(' ') + method;
    }
    return methods;
}

// The target reads its networks, WBS milestones, activities, activity milestones and relations in layouts
// whose field order is not memory's: each row is still found by its own fields, so the folder's edits
// update SAP's objects and nothing is created. (Read by memory's field positions, no milestone and no
// network of the target matched: each was created again, and SAP's own kept its old texts.)
TEST_F(ExportTarget, TargetRowsAreReadByTheirOwnFieldOrder)
{
    const auto before = f.GetinfoFields(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    const QList<Edit> edits = {
        {FolderFile::WbsMilestone, 1, "Description", "Engenharia aprovada em revisão", "WbsMilestone 1 DESCRIPTION",
         "Engenharia aprovada em revisão"},
        {FolderFile::Network, 2, "Short_Text", "Rede de utilidades revista", "Network 2 SHORT_TEXT",
         "Rede de utilidades revista"},
        {FolderFile::ActivityMilestone, 2, "Description", "Utilidades prontas e testadas",
         "ActivityMilestone 2 DESCRIPTION", "Utilidades prontas e testadas"},
        {FolderFile::Activity, 3, "Description", "Arranjo geral revisto", "Activity 3 DESCRIPTION",
         "Arranjo geral revisto"},
    };
    for (const Edit& e : edits)
        TablesFixture::SetField(folder, e.file, e.row, QString::fromLatin1(e.column), QString::fromUtf8(e.value));
    {
        ReversedLayouts reversed(f.system(),
                                 {{QStringLiteral("WorkBreakdownStruct.Getinfo"), QStringLiteral("EWbsMilestoneTable")},
                                  {QStringLiteral("WorkBreakdownStruct.Getinfo"), QStringLiteral("EActivityTable")},
                                  {QStringLiteral("Network.Getinfo"), QStringLiteral("ENetwork")},
                                  {QStringLiteral("Network.Getinfo"), QStringLiteral("EActivityMilestone")},
                                  {QStringLiteral("Network.Getinfo"), QStringLiteral("ERelation")}});
        ExportFolder(folder);
    }
    ExpectCompleted();
    EXPECT_EQ(f.Created(), 0);
    EXPECT_GT(f.app().log.gWbsMilestonesUpdated, 0);
    EXPECT_GT(f.app().log.gActivityMilestonesUpdated, 0);
    EXPECT_GT(f.app().log.gRelationsUpdated, 0);
    const QStringList moved = TablesFixture::Changed(before, f.GetinfoFields(QStringLiteral("VK-1000")));
    EXPECT_EQ(MovedBesides(moved, edits), QStringList());
}

// The memory row of table whose field holds value; 0 when none.
int RowWhere(const sapgui::TablePtr& table, const char* field, const QString& value)
{
    for (int r = 1; table && r <= table->RowCount(); ++r)
        if (table->Value(r, QString::fromLatin1(field)).toString() == value)
            return r;
    return 0;
}

// A new activity (a copy of the folder's first one as 0990) and a changed element, sent to target by
// send: the call that creates the activity carries no element update; after it, one more call carries
// exactly the element updates, so that an element of a created activity finds its activity in SAP. calls:
// the Maintain calls of the run.
void ExpectElementUpdatesAfterTheActivities(TablesFixture& f, const QString& folder, const sapsim::System& target,
                                            const std::function<void()>& send, int calls)
{
    const int added = int(rt::ReadAnsiLines(tables::FolderFilePath(folder, FolderFile::Activity)).size());
    TablesFixture::AppendCopy(folder, FolderFile::Activity, 1, QStringLiteral("Activity"), QStringLiteral("_0990"));
    TablesFixture::SetField(folder, FolderFile::Activity, added, QStringLiteral("Description"),
                            QStringLiteral("Inspeção adicional"));
    TablesFixture::SetField(folder, FolderFile::ActivityElement, 1, QStringLiteral("Description"),
                            QStringLiteral("Projetista revisor"));
    const QStringList element =
        rt::ReadAnsiLines(tables::FolderFilePath(folder, FolderFile::ActivityElement))[1].split(QLatin1Char(';'));
    const qsizetype elements =
        rt::ReadAnsiLines(tables::FolderFilePath(folder, FolderFile::ActivityElement)).size() - 1;
    const qsizetype first = target.calls().size();
    send();
    EXPECT_TRUE(f.Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << f.Status().toStdString();
    const LogState& log = f.app().log;
    EXPECT_EQ(log.gActivitiesCreated, 1);
    EXPECT_EQ(log.gActivityElementsUpdated, elements);

    const QList<const sapsim::RecordedCall*> maintains = MaintainsSince(target, first);
    ASSERT_EQ(maintains.size(), calls);
    const QStringList network = Methods(*maintains[calls - 2]);
    EXPECT_TRUE(network.contains(QStringLiteral("NetworkActivity Create")))
        << network.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(network.contains(QStringLiteral("NetworkActivityElement Update")));
    EXPECT_EQ(Methods(*maintains[calls - 1]), QStringList(elements, QStringLiteral("NetworkActivityElement Update")));

    f.ReadFromSap(QStringLiteral("VK-1000"));
    const ProjectTables& t = f.app().tables;
    const int created = RowWhere(t.gEActivityTable, "DESCRIPTION", QStringLiteral("Inspeção adicional"));
    ASSERT_GT(created, 0);
    EXPECT_EQ(t.gEActivityTable->Value(created, QStringLiteral("ACTIVITY")).toString(), QStringLiteral("0990"));
    const int changed = RowWhere(t.gEActivityElement, "DESCRIPTION", QStringLiteral("Projetista revisor"));
    ASSERT_GT(changed, 0);
    // The target may have numbered the network anew; the activity and the element are the folder's.
    for (const int c : {1, 2})
        EXPECT_EQ(
            QLatin1Char('_') +
                t.gEActivityElement->Value(changed, tables::Format(FolderFile::ActivityElement).columns[c]).toString(),
            element[c]);
}

TEST_F(ExportTarget, ProjectFolderSendsTheElementUpdatesInAFifthCall)
{
    const QString folder = f.ImportTablesFromTheMenu();
    ExpectElementUpdatesAfterTheActivities(
        f, folder, f.system(), [&] { ExportFolder(folder); }, 5);
}

TEST_F(ExportTarget, NetworkFolderSendsTheElementUpdatesInASecondCall)
{
    f.ImportNetworkFromTheMenu(QStringLiteral("VK1000-MONT"));
    const QString folder = f.root + QLatin1Char('/') + f.app().settings.Project;
    ASSERT_EQ(f.app().settings.Project, QStringLiteral("VK1000-MONTNet"));
    ExpectElementUpdatesAfterTheActivities(
        f, folder, f.system(), [&] { ExportNetworkFolder(folder); }, 2);
}

// The source gained an activity since the project went to QAS: the second transfer creates it and sends the
// element updates in a fifth call.
TEST_F(ExportTarget, TransferSendsTheElementUpdatesInAFifthCall)
{
    const std::shared_ptr<sapsim::System> qas = f.AddQas();
    ASSERT_TRUE(f.TransferToQasFromTheMenu());
    ExpectCompleted();
    f.app().fvek().mdesconectar.UserClick();
    f.t.QueueLogon();
    ASSERT_TRUE(f.app().fvek().mconectar.UserClick());
    const QString folder = f.ImportTablesFromTheMenu();
    const auto send = [&] {
        ExportFolder(folder); // the new activity and the element's text into the source first
        ExpectCompleted();
        ASSERT_TRUE(f.TransferToQasFromTheMenu());
    };
    ExpectElementUpdatesAfterTheActivities(f, folder, *qas, send, 5);
}

// Tables > Import of VK-1000 from client 100, then Tables > Export of that folder into an empty client 200:
// every object is created through the Maintain layouts, and client 200 then holds what client 100 holds,
// field by field, but for the differences the golden lists: numbers the target gives (its internal network
// number, its milestone numbers) and the cleaned column's texts. Work done and components are left out of
// the comparison: no Maintain sends them.
TEST_F(ExportTarget, AWholeProjectIsCreatedFromAFolderInAnEmptyClient)
{
    const QString folder = f.ImportTablesFromTheMenu();
    const auto source = f.GetinfoFields(QStringLiteral("VK-1000"));
    f.t.sap->AddEmptyClient(QStringLiteral("200"));
    f.app().fvek().mdesconectar.UserClick();
    f.t.QueueLogon([](sapgui::LogonData& d) { d.client = QStringLiteral("200"); });
    ASSERT_TRUE(f.app().fvek().mconectar.UserClick());
    ASSERT_EQ(f.app().sap.gBapi->Connection().client, QStringLiteral("200"));

    ExportFolder(folder); // Yes: the project definition was created
    ExpectCompleted();
    EXPECT_EQ(
        f.t.script.msgbox.texts().last(),
        QStringLiteral("Project Definition VK-1000 - Ampliação da planta São Paulo created with success! Continue?"));
    const LogState& log = f.app().log;
    const QList<QPair<const char*, qint64>> counts = {
        {"WBS elements", log.gWbsCreated},
        {"WBS milestones", log.gWbsMilestonesCreated},
        {"networks", log.gNetworksCreated},
        {"activities", log.gActivitiesCreated},
        {"activity elements", log.gActivityElementsCreated},
        {"activity milestones", log.gActivityMilestonesCreated},
        {"relations", log.gRelationsCreated},
        {"updates", log.gWbsUpdated + log.gWbsMilestonesUpdated + log.gNetworksUpdated + log.gActivitiesUpdated +
                        log.gActivityElementsUpdated + log.gActivityMilestonesUpdated + log.gRelationsUpdated}};
    QString report = QStringLiteral("created in client 200:\n");
    for (const auto& [name, count] : counts)
        report += QStringLiteral("%1 %2\n").arg(QLatin1String(name)).arg(count);
    report += QStringLiteral("\nfields that differ from client 100:\n");
    static const QStringList workDone = {QStringLiteral("ACTUAL_COST"),        QStringLiteral("ACTUAL_START_DATE"),
                                         QStringLiteral("ACTUAL_FINISH_DATE"), QStringLiteral("COMPLETE"),
                                         QStringLiteral("PLANNED_COST"),       QStringLiteral("WORK_FORECAST"),
                                         QStringLiteral("WORK_ACTUAL")};
    for (const QString& change : TablesFixture::Changed(source, f.GetinfoFields(QStringLiteral("VK-1000")))) {
        const QString name = change.section(QStringLiteral(": "), 0, 0);
        if (!name.startsWith(QLatin1String("Component ")) && !workDone.contains(name.section(QLatin1Char(' '), 2)))
            report += change + QLatin1Char('\n');
    }
    EXPECT_TRUE(testsupport::MatchesGolden(report.toUtf8(), QStringLiteral("tables/golden/empty-client.txt")));
}

} // namespace
} // namespace tablestest
