// SPDX-License-Identifier: MIT
#include "import/read_project.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "platform/runtime/integer.h"

namespace
{

using sapgui::Arg;

const QString kGetinfo = QStringLiteral("Getinfo");

// The readers' status texts are Portuguese in every language setting.
void ShowReading(App& app, const char* what)
{
    SetStatusMessage(app, QStringLiteral("Lendo informações ") + QString::fromLatin1(what) +
                              QStringLiteral(" do projeto ") + app.settings.Project + QStringLiteral(" - ") +
                              app.settings.ProjDesc);
}

sapgui::BusinessObject& Object(const sapgui::BusinessObjectPtr& object)
{
    // A missing object raises the runtime's own error, which the command that started the read can
    // handle, where dereferencing a null pointer would be undefined.
    if (!object)
        rt::Raise(rt::kObjectNotSet);
    return *object;
}

int16_t RowCount(const sapgui::TablePtr& table)
{
    return rt::Integer(table ? table->RowCount() : 0);
}

} // namespace

// Has to run before the other readers: it is the only one here that calls PrepareGetinfo, and they
// use the business objects and gINetworkList without setting them up. ReadProjectNetworks then
// fills gINetworkList, which ReadComponents needs as its input.
int16_t ReadProjectDefinition(App& app)
{
    if (PrepareGetinfo(app, app.sap.gConnected) == 0)
        return 0;
    // This status text still shows the ProjDesc held before the read; the later readers show the
    // one stored below.
    ShowReading(app, "DEF");
    ProjectTables& t = app.tables;
    Object(app.maintain.gWbsObject)
        .Call(kGetinfo, {Arg(QStringLiteral("ProjectDefinition"), app.settings.Project),
                         Arg(QStringLiteral("EProjectDefinition"), t.gEProjectDefinition)});
    // Without a returned structure both the time unit and the description become empty, so neither
    // keeps the value of a project read earlier.
    t.gTimeUnitIso =
        t.gEProjectDefinition ? t.gEProjectDefinition->Value(QStringLiteral("TIME_UNIT_ISO")).toString() : QString();
    app.settings.ProjDesc =
        t.gEProjectDefinition ? t.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")).toString() : QString();
    return 1;
}

int16_t ReadWbs(App& app)
{
    ShowReading(app, "WBS");
    ProjectTables& t = app.tables;
    Object(app.maintain.gWbsObject)
        .Call(kGetinfo, {Arg(QStringLiteral("ProjectDefinition"), app.settings.Project),
                         Arg(QStringLiteral("EWbsElementTable"), t.gEWbsElementTable),
                         Arg(QStringLiteral("EWbsHierarchieTable"), t.gEWbsHierarchieTable),
                         Arg(QStringLiteral("EWbsMilestoneTable"), t.gEWbsMilestoneTable),
                         Arg(QStringLiteral("WithMilestones"), "x")});
    return RowCount(t.gEWbsElementTable);
}

int16_t ReadProjectNetworks(App& app)
{
    ShowReading(app, "NET");
    ProjectTables& t = app.tables;
    MaintainParameters& m = app.maintain;
    // The activities come first because the network list is derived from their NETWORK field; SAP
    // is not asked for the networks directly.
    Object(m.gWbsObject)
        .Call(kGetinfo,
              {Arg(QStringLiteral("ProjectDefinition"), app.settings.Project),
               Arg(QStringLiteral("EActivityTable"), t.gEActivityTable), Arg(QStringLiteral("WithActivities"), "x")});
    // Must stand between the two calls: it fills gINetworkList, which the second Getinfo takes as
    // its input.
    const int16_t counter = ListActivityNetworks(app, t.gEActivityTable);
    // The activity table is not requested again, so gEActivityTable keeps the rows of the first
    // call, the same ones the network list was built from.
    Object(m.gNetworkObject)
        .Call(kGetinfo,
              {Arg(QStringLiteral("INetworklist"), m.gINetworkList), Arg(QStringLiteral("ERelation"), t.gERelation),
               Arg(QStringLiteral("EActivityMilestone"), t.gEActivityMilestone),
               Arg(QStringLiteral("EActivityElement"), t.gEActivityElement),
               Arg(QStringLiteral("ENetwork"), t.gENetwork)});
    return counter;
}

// Compares each activity's network with the one before it and appends a row when they differ.
// Activities of networks 100, 100, 200, 100 add 100, 200 and 100, and the answer is 3. Existing
// rows of gINetworkList stay, so a second call adds to them.
int16_t ListActivityNetworks(App& app, const sapgui::TablePtr& activities)
{
    MaintainParameters& m = app.maintain;
    if (!m.gINetworkList)
        rt::Raise(rt::kObjectNotSet);
    // The simulated system answers each network once, however often it is asked for.
    QString previous;
    rt::Integer counter;
    const int rows = activities ? activities->RowCount() : 0;
    const QString network = QStringLiteral("NETWORK");
    for (int row = 1; row <= rows; ++row) {
        const QString current = activities->Value(row, network).toString();
        // As previous starts empty, activities at the top of the table without a network add no
        // row.
        if (current != previous) {
            ++counter;
            const int added = m.gINetworkList->appendrow();
            m.gINetworkList->SetValue(added, network, current);
            previous = current;
        }
        // Lets the window handle its events during a long table; the row limit was taken before
        // the loop and is not read again.
        app.ui.DoEvents();
    }
    return counter;
}

// Sends gINetworkList as it stands, so the networks must be listed first; an absent result table
// counts as 0 components.
int16_t ReadComponents(App& app)
{
    ShowReading(app, "COM");
    ProjectTables& t = app.tables;
    Object(app.maintain.gNetworkObject)
        .Call(kGetinfo, {Arg(QStringLiteral("INetworklist"), app.maintain.gINetworkList),
                         Arg(QStringLiteral("EComponent"), t.gEComponent)});
    return RowCount(t.gEComponent);
}
