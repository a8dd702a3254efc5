// SPDX-License-Identifier: MIT
// The network road into a client that holds none of the plan's networks: where new networks start in a
// plan without WBS, and the numbers SAP gives them, which go into the plan so that the next export
// updates them instead of creating them again, once the planner let the plan be saved.

#include "core/startup.h"
#include "export/export_commands.h"
#include "export/network_engine.h"
#include "platform/msproject/project.h"
#include "tests/export/export_fixture.h"

#include <QFile>

namespace exporttest
{
namespace
{

// A plan without summary tasks: "T<text30>" an activity task, "M<text30>" a milestone task; saved as a
// plan file.
void NetworkPlan(ExportFixture& f, const QStringList& rows)
{
    f.NewPlan();
    for (const QString& row : rows) {
        msp::Task& task = row.startsWith(QLatin1Char('T'))
                              ? f.Activity(QStringLiteral("Task %1").arg(f.plan->Tasks().Count() + 1), 1)
                              : f.Milestone(QStringLiteral("Milestone %1").arg(f.plan->Tasks().Count() + 1), 1);
        task.SetText(30, row.mid(1));
    }
    f.app().startup.gMSProject->FileSaveAs(f.t.folder.File(QStringLiteral("plan.xml")));
}

QStringList Text30(const msp::Project& plan)
{
    QStringList texts;
    for (const auto& task : plan.Tasks())
        texts << task->Text(30);
    return texts;
}

// Whether the plan's file holds every one of the texts (the planning application keeps one copy of an
// open plan, so the file is read as text).
bool FileHolds(ExportFixture& f, const QStringList& texts)
{
    QFile file(f.t.folder.File(QStringLiteral("plan.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString content = QString::fromUtf8(file.readAll());
    for (const QString& text : texts)
        if (!content.contains(QStringLiteral(">") + text + QStringLiteral("<")))
            return false;
    return true;
}

TEST(NetworkRoad, NewNetworksAndTheNumbersSapGaveThem)
{
    struct Case {
        const char* what;
        const char* networkType;
        QStringList plan;
        QStringList networksSent; // NETWORK of the rows of INETWORK
        QStringList text30After;  // the plan's Text30 afterwards, in the open plan and in its file
    } cases[] = {
        {"internal numbering: the first network starts at the first task",
         "ZPS1",
         {"TA", "TA", "MA", "TB", "MB", "TB"},
         {"VEK000000001", "VEK000000002"},
         {"000004000010", "000004000010", "000004000010", "000004000011", "000004000011", "000004000011"}},
        {"without Text30 the plan's tasks still get one network",
         "ZPS1",
         {"T", "T", "M"},
         {"VEK000000001"},
         {"000004000010", "000004000010", "000004000010"}},
        {"external numbering keeps the key sent",
         "ZPS2",
         {"Tx", "TX"},
         {"VEK000000001", "VEK000000002"},
         {"VEK000000001", "VEK000000002"}},
        {"a milestone of another network keeps its Text30",
         "ZPS1",
         {"TA", "MB"},
         {"VEK000000001"},
         {"000004000010", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportFixture f(QStringLiteral("200"));
        Settings& s = f.app().settings;
        s.ChNet = true;
        s.TipoNet = QString::fromLatin1(c.networkType);
        NetworkPlan(f, c.plan);
        f.ClearCalls();
        f.t.script.msgbox.Answer(ui::vbYes);
        ExportNetwork(f.app());
        const auto calls = f.MaintainCalls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(coretest::TableColumn(calls[0].tables.value(QStringLiteral("INETWORK")), QStringLiteral("NETWORK")),
                  c.networksSent);
        EXPECT_FALSE(
            coretest::TableColumn(calls[0].tables.value(QStringLiteral("IACTIVITY")), QStringLiteral("NETWORK"))
                .contains(QString()))
            << "an activity without a network";
        EXPECT_EQ(Text30(*f.plan), c.text30After);
        EXPECT_TRUE(f.plan->Saved());
        EXPECT_TRUE(FileHolds(f, c.text30After));
        // The first task is in the first network made; the log says what it became.
        const QString log = ProcessingLog(f.app());
        EXPECT_TRUE(
            log.contains(QStringLiteral("Network VEK000000001 is %1 in Text30 of the plan").arg(c.text30After[0])))
            << log.toStdString();

        // The same plan again: its networks are found and updated.
        ExportNetwork(f.app());
        EXPECT_EQ(f.app().log.gNetworksCreated, 0);
        EXPECT_EQ(f.app().log.gActivitiesCreated, 0);
        EXPECT_EQ(f.app().log.gNetworksUpdated, c.networksSent.size());
    }
}

// A "Maintain" that fails stores nothing; the plan keeps its Text30 and is not saved.
TEST(NetworkRoad, FailedCallLeavesThePlanAsItWas)
{
    ExportFixture f(QStringLiteral("200"));
    Settings& s = f.app().settings;
    s.ChNet = true;
    s.PlantNet = QStringLiteral("9999");
    NetworkPlan(f, {"TA", "TA"});
    f.t.script.msgbox.Answer(ui::vbOK);
    ExportNetwork(f.app());
    EXPECT_EQ(Text30(*f.plan), (QStringList{"A", "A"}));
    EXPECT_FALSE(FileHolds(f, {"000004000010"}));
    EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation have been not")))
        << Status(f.app()).toStdString();
}

// The project road finds its networks through the WBS: the plan's Text30 stay as they are.
TEST(NetworkRoad, ProjectRoadLeavesText30Alone)
{
    ExportFixture f(QStringLiteral("100"));
    Settings& s = f.app().settings;
    s.ChNet = true;
    f.NewPlan();
    f.Summary(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia"), 1);
    f.Activity(QStringLiteral("Nova atividade"), 2).SetText(30, QStringLiteral("X"));
    ExportRun run(f.app(), *f.plan);
    run.sap = ReadSap(f.app(), QStringLiteral("VK-1000"));
    MaintainNetworks(run, QStringLiteral("PRJ"), 1);
    EXPECT_EQ(f.app().log.gNetworksCreated, 1);
    EXPECT_EQ(Text30(*f.plan), (QStringList{"", "X"}));
}

} // namespace
} // namespace exporttest
