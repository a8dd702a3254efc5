// SPDX-License-Identifier: MIT
// The export from memory: a project folder changed in a spreadsheet goes back to SAP with exactly those
// changes; sent again unchanged, everything is an update.

#include "core/fvek.h"
#include "core/processing_log.h"
#include "tables/export_memory.h"
#include "tests/tables/tables_fixture.h"

#include <QDir>
#include <utility>

namespace tablestest
{
namespace
{

using tables::FolderFile;

// The fake clock of a test App, letting the test act when the program pauses (the two seconds before
// the WBS milestones are sent).
class PausingClock final : public rt::Clock
{
  public:
    PausingClock(rt::Clock& base, std::function<void()> onSleep) : base_(base), onSleep_(std::move(onSleep)) {}
    float Timer() const override { return base_.Timer(); }
    double Monotonic() const override { return base_.Monotonic(); }
    QDateTime Now() const override { return base_.Now(); }
    void Sleep(int milliseconds) override
    {
        base_.Sleep(milliseconds);
        onSleep_();
    }

  private:
    rt::Clock& base_;
    std::function<void()> onSleep_;
};

// Runs action once, when panel 1 of the status bar first shows text (a moment between two calls of a run).
class AtStatus final : public ui::Binder
{
  public:
    AtStatus(ui::StatusBar& bar, QString text, std::function<void()> action)
        : bar_(bar), next_(bar.binder()), text_(std::move(text)), action_(std::move(action))
    {
        bar_.SetBinder(this);
    }
    ~AtStatus() override { bar_.SetBinder(next_); }
    void Sync(ui::Prop what) override
    {
        if (action_ && bar_.Panels(1).Text() == text_)
            std::exchange(action_, {})();
        if (next_)
            next_->Sync(what);
    }
    bool done() const { return !action_; }

  private:
    ui::StatusBar& bar_;
    ui::Binder* next_;
    QString text_;
    std::function<void()> action_;
};

class ExportMemory : public ::testing::Test
{
  protected:
    // Reads the project from SAP and returns its tables as text.
    QString SapText(const QString& project = QStringLiteral("VK-1000"))
    {
        f.ReadFromSap(project);
        return f.MemoryText();
    }
    void Export(const QString& mode = QStringLiteral("ET"))
    {
        f.t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
        tables::ExportMemory(f.app(), mode);
    }
    QString Status() { return f.app().fvek().StatusBar1.Panels(1).Text(); }
    // The Tables export command on folder, as the user runs it: the file dialog, the project dialog's OK,
    // Yes to go on after the project definition, OK on a message box.
    void ExportFromTheMenu(const QString& folder)
    {
        f.t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK);
        ASSERT_TRUE(f.ExportTablesFromTheMenu(folder + QStringLiteral("/Relation.csv")));
    }
    // A set-up of Maintain that failed in a later stage: its own box, then the progress display stops and
    // the run ends "not completed", with the time it ran and the reason in the log.
    void ExpectSetUpFailureReported(const QString& elapsed)
    {
        App& app = f.app();
        const QList<ui::MsgBoxPrompt>& boxes = f.t.script.msgbox.prompts();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("Erro: "))) << boxes.last().prompt.toStdString();
        EXPECT_EQ(Status(), QStringLiteral("Exportation have been not completed. Elapsed time: ") + elapsed);
        EXPECT_GT(app.progress.gProgress, 1.0f);
        EXPECT_FALSE(app.fvek().Picture2.Visible());
        EXPECT_EQ(f.t.script.cursor.Pointer(), ui::vbDefault);
        const QByteArray log = testsupport::ReadBytes(ErrorLogPath(app));
        EXPECT_TRUE(log.contains("The parameters of Maintain could not be made.")) << log.toStdString();
        EXPECT_EQ(app.log.gWbsMilestonesUpdated + app.log.gNetworksUpdated + app.log.gActivitiesUpdated, 0);
    }
    // What SAP holds of the project now, read after logging on again.
    QString SapTextAfterLogon()
    {
        EXPECT_TRUE(f.t.LogOn());
        return SapText();
    }
    int Created() { return f.Created(); }

    TablesFixture f;
};

TEST_F(ExportMemory, AFolderChangedInASpreadsheetSendsExactlyItsChanges)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    f.SetField(folder, FolderFile::WbsElement, 2, QStringLiteral("Description"), QStringLiteral("Engenharia básica"));
    f.SetField(folder, FolderFile::Activity, 1, QStringLiteral("Duration_Normal"), QStringLiteral(" 12 "));
    f.SetField(folder, FolderFile::Activity, 2, QStringLiteral("Constraint_Start_Date"), QStringLiteral("20260112"));
    f.SetField(folder, FolderFile::Relation, 1, QStringLiteral("Duration_Relation"), QStringLiteral(" 6 "));
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString wanted = f.MemoryText();
    ASSERT_NE(wanted, before);

    Export();
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(Created(), 0);
    EXPECT_EQ(SapText(), wanted);
}

TEST_F(ExportMemory, SentAgainUnchangedEverythingIsAnUpdate)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    ASSERT_TRUE(f.ReadFolder(folder));
    Export();
    Export();
    EXPECT_EQ(Created(), 0);
    const LogState& l = f.app().log;
    EXPECT_GT(l.gWbsUpdated, 0);
    EXPECT_GT(l.gActivitiesUpdated, 0);
    EXPECT_GT(l.gRelationsUpdated, 0);
    // Free texts come back from the folder without ";" and double quotes (the demo project has both).
    EXPECT_EQ(
        SapText(),
        QString(before).replace(QLatin1Char(';'), QLatin1Char('-')).replace(QLatin1Char('"'), QStringLiteral(" in")));
}

TEST_F(ExportMemory, NetworkFolderSendsItsChangesThroughTheNetworkObject)
{
    const QString before = SapText();
    App& app = f.app();
    const QString network = app.tables.gENetwork->Value(2, QStringLiteral("NETWORK")).toString();
    app.settings.Project = network + QStringLiteral("Net");
    const QString folder = f.WriteFolder(f.root, QStringLiteral("IN"));
    f.SetField(folder, FolderFile::Activity, 20, QStringLiteral("Description"),
               QStringLiteral("Montagem de bombas e motores"));
    f.SetField(folder, FolderFile::Relation, 25, QStringLiteral("Duration_Relation"), QStringLiteral(" 3 "));
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString wanted = f.MemoryText().section(QStringLiteral("[Network]"), 1);
    tables::ExportMemory(app, QStringLiteral("EN"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.settings.ProjDesc, app.tables.gENetwork->Value(1, QStringLiteral("SHORT_TEXT")).toString());
    EXPECT_EQ(Created(), 0);
    const QString after = SapText();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.section(QStringLiteral("[Network]"), 1), wanted);
    EXPECT_EQ(after.section(QStringLiteral("[Network]"), 0, 0), before.section(QStringLiteral("[Network]"), 0, 0));
    for (const sapsim::RecordedCall& call : f.system().calls())
        EXPECT_NE(call.name, QStringLiteral("WorkBreakdownStruct.Maintain"));
}

TEST_F(ExportMemory, AFailingMaintainStoresNothingAndTheRunEndsNotCompleted)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    f.SetField(folder, FolderFile::Activity, 3, QStringLiteral("Work_Cntr"), QStringLiteral("NOWHERE"));
    f.SetField(folder, FolderFile::Activity, 3, QStringLiteral("Description"),
               QStringLiteral("Changed together with a work center SAP lacks"));
    ASSERT_TRUE(f.ReadFolder(folder));
    f.t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK); // continue; the network call's message
    tables::ExportMemory(f.app(), QStringLiteral("ET"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation have been not completed. Elapsed time: ")))
        << Status().toStdString();
    // The network call stored nothing (the WBS call before it went through).
    EXPECT_EQ(SapText().section(QStringLiteral("[Network]"), 1), before.section(QStringLiteral("[Network]"), 1));
    const QByteArray log = testsupport::ReadBytes(ErrorLogPath(f.app()));
    EXPECT_TRUE(log.contains("NOWHERE")) << log.toStdString();
}

TEST_F(ExportMemory, ASetUpFailingBeforeTheWbsMilestonesSendsNothingMore)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    f.SetField(folder, FolderFile::WbsElement, 2, QStringLiteral("Description"), QStringLiteral("Engenharia revista"));
    f.SetField(folder, FolderFile::WbsMilestone, 1, QStringLiteral("Description"),
               QStringLiteral("Engenharia aprovada e revista"));
    f.SetField(folder, FolderFile::Activity, 2, QStringLiteral("Description"), QStringLiteral("Montagem revista"));
    f.TickAllTables();
    // The connection is lost during the pause before the milestones.
    App& app = f.app();
    std::unique_ptr<rt::Clock> clock = std::move(app.clock);
    app.clock = std::make_unique<PausingClock>(*clock, [&] { f.system().CutConnections(); });
    ExportFromTheMenu(folder);
    app.clock = std::move(clock);
    ExpectSetUpFailureReported(QStringLiteral("2.00 s"));
    EXPECT_GT(app.log.gWbsUpdated, 0);

    // The WBS call went through; nothing of the milestones and networks reached SAP.
    const QString after = SapTextAfterLogon();
    const auto elements = [](const QString& text) {
        return text.section(QStringLiteral("[WbsElement]"), 1).section(QStringLiteral("[WbsMilestone]"), 0, 0);
    };
    EXPECT_TRUE(elements(after).contains(QStringLiteral("Engenharia revista")));
    EXPECT_FALSE(elements(before).contains(QStringLiteral("Engenharia revista")));
    EXPECT_EQ(after.section(QStringLiteral("[WbsMilestone]"), 1), before.section(QStringLiteral("[WbsMilestone]"), 1));
}

TEST_F(ExportMemory, ASetUpFailingAtTheNetworkStageSendsNoNetworkObject)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    f.SetField(folder, FolderFile::Activity, 2, QStringLiteral("Description"), QStringLiteral("Montagem revista"));
    f.TickAllTables();
    App& app = f.app();
    app.settings.TWbs = app.settings.TWbsM = false;
    // The connection is lost when the network stage raises the progress, after the project definition
    // went through and before the stage makes its parameters.
    bool cut = false;
    f.t.script.pump.OnDoEvents([&] {
        const float progress = app.progress.gProgress;
        if (cut || progress <= 0 || progress >= 1)
            return;
        for (const sapsim::RecordedCall& call : f.system().calls())
            if (call.name == QLatin1String("WorkBreakdownStruct.Maintain")) {
                cut = true;
                f.system().CutConnections();
                return;
            }
    });
    ExportFromTheMenu(folder);
    f.t.script.pump.OnDoEvents({});
    ASSERT_TRUE(cut);
    ExpectSetUpFailureReported(QStringLiteral("0.00 s"));
    const QString after = SapTextAfterLogon();
    EXPECT_EQ(after.section(QStringLiteral("[Network]"), 1), before.section(QStringLiteral("[Network]"), 1));
}

// The connection is lost after the target's project list was read, before the project definition's
// parameters are made: the run ends "not completed" as a later stage's failed set-up does, sending nothing.
TEST_F(ExportMemory, ASetUpFailingBeforeTheProjectDefinitionEndsNotCompleted)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    f.SetField(folder, FolderFile::ProjectDefinition, 1, QStringLiteral("Description"),
               QStringLiteral("Descrição que não chega"));
    f.TickAllTables();
    App& app = f.app();
    AtStatus cut(app.fvek().StatusBar1, QStringLiteral("ProjectDefinition..."), [&] { f.system().CutConnections(); });
    const qsizetype calls = f.system().calls().size();
    f.t.script.msgbox.Answer(ui::vbOK); // the set-up's "Erro: "
    ASSERT_TRUE(f.ExportTablesFromTheMenu(folder + QStringLiteral("/Activity.csv")));
    ASSERT_TRUE(cut.done());
    ExpectSetUpFailureReported(QStringLiteral("0.00 s"));
    EXPECT_EQ(f.t.script.msgbox.prompts().size(), 1);
    EXPECT_EQ(f.MaintainCallsSince(calls), QStringList());
    EXPECT_EQ(SapTextAfterLogon(), before);
}

TEST_F(ExportMemory, OnlyTheProjectDefinitionWhenNoTableIsTicked)
{
    const QString folder = (SapText(), f.WriteFolder(f.root));
    f.SetField(folder, FolderFile::ProjectDefinition, 1, QStringLiteral("Description"),
               QStringLiteral("Nova descrição"));
    ASSERT_TRUE(f.ReadFolder(folder));
    f.TickAllTables(false);
    Export();
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")));
    EXPECT_EQ(f.app().tables.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")).toString(),
              QStringLiteral("Nova descrição"));
    QStringList maintains;
    for (const sapsim::RecordedCall& call : f.system().calls())
        if (call.name.endsWith(QLatin1String(".Maintain")))
            maintains << call.tables.value(QStringLiteral("IMETHODPROJECT"))
                             ->Value(1, QStringLiteral("OBJECTTYPE"))
                             .toString();
    EXPECT_EQ(maintains.last(), QStringLiteral("ProjectDefinition"));
    EXPECT_EQ(SapText().section(QLatin1Char('\n'), 2, 2), QStringLiteral("Description=Nova descrição"));
}

TEST_F(ExportMemory, EachRelationRowHasItsUpdateRowBesideIt)
{
    const QString folder = (SapText(), f.WriteFolder(f.root));
    // A new relation; the old one stays.
    f.SetField(folder, FolderFile::Relation, 2, QStringLiteral("Relation_Type"), QStringLiteral("SS"));
    ASSERT_TRUE(f.ReadFolder(folder));
    Export();
    const sapsim::RecordedCall* network = nullptr;
    for (const sapsim::RecordedCall& call : f.system().calls())
        if (call.tables.contains(QStringLiteral("IRELATION")))
            network = &call;
    ASSERT_NE(network, nullptr);
    const sapgui::TablePtr methods = network->tables.value(QStringLiteral("IMETHODPROJECT"));
    const sapgui::TablePtr updates = network->tables.value(QStringLiteral("IRELATIONUPDATE"));
    EXPECT_EQ(updates->RowCount(), network->tables.value(QStringLiteral("IRELATION"))->RowCount());
    int created = 0;
    for (int r = 1; r <= methods->RowCount(); ++r) {
        if (methods->Value(r, QStringLiteral("OBJECTTYPE")).toString() != QLatin1String("NetworkRelation"))
            continue;
        const int ref = methods->Value(r, QStringLiteral("REFNUMBER")).toString().toInt();
        const bool update = methods->Value(r, QStringLiteral("METHOD")).toString() == QLatin1String("Update");
        created += update ? 0 : 1;
        EXPECT_EQ(updates->Value(ref, QStringLiteral("RELATION_TYPE")).toString(), update ? "x" : "") << ref;
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(f.app().log.gRelationsCreated, 1);
}

// A milestone belongs to its activity within its network: a new milestone of activity 0030 of one network
// is created, though at its place in the table SAP holds the milestone of activity 0030 of another.
TEST_F(ExportMemory, AMilestoneIsMatchedByItsNetworkAndActivityTogether)
{
    const QString folder = (SapText(), f.WriteFolder(f.root));
    ProjectTables& t = f.app().tables;
    ASSERT_EQ(t.gEActivityMilestone->Value(2, QStringLiteral("NETWORK")).toString(), QStringLiteral("001000000100"));
    ASSERT_EQ(t.gEActivityMilestone->Value(2, QStringLiteral("ACTIVITY")).toString(), QStringLiteral("0030"));
    const QString other = t.gEActivityMilestone->Value(2, QStringLiteral("DESCRIPTION")).toString();
    // The user turned the second line into a new milestone of activity 0030 of the first network.
    f.SetField(folder, FolderFile::ActivityMilestone, 2, QStringLiteral("Milestone_Number"), QStringLiteral("_"));
    f.SetField(folder, FolderFile::ActivityMilestone, 2, QStringLiteral("Network"), QStringLiteral("_000004000001"));
    f.SetField(folder, FolderFile::ActivityMilestone, 2, QStringLiteral("Description"),
               QStringLiteral("Fluxogramas aprovados"));
    f.TickAllTables();
    f.t.script.msgbox.Answer(ui::vbYes);
    ASSERT_TRUE(f.ExportTablesFromTheMenu(folder + QStringLiteral("/ActivityMilestone.csv")));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(f.app().log.gActivityMilestonesCreated, 1);

    SapText();
    QStringList milestones;
    for (int r = 1; r <= t.gEActivityMilestone->RowCount(); ++r)
        milestones << t.gEActivityMilestone->Value(r, QStringLiteral("NETWORK")).toString() + QLatin1Char('/') +
                          t.gEActivityMilestone->Value(r, QStringLiteral("ACTIVITY")).toString() + QLatin1Char(' ') +
                          t.gEActivityMilestone->Value(r, QStringLiteral("DESCRIPTION")).toString();
    EXPECT_TRUE(milestones.contains(QStringLiteral("000004000001/0030 Fluxogramas aprovados")))
        << milestones.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(milestones.contains(QStringLiteral("001000000100/0030 ") + other))
        << milestones.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(milestones.size(), 5);
}

TEST_F(ExportMemory, AFolderWhoseNameAndDataDisagreeIsNotExported)
{
    SapText();
    const QString folder = f.WriteFolder(f.root);
    const QString renamed = f.root + QStringLiteral("/VK-2000");
    ASSERT_TRUE(QDir().rename(folder, renamed));
    ASSERT_TRUE(f.ReadFolder(renamed));
    EXPECT_EQ(f.app().settings.Project, QStringLiteral("VK-2000"));
    f.t.script.msgbox.Answer(ui::vbOK);
    EXPECT_FALSE(tables::FolderMatchesData(f.app()));
    EXPECT_EQ(
        f.t.script.msgbox.texts().last(),
        QStringLiteral("The folder is project VK-2000, but its tables hold project VK-1000. Nothing was exported."));
    f.app().settings.Project = QStringLiteral("VK-1000");
    EXPECT_TRUE(tables::FolderMatchesData(f.app()));
}

} // namespace
} // namespace tablestest
