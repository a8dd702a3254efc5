// SPDX-License-Identifier: MIT
#include "tables/update_flags.h"

#include "core/app.h"
#include "tables/export_fields.h"

namespace tables
{

namespace
{

// Builds the update side of the export: one shared helper raises a kind's counter, appends a row
// to that kind's update table and puts "x" into each field of the list it is given. The flagging
// Add routines differ just in the counter, table and field list they hand over. The project
// definition is a single structure, so it is flagged directly, with no row and no counter.
void AddFlaggedRow(rt::Long& counter, sapgui::Table& table, const QStringList& fields)
{
    ++counter;
    const int row = table.AppendRow();
    for (const QString& field : fields)
        table.SetValue(row, field, QStringLiteral("x"));
}

} // namespace

void SetProjectDefinitionUpdate(App& app)
{
    for (const QString& field : ProjectDefinitionFields())
        app.maintain.gIProjectDefinitionUpdate->SetValue(field, QStringLiteral("x"));
}

void AddWbsElementUpdate(App& app)
{
    AddFlaggedRow(app.log.gWbsUpdated, *app.maintain.gIWbsElementTableUpdate, WbsElementFields());
}

void AddWbsMilestoneUpdate(App& app)
{
    AddFlaggedRow(app.log.gWbsMilestonesUpdated, *app.maintain.gIWbsMilestoneTableUpdate, WbsMilestoneFields());
}

void AddNetworkUpdate(App& app)
{
    AddFlaggedRow(app.log.gNetworksUpdated, *app.maintain.gINetworkUpdate, NetworkFields());
}

void AddActivityUpdate(App& app)
{
    AddFlaggedRow(app.log.gActivitiesUpdated, *app.maintain.gIActivityUpdate, ActivityFields());
}

void AddActivityElementUpdate(App& app)
{
    AddFlaggedRow(app.log.gActivityElementsUpdated, *app.maintain.gIActivityElementUpdate, ActivityElementFields());
}

void AddActivityMilestoneUpdate(App& app)
{
    AddFlaggedRow(app.log.gActivityMilestonesUpdated, *app.maintain.gIActivityMilestoneUpdate,
                  ActivityMilestoneFields());
}

void AddRelationUpdate(App& app)
{
    AddFlaggedRow(app.log.gRelationsUpdated, *app.maintain.gIRelationUpdate, RelationFields());
}

// Leaves gRelationsUpdated as it is: that counter tells how many relation rows were flagged, not
// how many rows the update table has.
void AddEmptyRelationUpdate(App& app)
{
    app.maintain.gIRelationUpdate->AppendRow();
}

} // namespace tables
