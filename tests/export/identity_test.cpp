// SPDX-License-Identifier: MIT
// Which SAP object each task is: plans of other shapes than the demo's, exported through the menu back to
// the client they came from or into another one, change only the objects that are their copies; where the
// program cannot tell which object a task is, it says so and sends nothing; a plan closed while an
// export runs ends the run.

#include "core/fvek.h"
#include "core/startup.h"
#include "platform/msproject/application.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/sapsim/database.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"

#include <QFile>
#include <QStatusBar>

namespace exporttest
{
namespace
{

int MaintainCount(coretest::TestApp& t)
{
    int count = 0;
    for (const auto& call : t.sap->system->calls())
        count += call.name.endsWith(QLatin1String(".Maintain"), Qt::CaseInsensitive) ? 1 : 0;
    return count;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsActivity(const msp::Task* task)
{
    return task && !task->Summary() && !task->Milestone();
}

// The activity task whose next row has an ID that is the number of another activity of the same network
// (a new task there derives that number from its ID).
msp::Task& BeforeAnActivityNumber(msp::Project& plan)
{
    for (const auto& task : plan.Tasks()) {
        if (!IsActivity(task.get()) || !IsActivity(plan.Tasks().ByID(task->ID() + 1)))
            continue;
        const QString number = QString::number(task->ID() + 1).rightJustified(4, QLatin1Char('0'));
        for (const auto& other : plan.Tasks())
            if (IsActivity(other.get()) && other->WBS() == number && other->Text(30) == task->Text(30) &&
                other.get() != task.get())
                return *task;
    }
    ADD_FAILURE() << "no row before an activity number";
    throw std::runtime_error("no row");
}

// The task that holds the activity number a task at `id` would derive.
msp::Task& HolderOf(msp::Project& plan, int id, const QString& network)
{
    const QString number = QString::number(id).rightJustified(4, QLatin1Char('0'));
    for (const auto& task : plan.Tasks())
        if (IsActivity(task.get()) && task->WBS() == number && task->Text(30) == network)
            return *task;
    throw std::runtime_error("no holder");
}

// A new task without WBS right after `after`, in its network.
msp::Task& AddAfter(msp::Project& plan, msp::Task& after, const QString& name)
{
    const QString network = after.Text(30);
    const int level = after.OutlineLevel();
    msp::Task& added = plan.Tasks().Add(name, after.ID() + 1);
    added.SetOutlineLevel(level);
    added.SetText(30, network);
    added.SetDuration(QStringLiteral("2d"));
    return added;
}

// A task copied as the planning application pastes it: name, duration, resources and Text30 of the
// original; the WBS only when `keepWbs`.
void PasteCopy(msp::Project& plan, msp::Task& after, const msp::Task& original, bool keepWbs)
{
    msp::Task& copy = AddAfter(plan, after, original.Name() + QStringLiteral(" (cópia)"));
    copy.SetText(30, original.Text(30));
    copy.SetDuration(QStringLiteral("%1h").arg(double(original.Duration()) / 60.0));
    if (!original.Assignments().empty())
        copy.SetResourceNames(original.Assignments().front()->ResourceName());
    if (keepWbs)
        copy.SetWBS(original.WBS());
}

// The project road back to the client the plan came from: the plan is exported once unchanged (so SAP
// holds what it holds), then changed, and SAP changes only where the plan did.
TEST(Identity, ProjectRoadBackToItsOwnClient)
{
    const struct Case {
        const char* what;
        std::function<void(msp::Project&)> edit;
        QStringList changes;
        QString logLine; // a line the processing log holds afterwards
    } cases[] = {
        {"more than 10,000 rows: every task keeps the activity its WBS names",
         [](msp::Project& plan) {
             // Below the project's own task, which the export reads first.
             for (int i = 0; i < 10000; ++i)
                 plan.Tasks().AddBlank(2);
         },
         {},
         {}},
        {"a new task and a copied task whose IDs are activity numbers of their network",
         [](msp::Project& plan) {
             AddAfter(plan, BeforeAnActivityNumber(plan), QStringLiteral("Nova tarefa"));
             msp::Task& again = BeforeAnActivityNumber(plan);
             PasteCopy(plan, again, HolderOf(plan, again.ID() + 1, again.Text(30)), false);
         },
         // Each created once under the next free number; the activities they took their IDs from unchanged.
         {"+ ACTIVITY Memorial descritivo (cópia): ACTIVITY=0011; WORK_CNTR=ENG-MEC; PLANT=2100; "
          "DESCRIPTION=Memorial descritivo (cópia); NUMBER_OF_CAPACITIES=1; PROJECT_DEFINITION=VK-1000; "
          "WBS_ELEMENT=VK-1000-01-01; DURATION_NORMAL=8; DURATION_NORMAL_UNIT=DAY; DURATION_NORMAL_UNIT_ISO=DAY; "
          "EARLY_START_DATE=2026-01-05; EARLY_FINISH_DATE=2026-01-14; LATEST_START_DATE=2026-12-08; "
          "LATEST_FINISH_DATE=2026-12-17; UN_WORK=H",
          "+ ACTIVITY Nova tarefa: ACTIVITY=0012; DESCRIPTION=Nova tarefa; PROJECT_DEFINITION=VK-1000; "
          "WBS_ELEMENT=VK-1000-01-01; DURATION_NORMAL=2; DURATION_NORMAL_UNIT=DAY; DURATION_NORMAL_UNIT_ISO=DAY; "
          "EARLY_START_DATE=2026-01-05; EARLY_FINISH_DATE=2026-01-06; LATEST_START_DATE=2026-12-16; "
          "LATEST_FINISH_DATE=2026-12-17; UN_WORK=H"},
         QStringLiteral("the task becomes")},
        {"a task moved under another WBS element of its network: its activity follows it",
         [](msp::Project& plan) {
             msp::Task& moved = Named(plan, QStringLiteral("Comissionamento a frio"));
             const int level = Named(plan, QStringLiteral("Testes hidrostáticos")).OutlineLevel();
             // Before the task the activity milestone follows, so the milestone stays with its activity.
             plan.Tasks().Move(moved.ID(), 1, Named(plan, QStringLiteral("Testes hidrostáticos")).ID());
             moved.SetOutlineLevel(level);
         },
         {"ACTIVITY Comissionamento a frio WBS_ELEMENT: VK-1000-03 -> VK-1000-02-02"},
         QStringLiteral("\"Comissionamento a frio\"): WBS element VK-1000-03 -> VK-1000-02-02")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip r(kLanguages[0]);
        const QString file = r.ImportProject();
        r.ExportProject(file, QStringLiteral("100"));
        r.t->startup.gMSProject->FileClose();
        const NetworkTables before = r.ProjectNetworks(QStringLiteral("100"));
        const int activities = ClientRows(r.t, "AFVC", QStringLiteral("100"));
        r.EditPlan(file, c.edit);
        const QString status = r.ExportProject(file, QStringLiteral("100"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
        EXPECT_EQ(FieldChanges(before, r.ProjectNetworks(QStringLiteral("100"))), c.changes);
        EXPECT_EQ(ClientRows(r.t, "AFVC", QStringLiteral("100")), activities + r.t->log.gActivitiesCreated);
        if (!c.logLine.isEmpty()) {
            EXPECT_TRUE(ProcessingLog(r.t.app).contains(c.logLine)) << ProcessingLog(r.t.app).toStdString();
        }
    }
}

// A copy that kept its original's WBS claims the same activity: the run stops before its call, names both
// tasks and sends nothing.
TEST(Identity, OneCallNeverCarriesTwoRowsForOneActivity)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportNetworks();
    r.EditPlan(file, [](msp::Project& plan) {
        msp::Task& original = Named(plan, QStringLiteral("Arranjo geral"));
        PasteCopy(plan, Named(plan, QStringLiteral("Lista de cabos")), original, true);
    });
    const NetworkTables before = r.Networks(QStringLiteral("100"), {"000004000001", "VK1000-MONT", "001000000100"});
    r.t.script.msgbox.Answer(ui::vbOK);
    r.t.sap->system->ClearCalls();
    const QString status = r.ExportNetworks(file, QStringLiteral("100"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed"))) << status.toStdString();
    ASSERT_EQ(r.t.script.msgbox.texts().size(), 1);
    const QString message = r.t.script.msgbox.texts()[0];
    EXPECT_TRUE(message.contains(QStringLiteral("\"Arranjo geral\"")) &&
                message.contains(QStringLiteral("\"Arranjo geral (cópia)\"")) &&
                message.contains(QStringLiteral("activity 0030 of network 000004000001")))
        << message.toStdString();
    EXPECT_EQ(MaintainCount(r.t), 0);
    EXPECT_EQ(FieldChanges(before, r.Networks(QStringLiteral("100"), {"000004000001", "VK1000-MONT", "001000000100"})),
              QStringList());
}

// The same on the project road: the network call is made and checked before the WBS calls, so the run
// stops with SAP as it was, though the plan's WBS changed too.
TEST(Identity, ProjectRoadStopsBeforeItsWbsCallsWhenTwoTasksAreOneActivity)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportProject();
    r.EditPlan(file, [](msp::Project& plan) {
        Named(plan, QStringLiteral("Engenharia elétrica")).SetName(QStringLiteral("Engenharia elétrica e controle"));
        PasteCopy(plan, Named(plan, QStringLiteral("Lista de cabos")), Named(plan, QStringLiteral("Arranjo geral")),
                  true);
    });
    const QStringList before = ClientHolding(r.t, QStringLiteral("100"));
    r.t.sap->system->ClearCalls();
    // The box that stops the run, once the definition's question was answered.
    bool queued = false;
    r.t.script.pump.OnDoEvents([&] {
        if (!queued && r.t.script.msgbox.pending() == 0 && !r.t.script.msgbox.texts().isEmpty()) {
            queued = true;
            r.t.script.msgbox.Answer(ui::vbOK);
        }
    });
    const QString status = r.ExportProject(file, QStringLiteral("100"));
    r.t.script.pump.OnDoEvents({});
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed"))) << status.toStdString();
    const QStringList told = r.t.script.msgbox.texts().filter(QStringLiteral("nothing was sent"));
    ASSERT_EQ(told.size(), 1) << r.t.script.msgbox.texts().join('|').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("\"Arranjo geral\"")) &&
                told[0].contains(QStringLiteral("\"Arranjo geral (cópia)\"")) &&
                told[0].contains(QStringLiteral("activity 0030 of network 000004000001")))
        << told[0].toStdString();
    // The project definition's own call, which comes before the export reads the plan, is the only one.
    EXPECT_EQ(MaintainCount(r.t), 1);
    EXPECT_EQ(ClientHolding(r.t, QStringLiteral("100")), before);
}

// A network of no project in a client, numbered as the demo client's engineering network.
void ForeignNetwork(coretest::TestApp& t, const QString& client)
{
    const auto run = [&](const QString& sql) {
        sapsim::Statement s(t.sap->system->db().handle(), sql);
        s.Run();
    };
    for (const QString& table : {QStringLiteral("AFKO"), QStringLiteral("AFVC")}) {
        run(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE MANDT = '100' AND "
                           "NETWORK = '000004000001'%2")
                .arg(table, table == QLatin1String("AFVC") ? QStringLiteral(" AND ELEMENT = ''") : QString()));
        run(QStringLiteral("UPDATE copied SET MANDT = '%1', PROJECT_DEFINITION = '', WBS_ELEMENT = ''").arg(client));
        run(QStringLiteral("INSERT INTO %1 SELECT * FROM copied").arg(table));
        run(QStringLiteral("DROP TABLE copied"));
    }
}

// A plan carrying the demo client's network numbers in Text30, exported into a client that holds a
// network of one of those numbers in no project: that network is not the plan's and stays as it was,
// the project's networks are created (the log says why), and the next export only updates them.
TEST(Identity, Text30NumbersOfAnotherClientTouchNoForeignNetwork)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportProject();
    ForeignNetwork(r.t, QStringLiteral("200"));
    const QStringList number{QStringLiteral("000004000001")};
    const NetworkTables foreign = r.Networks(QStringLiteral("200"), number);
    ASSERT_EQ(RowCount(foreign.activities), 15);
    QString status = r.ExportProject(file, QStringLiteral("200"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
    EXPECT_TRUE(ProcessingLog(r.t.app).contains(
        QStringLiteral("SAP holds no network 000004000001 in project VK-1000; the task starts new network")))
        << ProcessingLog(r.t.app).toStdString();
    EXPECT_EQ(FieldChanges(foreign, r.Networks(QStringLiteral("200"), number)), QStringList());
    const NetworkTables copy = r.ProjectNetworks(QStringLiteral("200"));
    EXPECT_EQ(RowCount(copy.activities), RowCount(r.ProjectNetworks(QStringLiteral("100")).activities));
    EXPECT_FALSE(coretest::TableColumn(copy.activities, QStringLiteral("NETWORK")).contains(number[0]));

    r.t->startup.gMSProject->FileClose();
    status = r.ExportProject(file, QStringLiteral("200"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
    EXPECT_EQ(r.t->log.gNetworksCreated, 0);
    EXPECT_EQ(r.t->log.gActivitiesCreated, 0);
    EXPECT_EQ(FieldChanges(foreign, r.Networks(QStringLiteral("200"), number)), QStringList());
    // A fixed milestone's created row has no scheduled dates; its update fills the forecast.
    EXPECT_EQ(FieldChanges(copy, r.ProjectNetworks(QStringLiteral("200"))),
              QStringList{"MILESTONE Obra entregue SCHED_MILESTONE_DATE_FORECAST: 00000000 -> 2026-04-28"});
}

const QStringList kDemoNetworks = {"000004000001", "VK1000-MONT", "001000000100"};

msp::Resource& ResourceNamed(msp::Project& plan, const QString& name)
{
    msp::Resource* resource = plan.Resources().Find(name);
    return resource ? *resource : plan.Resources().Add(name);
}

// The network road back to the client the networks came from (its plans have no WBS elements): a third
// resource and a changed element of an activity SAP holds both arrive, and so does the change of an
// activity that SAP holds under another WBS element than its network's.
TEST(Identity, NetworkRoadBackToItsOwnClient)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportNetworks();
    r.ExportNetworks(file, QStringLiteral("100"));
    r.t->startup.gMSProject->FileClose();
    const NetworkTables before = r.Networks(QStringLiteral("100"), kDemoNetworks);
    r.EditPlan(file, [](msp::Project& plan) {
        msp::Task& task = Named(plan, QStringLiteral("Memorial descritivo"));
        ASSERT_EQ(task.Assignments().size(), 2u);
        task.Assignments()[1]->SetUnits(2.0);
        task.Assign(ResourceNamed(plan, QStringLiteral("SOLDA")));
        Named(plan, QStringLiteral("Comissionamento a frio")).SetWork(QStringLiteral("90h"));
    });
    const QString status = r.ExportNetworks(file, QStringLiteral("100"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
    // The new element follows the highest number SAP holds for the activity (R003).
    EXPECT_EQ(FieldChanges(before, r.Networks(QStringLiteral("100"), kDemoNetworks)),
              (QStringList{"ACTIVITY Comissionamento a frio WORK_ACTIVITY: 120 -> 90",
                           "ELEMENT VK-1000-01/0010/R002 NUMBER_OF_CAPACITIES: 0.5 -> 2",
                           "+ ELEMENT VK-1000-01/0010/R004: ACTIVITY=0010; ELEMENT=R004; WORK_CNTR=SOLDA; PLANT=2100; "
                           "DESCRIPTION=SOLDA; NUMBER_OF_CAPACITIES=1; PROJECT_DEFINITION=VK-1000"}));
}

// The network road writes the numbers SAP gave its new networks into Text30 and asks before it saves
// the plan; it never writes an activity number over a WBS code of the planner's own.
TEST(Identity, NetworkRoadAsksBeforeItSavesThePlan)
{
    for (const ui::MsgBoxResult answer : {ui::vbYes, ui::vbNo}) {
        SCOPED_TRACE(answer == ui::vbYes ? "Yes" : "No");
        RoundTrip r(kLanguages[0]);
        const QString file = r.ImportNetworks();
        QStringList codes;
        r.EditPlan(file, [&](msp::Project& plan) {
            Named(plan, QStringLiteral("Arranjo geral")).SetWBS(QStringLiteral("ENG.1"));
            for (const auto& task : plan.Tasks())
                codes << task->WBS();
        });
        const QByteArray bytes = FileBytes(file);
        const QString status = r.ExportNetworks(file, QStringLiteral("200"), answer);
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
        msp::Project& plan = r.t->startup.gMSProject->ActiveProject();
        QStringList after;
        for (const auto& task : plan.Tasks())
            after << task->WBS();
        EXPECT_EQ(after, codes);
        const QStringList numbers = r.NetworkNumbers(QStringLiteral("200"));
        ASSERT_EQ(numbers.size(), 3);
        EXPECT_EQ(Named(plan, QStringLiteral("Arranjo geral")).Text(30), numbers[0]);
        if (answer == ui::vbYes) {
            EXPECT_TRUE(plan.Saved());
            const QString saved = QString::fromUtf8(FileBytes(file));
            EXPECT_TRUE(saved.contains(QStringLiteral(">ENG.1<")) &&
                        saved.contains(QStringLiteral(">%1<").arg(numbers[0])));
        } else {
            EXPECT_FALSE(plan.Saved());
            EXPECT_EQ(FileBytes(file), bytes);
            EXPECT_TRUE(ProcessingLog(r.t.app).contains(QStringLiteral("The plan was not saved (answered No)")));
        }
    }
}

// The networks of a plan with the numbers given; every other task deleted.
void KeepNetworks(msp::Project& plan, const QStringList& numbers)
{
    std::vector<msp::Task*> others;
    for (const auto& task : plan.Tasks())
        if (task && !numbers.contains(task->Text(30)))
            others.push_back(task.get());
    for (msp::Task* task : others)
        task->Delete();
}

QStringList Without(QStringList list, const QString& item)
{
    list.removeAll(item);
    return list;
}

// A plan the network road imported from the demo client carries that client's numbers in Text30. Exported
// into a client that holds a network of one of those numbers, it takes none of them: that network stays
// as it was, the plan's networks are created (the log names the client the number belongs to), the plan's
// author then names the target, and the next export into it only updates, saved or not. Exported back into
// the demo client, it creates its networks there anew and leaves the demo client's own as they were.
TEST(Identity, NetworkRoadTakesNoNetworkOfAClientThePlanDidNotComeFrom)
{
    const struct {
        const char* what;
        const Language& language;
        QStringList networks;
        ui::MsgBoxResult save;
        const char* line;
        const char* back;
    } cases[] = {
        {"demo plan, saved, English", kLanguages[0], kDemoNetworks, ui::vbYes,
         "network 000004000001 is a number of system DEV client 100; the task starts new network",
         "is a number of system DEV client 200; the task starts new network"},
        {"one network, the open plan, Portuguese",
         kLanguages[1],
         {"000004000001"},
         ui::vbNo,
         "a rede 000004000001 é um número do sistema DEV, mandante 100; a tarefa inicia a nova rede",
         "é um número do sistema DEV, mandante 200; a tarefa inicia a nova rede"},
    };
    const QStringList number{QStringLiteral("000004000001")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip r(c.language);
        const QString file = r.ImportNetworks();
        r.EditPlan(file, [&](msp::Project& plan) { KeepNetworks(plan, c.networks); });
        ForeignNetwork(r.t, QStringLiteral("200"));
        const NetworkTables foreign = r.Networks(QStringLiteral("200"), number);
        ASSERT_EQ(RowCount(foreign.activities), 15);
        const NetworkTables demo = r.Networks(QStringLiteral("100"), kDemoNetworks);

        QString status = r.ExportNetworks(file, QStringLiteral("200"), c.save);
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        EXPECT_FALSE(status.contains(QStringLiteral("not completed"))) << status.toStdString();
        const QString log = ProcessingLog(r.t.app);
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.line))) << log.toStdString();
        EXPECT_EQ(FieldChanges(foreign, r.Networks(QStringLiteral("200"), number)), QStringList());
        const QStringList numbers = r.NetworkNumbers(QStringLiteral("200"));
        const QStringList created = Without(numbers, number[0]);
        ASSERT_EQ(created.size(), c.networks.size());
        EXPECT_EQ(RowCount(r.Networks(QStringLiteral("200"), created).activities),
                  RowCount(r.Networks(QStringLiteral("100"), c.networks).activities));
        msp::Project& plan = r.t->startup.gMSProject->ActiveProject();
        const QString author = plan.Info().author;
        EXPECT_TRUE(author.endsWith(QStringLiteral(" - DEV - 200"))) << author.toStdString();
        EXPECT_EQ(QString::fromUtf8(FileBytes(file)).contains(QStringLiteral(">%1<").arg(author)), c.save == ui::vbYes);
        if (c.save == ui::vbYes)
            r.t->startup.gMSProject->FileClose();

        status = r.ExportNetworks(file, QStringLiteral("200"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        EXPECT_FALSE(status.contains(QStringLiteral("not completed"))) << status.toStdString();
        EXPECT_EQ(r.t->log.gNetworksCreated, 0);
        EXPECT_EQ(r.t->log.gActivitiesCreated, 0);
        EXPECT_EQ(r.NetworkNumbers(QStringLiteral("200")), numbers);
        EXPECT_EQ(FieldChanges(foreign, r.Networks(QStringLiteral("200"), number)), QStringList());

        EXPECT_TRUE(r.t->fvek().mdesconectar.UserClick());
        status = r.ExportNetworks(file, QStringLiteral("100"), ui::vbNo);
        EXPECT_FALSE(status.contains(QStringLiteral("not completed"))) << status.toStdString();
        EXPECT_EQ(r.t->log.gNetworksCreated, c.networks.size());
        EXPECT_TRUE(ProcessingLog(r.t.app).contains(QString::fromUtf8(c.back)));
        EXPECT_EQ(FieldChanges(demo, r.Networks(QStringLiteral("100"), kDemoNetworks)), QStringList());
        EXPECT_TRUE(r.t->startup.gMSProject->ActiveProject().Info().author.endsWith(QStringLiteral(" - DEV - 100")));
    }
}

// A milestone still naming a network of the demo client after the run gave the plan new numbers: the
// plan's author keeps naming the demo client (the next export takes none of its numbers) and the log
// says why.
TEST(Identity, NetworkRoadKeepsThePlansAuthorWhileItNamesAnotherClientsNetwork)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportNetworks();
    QString author;
    r.EditPlan(file, [&](msp::Project& plan) {
        author = plan.Info().author;
        const msp::Task* before = nullptr;
        for (const auto& task : plan.Tasks()) {
            if (task && task->Milestone() && before && before->Text(30) == QLatin1String("000004000001")) {
                task->SetText(30, QStringLiteral("VK1000-MONT"));
                return;
            }
            before = task.get();
        }
        ADD_FAILURE() << "no milestone after an activity of 000004000001";
    });
    ASSERT_TRUE(author.endsWith(QStringLiteral(" - DEV - 100"))) << author.toStdString();
    const QString status = r.ExportNetworks(file, QStringLiteral("200"), ui::vbYes);
    EXPECT_FALSE(status.contains(QStringLiteral("not completed"))) << status.toStdString();
    EXPECT_EQ(r.t->log.gNetworksCreated, kDemoNetworks.size());
    EXPECT_EQ(r.t->startup.gMSProject->ActiveProject().Info().author, author);
    EXPECT_TRUE(ProcessingLog(r.t.app).contains(
        QStringLiteral(
            "The plan's author stays %1: Text30 still names networks VK1000-MONT, not of system DEV client 200")
            .arg(author)))
        << ProcessingLog(r.t.app).toStdString();
}

// Durations go out in the time unit of the networks' project, whatever the session read before; networks
// of no project send them in days.
TEST(Identity, NetworkRoadSendsDurationsInTheTimeUnitOfItsProject)
{
    const struct {
        const char* what;
        bool projectReadBefore;
        const char* client;
    } cases[] = {
        {"first command of the session", false, "100"},
        {"after a project was read", true, "100"},
        {"networks of no project", false, "200"},
    };
    QStringList first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip r(kLanguages[0]);
        if (c.projectReadBefore)
            r.ImportProject();
        const QString file = r.ImportNetworks();
        r.t.sap->system->ClearCalls();
        const QString client = QString::fromLatin1(c.client);
        r.ExportNetworks(file, client, client == QLatin1String("200") ? std::optional(ui::vbYes) : std::nullopt);
        sapgui::TablePtr activities;
        for (const auto& call : r.t.sap->system->calls())
            if (call.name.endsWith(QLatin1String(".Maintain"), Qt::CaseInsensitive) && !activities)
                activities = call.tables.value(QStringLiteral("IACTIVITY"));
        const QStringList durations =
            FieldRows(activities, {"DESCRIPTION", "DURATION_NORMAL", "DURATION_NORMAL_UNIT_ISO"});
        EXPECT_TRUE(durations.filter(QStringLiteral("Lista de cabos|6|DAY")).size() == 1)
            << durations.join(' ').toStdString();
        if (first.isEmpty())
            first = durations;
        EXPECT_EQ(durations, first);
    }
}

// A plan closed while an export runs: through the plan window it is refused and the run goes on; closed
// through the application it ends the run as not completed, and nothing is sent after the close.
TEST(Identity, PlanClosedWhileAnExportRuns)
{
    for (const bool window : {true, false}) {
        SCOPED_TRACE(window ? "plan window" : "application");
        RoundTrip r(kLanguages[0]);
        const QString file = r.ImportProject();
        r.t.sap->system->ClearCalls();
        int callsAtClose = -1;
        std::unique_ptr<msp::PlanWindow> planWindow;
        QString refusal;
        r.t.script.pump.OnDoEvents([&] {
            if (callsAtClose >= 0 || MaintainCount(r.t) == 0)
                return;
            callsAtClose = MaintainCount(r.t);
            msp::Application& msp = *r.t->startup.gMSProject;
            if (window) {
                planWindow = std::make_unique<msp::PlanWindow>(msp);
                planWindow->SetMessenger([&](const QString& text) { refusal = text; });
                planWindow->Close();
            } else {
                msp.FileClose();
                r.t.script.msgbox.Answer(ui::vbOK);
            }
        });
        const QString status = r.ExportProject(file, QStringLiteral("200"));
        r.t.script.pump.OnDoEvents({});
        ASSERT_GE(callsAtClose, 1);
        if (window) {
            EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("in use by the export"))) << refusal.toStdString();
            EXPECT_EQ(r.t->startup.gMSProject->ProjectsCount(), 1);
        } else {
            EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed")))
                << status.toStdString();
            EXPECT_EQ(MaintainCount(r.t), callsAtClose);
            EXPECT_TRUE(r.t.script.msgbox.texts().last().contains(QStringLiteral("closed while the export ran")));
        }
    }
}

} // namespace
} // namespace exporttest
