// SPDX-License-Identifier: MIT
#pragma once
// A fresh App logged on to a simulated SAP system (the demo client 100 with project VK-1000, and an empty
// client 200 with SAP's customizing only), with a plan built in the planning application, and what the
// tests of the export read back: the Maintain calls as SAP received them and rows as text.

#include "core/testing/app_fixture.h"
#include "export/export_run.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace exporttest
{

// The export's processing options as the demo system's customizing has them.
void DemoOptions(Settings& s);

class ExportFixture
{
  public:
    explicit ExportFixture(const QString& client = QStringLiteral("100"));

    coretest::TestApp t;
    msp::Project* plan = nullptr;

    App& app() { return t.app; }
    // A new empty plan in a new planning application, starting on Monday 2026-01-05 08:00.
    msp::Project& NewPlan();
    // Tasks appended to the plan: a WBS element (becomes a summary task once it has subtasks), an
    // activity, a milestone.
    msp::Task& Summary(const QString& wbs, const QString& name, int level);
    msp::Task& Activity(const QString& name, int level, const QString& duration = QStringLiteral("1d"));
    msp::Task& Milestone(const QString& name, int level, const QDateTime& start = {});

    // What SAP holds of a project (WorkBreakdownStruct.Getinfo) as an export reads it.
    SapProjectTables ReadSap(const QString& project);
    // What SAP holds of networks (Network.Getinfo): elements, milestones, relations, and the activities
    // when none were read yet.
    void ReadNetworks(SapProjectTables& s, const QStringList& networks);
    // The Maintain calls SAP received since the last ClearCalls.
    QList<sapsim::RecordedCall> MaintainCalls() const;
    void ClearCalls() { t.sap->system->ClearCalls(); }
};

// The same, through any App logged on to SAP.
SapProjectTables ReadSap(App& app, const QString& project);
void ReadNetworks(App& app, SapProjectTables& s, const QStringList& networks);

// Row r of a table as "FIELD=value" for every field that is not initial, in layout order, "; " apart.
QString RowText(const sapgui::TablePtr& table, int row);
QString RowText(const sapgui::StructurePtr& structure);
// Every row of a table as RowText.
QStringList RowsText(const sapgui::TablePtr& table);
// The given fields of every row of a table, "|" apart.
QStringList FieldRows(const sapgui::TablePtr& table, const QStringList& fields);
// The method rows of a call as "OBJECTTYPE/METHOD/OBJECTKEY/REFNUMBER".
QStringList MethodRows(const sapsim::RecordedCall& call);
// The first column of the first row a query of the simulated SAP database gives (-1 for none), and the
// rows of one table in a client.
int QueryCount(coretest::TestApp& t, const QString& sql);
int ClientRows(coretest::TestApp& t, const char* table, const QString& client);
// Every row a client holds of the project tables (definitions, WBS elements and their hierarchy,
// networks, activities and elements, relations, milestones), each "TABLE|FIELD=value|...", sorted.
QStringList ClientHolding(coretest::TestApp& t, const QString& client);
// VK-1000 read from the demo client through Project > Import (first project of the list), saved as
// "VK-1000.xml" in the test folder and closed; SAP then disconnected. Answers the file.
QString ImportDemoPlanFile(coretest::TestApp& t);
// The processing log as the program wrote it, and the status bar's text.
QString ProcessingLog(App& app);
QString Status(App& app);
QDateTime At(int y, int m, int d, int h = 8, int min = 0);

} // namespace exporttest
