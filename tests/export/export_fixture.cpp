// SPDX-License-Identifier: MIT
#include "tests/export/export_fixture.h"

#include "core/fvek.h"
#include "core/processing_log.h"
#include "core/sap_connection.h"
#include "core/startup.h"
#include "import/fexpimp.h"
#include "platform/msproject/project.h"
#include "platform/sapsim/database.h"

#include <QFile>

namespace exporttest
{

// Support code that drives the application against a simulated SAP system and turns what SAP then
// holds into text a test can compare. A fixture logs on, fills the options and builds a plan task
// by task, so a plan has to be created before tasks are added to it. After an export, the tables
// are read back through the same SAP function calls or straight from the simulator's database, and
// flattened into lines. Plain functions take the application or test app directly, for tests that
// do without the fixture.
void DemoOptions(Settings& s)
{
    s.OptEN = true;
    s.OptELNew = false;
    s.OptELAdd = true;
    s.OptELMed = true;
    s.PerfilProj = QStringLiteral("ZPS0001");
    s.PerfilNet = QStringLiteral("ZPSR001");
    s.TipoNet = QStringLiteral("ZPS1");
    s.PlantNet = QStringLiteral("2100");
    s.MrpNet = QStringLiteral("EP1");
    s.CoArea = QStringLiteral("CA01");
    s.CompCode = QStringLiteral("1000");
    s.BusArea = QStringLiteral("1000");
    s.ProjCal = QStringLiteral("01");
    s.ChWbs = true;
}

// Client 200 is added before the logon, so a test may log on to it as well as to the client it
// exports from. The logon answer is queued before the connect click that needs it, and its lambda
// holds client by reference, so it has to be used up inside this constructor.
ExportFixture::ExportFixture(const QString& client) : t(coretest::WithSapSystem())
{
    t.sap->AddEmptyClient(QStringLiteral("200"));
    t.QueueLogon([&](sapgui::LogonData& logon) { logon.client = client; });
    mconectar_Click(t.app);
    EXPECT_TRUE(t.app.sap.gConnected);
    DemoOptions(t.app.settings);
    t.app.settings.Project = QStringLiteral("VK-1000");
    t.app.settings.ProjDesc = QStringLiteral("Ampliação da planta São Paulo");
    t.app.transfer.gProcessTitle = QStringLiteral("Export MSProject >> SAP R/3 PS");
}

// The reference and the plan member point into gMSProject, so closing the file or replacing that
// object leaves both dangling.
msp::Project& ExportFixture::NewPlan()
{
    t.app.startup.gMSProject = t.app.msproject.CreateObject();
    plan = &t.app.startup.gMSProject->FileNew(false);
    plan->SetProjectStart(At(2026, 1, 5));
    return *plan;
}

// No duration is set here: the task becomes a summary through the deeper tasks added after it, so
// the order of calls shapes the outline.
msp::Task& ExportFixture::Summary(const QString& wbs, const QString& name, int level)
{
    msp::Task& task = plan->Tasks().Add(name);
    task.SetOutlineLevel(level);
    task.SetWBS(wbs);
    return task;
}

msp::Task& ExportFixture::Activity(const QString& name, int level, const QString& duration)
{
    msp::Task& task = plan->Tasks().Add(name);
    task.SetOutlineLevel(level);
    task.SetDuration(duration);
    return task;
}

// An invalid start leaves the date to the plan's own scheduling instead of setting it.
msp::Task& ExportFixture::Milestone(const QString& name, int level, const QDateTime& start)
{
    msp::Task& task = plan->Tasks().Add(name);
    task.SetOutlineLevel(level);
    task.SetDuration(0);
    task.SetMilestone(true);
    if (start.isValid())
        task.SetStart(start);
    return task;
}

SapProjectTables ExportFixture::ReadSap(const QString& project)
{
    return exporttest::ReadSap(t.app, project);
}

void ExportFixture::ReadNetworks(SapProjectTables& s, const QStringList& networks)
{
    exporttest::ReadNetworks(t.app, s, networks);
}

// Works in two steps, since the network numbers are only known from the activities that the
// project call returns. The hierarchy and definition are received but not passed on.
SapProjectTables ReadSap(App& app, const QString& project)
{
    SapProjectTables s;
    sapgui::StructurePtr definition;
    sapgui::TablePtr hierarchy;
    using sapgui::Arg;
    app.sap.gBapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"))
        ->Call(QStringLiteral("Getinfo"),
               {Arg(QStringLiteral("ProjectDefinition"), project), Arg(QStringLiteral("WithActivities"), "x"),
                Arg(QStringLiteral("WithMilestones"), "x"), Arg(QStringLiteral("EProjectDefinition"), definition),
                Arg(QStringLiteral("EWbsElementTable"), s.wbsElements),
                Arg(QStringLiteral("EWbsHierarchieTable"), hierarchy),
                Arg(QStringLiteral("EWbsMilestoneTable"), s.wbsMilestones),
                Arg(QStringLiteral("EActivityTable"), s.activities)});
    ReadNetworks(app, s, coretest::TableColumn(s.activities, QStringLiteral("NETWORK")));
    return s;
}

// Fills elements, milestones and relations of s, replacing what the caller had there.
void ReadNetworks(App& app, SapProjectTables& s, const QStringList& networks)
{
    using sapgui::Arg;
    auto object = app.sap.gBapi->GetSAPObject(QStringLiteral("Network"));
    sapgui::TablePtr list =
        app.sap.gBapi->DimAsTable(object, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    for (const QString& network : networks) {
        const int row = list->AppendRow();
        list->SetValue(row, QStringLiteral("NETWORK"), network);
    }
    sapgui::TablePtr header, activities, components;
    object->Call(QStringLiteral("Getinfo"),
                 {Arg(QStringLiteral("INetworklist"), list), Arg(QStringLiteral("ENetwork"), header),
                  Arg(QStringLiteral("Eactivity"), activities), Arg(QStringLiteral("EActivityElement"), s.elements),
                  Arg(QStringLiteral("EActivityMilestone"), s.milestones),
                  Arg(QStringLiteral("ERelation"), s.relations), Arg(QStringLiteral("EComponent"), components)});
    // Activities already read with the project are kept; those of the networks serve only a caller
    // that comes without them.
    if (!s.activities)
        s.activities = activities;
}

// Matches by ending, so WorkBreakdownStruct.Maintain and Network.Maintain both count while
// ProjectDefinition.CreateFromData does not. The order of the calls is kept.
QList<sapsim::RecordedCall> ExportFixture::MaintainCalls() const
{
    QList<sapsim::RecordedCall> calls;
    for (const auto& call : t.sap->system->calls())
        if (call.name.endsWith(QLatin1String(".Maintain"), Qt::CaseInsensitive))
            calls.append(call);
    return calls;
}

namespace
{

// The comparison uses the untrimmed cell, since the initial row holds values in the same form;
// trimming is for display only. A row with just WBS_ELEMENT set gives "WBS_ELEMENT=VK-1000", and a
// wholly initial row gives an empty string.
template <typename CellOf> QString NonInitial(const sapgui::Layout& layout, CellOf cell)
{
    QStringList cells;
    for (int f = 0; f < layout.size(); ++f) {
        const QString& value = cell(f);
        if (value != layout.InitialRow()[size_t(f)])
            cells << layout.field(f).name + QLatin1Char('=') + value.trimmed();
    }
    return cells.join(QStringLiteral("; "));
}

} // namespace

QString RowText(const sapgui::TablePtr& table, int row)
{
    return NonInitial(table->layout(), [&](int f) -> const QString& { return table->Cell(row, f); });
}

QString RowText(const sapgui::StructurePtr& structure)
{
    return NonInitial(structure->layout(), [&](int f) -> const QString& { return structure->Cell(f); });
}

// Rows count from 1, and a null table gives an empty list.
QStringList RowsText(const sapgui::TablePtr& table)
{
    QStringList rows;
    for (int r = 1; table && r <= table->RowCount(); ++r)
        rows << RowText(table, r);
    return rows;
}

// Unlike RowText, initial values keep their place, so column positions stay fixed: two date fields
// may read "2031-03-03|2031-03-14".
QStringList FieldRows(const sapgui::TablePtr& table, const QStringList& fields)
{
    QStringList rows;
    for (int r = 1; table && r <= table->RowCount(); ++r) {
        QStringList cells;
        for (const QString& field : fields)
            cells << table->Value(r, field).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList MethodRows(const sapsim::RecordedCall& call)
{
    QStringList rows;
    // A call recorded without this table yields a null pointer here, and so no rows.
    const sapgui::TablePtr table = call.tables.value(QStringLiteral("IMETHODPROJECT"));
    for (int r = 1; table && r <= table->RowCount(); ++r)
        rows << QStringList{table->Value(r, QStringLiteral("OBJECTTYPE")).toString(),
                            table->Value(r, QStringLiteral("METHOD")).toString(),
                            table->Value(r, QStringLiteral("OBJECTKEY")).toString(),
                            table->Value(r, QStringLiteral("REFNUMBER")).toString()}
                    .join(QLatin1Char('/'));
    return rows;
}

// Leaves the app disconnected with the plan closed, so the caller has to queue its own logon
// before exporting. The file name is fixed, so a second call on the same test app returns the same
// path.
QString ImportDemoPlanFile(coretest::TestApp& t)
{
    t.QueueLogon();
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
        EXPECT_TRUE(f.cbprojeto.UserPick(0));
        f.cok.UserClick();
    });
    EXPECT_TRUE(t->fvek().mimportar.UserClick());
    const QString file = t.folder.File(QStringLiteral("VK-1000.xml"));
    t->startup.gMSProject->FileSaveAs(file);
    t->startup.gMSProject->FileClose();
    EXPECT_TRUE(t->fvek().mdesconectar.UserClick());
    return file;
}

// Gives -1 when the query returns no row, which keeps that apart from a count of 0.
int QueryCount(coretest::TestApp& t, const QString& sql)
{
    sapsim::Statement s(t.sap->system->db().handle(), sql);
    return s.Step() ? s.Int(0) : -1;
}

int ClientRows(coretest::TestApp& t, const char* table, const QString& client)
{
    return QueryCount(t,
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MANDT = '%2'").arg(QLatin1String(table), client));
}

// Each line starts with its table name and the lines are sorted, so two snapshots compare equal
// whatever order the database returns rows in. Duplicate rows stay, so a doubled record shows up.
QStringList ClientHolding(coretest::TestApp& t, const QString& client)
{
    QStringList rows;
    for (const char* table : {"PROJ", "PRPS", "PRHI", "AFKO", "AFVC", "AFAB", "MLST"}) {
        // A table name cannot be a bound parameter in SQL, so it goes into the text, while the
        // client is bound.
        sapsim::Statement s(t.sap->system->db().handle(),
                            QStringLiteral("SELECT * FROM %1 WHERE MANDT = ?").arg(QLatin1String(table)));
        s.BindAll(client);
        while (s.Step()) {
            QStringList fields{QLatin1String(table)};
            for (int c = 0; c < sqlite3_column_count(s.handle()); ++c)
                fields << QString::fromUtf8(sqlite3_column_name(s.handle(), c)) + QLatin1Char('=') + s.Text(c);
            rows << fields.join(QLatin1Char('|'));
        }
    }
    rows.sort();
    return rows;
}

// A log that cannot be opened reads as empty, the same as one without entries.
QString ProcessingLog(App& app)
{
    QFile file(ErrorLogPath(app));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QString Status(App& app)
{
    return app.fvek().StatusBar1.Panels(1).Text();
}

QDateTime At(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace exporttest
