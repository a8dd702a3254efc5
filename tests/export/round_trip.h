// SPDX-License-Identifier: MIT
#pragma once
// The round trip as a user makes it from the main window: a project or networks imported from the demo
// client into a plan file, exported into an empty client, and what each client's Getinfo returns,
// compared field by field.

#include "core/testing/app_fixture.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>

namespace exporttest
{

// A language setting of the program: English, Portuguese or the user's own words.
struct Language {
    const char* name;
    void (*set)(Settings&);
};
extern const Language kLanguages[3];

// What one client's Getinfo returns for the networks of a project or a list of networks.
struct NetworkTables {
    sapgui::TablePtr networks, activities, elements, milestones, relations;
};

class RoundTrip
{
  public:
    // Under the regional profile given (a desktop's, see testsupport::DesktopLocale).
    explicit RoundTrip(const Language& language, const rt::LocaleProfile& locale = rt::LocaleProfile::EnglishUS());

    coretest::TestApp t;

    // VK-1000 read from the demo client through Project > Import and saved as a plan file; SAP is then
    // disconnected.
    QString ImportProject();
    // The demo client's networks read through Import network and saved as a plan file; disconnected.
    QString ImportNetworks();
    // The plan file sent through Project > Export or Export network into a client; the dialogs answered
    // with OK and the definition question with Yes; the network road's question whether to save the
    // plan (asked when it created networks) answered with `save` when given. The status line afterwards.
    QString ExportProject(const QString& file, const QString& client);
    QString ExportNetworks(const QString& file, const QString& client,
                           std::optional<ui::MsgBoxResult> save = std::nullopt);

    // Getinfo of a client, through a logon of its own: the networks of project VK-1000, or the networks
    // named.
    NetworkTables ProjectNetworks(const QString& client);
    NetworkTables Networks(const QString& client, const QStringList& numbers);
    // Every network number of a client (Network.Getlist).
    QStringList NetworkNumbers(const QString& client);

    // Opens a plan file in a new planning application, changes it and saves it.
    void EditPlan(const QString& file, const std::function<void(msp::Project&)>& edit);

    // The schedule of the plan file's activity tasks as SAP keeps dates:
    // "name|early start|early finish|late start|late finish|baseline start|baseline finish|baseline start|
    // baseline finish".
    QStringList PlanSchedule(const QString& file);

    QString Status();
    // The counter lines ("0033 Activities updated") of the processing log's last run.
    QStringList LastReport();
};

// The first task of the plan with this name (a test failure when there is none).
msp::Task& Named(msp::Project& plan, const QString& name);

// A BAPI control of its own, logged on to a client of the demo system.
std::shared_ptr<sapgui::BapiControl> LogonTo(testsupport::SapFixture& sap, const QString& client);

// Rows of a table by a key made from the row; a repeated key gets "#2", "#3" appended.
using KeyOf = std::function<QString(const sapgui::TablePtr&, int)>;
// The differences of two tables field by field, rows paired through their keys: "TABLE.FIELD" with the
// first differing row's key and two values, "TABLE: missing <key>" / "TABLE: extra <key>" for rows of
// one side only.
void Compare(const char* name, const sapgui::TablePtr& a, const sapgui::TablePtr& b, const KeyOf& keyA,
             const KeyOf& keyB, QMap<QString, QString>& out);

// Every difference of two clients' tables, row by row: "TABLE.FIELD <key>: <source> -> <target>", and
// "TABLE: missing <key>" / "TABLE: extra <key>" for rows of one side only. Networks are paired through
// their activities (WBS element and activity number), activities, elements and relations by their keys
// under that pairing, milestones by their position per activity; keys name the source's networks.
QStringList RowDifferences(const NetworkTables& source, const NetworkTables& target);

// What changed in a client between two reads, field by field, the schedule's dates left out (the plan
// computes them anew for every change): "TABLE key FIELD: old -> new", "+ TABLE key: FIELD=value; ..."
// for a new row with every field it holds but its networks, "- TABLE key" for a row gone. Activities and milestones are
// named by their description, networks and relations by the WBS element of their networks.
QStringList FieldChanges(const NetworkTables& before, const NetworkTables& after);

} // namespace exporttest
