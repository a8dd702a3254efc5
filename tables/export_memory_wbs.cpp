// SPDX-License-Identifier: MIT
// The WBS stage of the export from memory: the hierarchy and the WBS elements in one Maintain call, a
// pause, the WBS milestones in a second one.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "tables/export_fields.h"
#include "tables/memory_export.h"
#include "tables/row_matching.h"
#include "tables/update_flags.h"

namespace tables
{

namespace
{

using sapgui::Arg;

// Copies the hierarchy rows of memory one to one into the hierarchy parameter. They are not
// compared with the target, so the one method row added here is a Create in any case, even when
// memory has no hierarchy; it names no single row and carries 0.
void SendHierarchy(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    AddMethodRow(app, QStringLiteral("WBS-Hierarchy"), QStringLiteral("Create"), QString(), 0);
    const sapgui::TablePtr& memory = app.tables.gEWbsHierarchieTable;
    const int rows = RowCount(memory);
    if (rows > 0) {
        const FieldCopy copy(
            memory->layout(), m.gIWbsHierarchieTable->layout(),
            QString::fromLatin1("WBS_ELEMENT PROJECT_DEFINITION UP DOWN LEFT RIGHT").split(QLatin1Char(' ')));
        rt::Integer row;
        for (int r = 1; r <= rows; ++r) {
            // Copy writes to the row this counter names, not to a number AppendRow gives back, so
            // the parameter table must be empty on entry for the two to agree.
            ++row;
            m.gIWbsHierarchieTable->AppendRow();
            copy.Copy(*memory, r, *m.gIWbsHierarchieTable, row);
            run.Step(0.1, rows);
        }
        app.log.gWbsHierarchieRows = row;
    }
}

// Sorts the memory elements into updates and creations against the rows UpdateWBS read.
// targetElements is the answer of UpdateWBS; with 0 nothing is compared and the rows all go out as
// creations.
void SendElements(MemoryExport& run, int16_t targetElements)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gEWbsElementTable;
    const sapgui::TablePtr& target = app.tablesState.gTargetEWbsElementTable;
    const int rows = RowCount(memory);
    if (rows == 0)
        return;
    const int key = FieldAt(memory->layout(), QStringLiteral("WBS_ELEMENT"));
    // UpdateWBS also answers 0 when its set-up failed, and rows the target table may still hold
    // must not count then.
    const int targetRows = targetElements != 0 ? RowCount(target) : 0;
    const int targetKey = targetRows > 0 ? TargetFieldAt(target, QStringLiteral("WBS_ELEMENT")) : 0;
    MatchRule rule;
    rule.memoryId = [&](int r) { return memory->Cell(r, key); };
    rule.targetId = [&](int r) { return target->Cell(r, targetKey); };
    const std::vector<int> match = MatchRows(rows, targetRows, rule);
    const FieldCopy copy(memory->layout(), m.gIWbsElementTable->layout(), WbsElementFields());
    rt::Integer row;
    // Parameter rows follow the order of sending, not that of memory: with the matches {0, 2, 0,
    // 1}, memory rows 2 and 4 go out first as parameter rows 1 and 2, then memory rows 1 and 3 as
    // 3 and 4.
    UpdatesThenCreations(run, match, 0.1, 0.1, [&](int r, int t) {
        ++row;
        m.gIWbsElementTable->AppendRow();
        copy.Copy(*memory, r, *m.gIWbsElementTable, row);
        if (t)
            AddWbsElementUpdate(app);
        else
            ++app.log.gWbsCreated;
        // The method row refers to the element by its parameter row, so row is passed here and not
        // r.
        AddMethodRow(app, QStringLiteral("WBS-Element"), t ? QStringLiteral("Update") : QStringLiteral("Create"),
                     memory->Cell(r, key), row);
    });
}

// Compares with the target milestones that UpdateWBS read before the first Maintain, so that read
// has to come earlier in the run.
void SendMilestones(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gEWbsMilestoneTable;
    const sapgui::TablePtr& target = app.tablesState.gTargetEWbsMilestoneTable;
    const int rows = RowCount(memory);
    if (rows == 0)
        return;
    const int targetRows = RowCount(target);
    const int wbs = FieldAt(memory->layout(), QStringLiteral("WBS_ELEMENT"));
    const int number = FieldAt(memory->layout(), QStringLiteral("MILESTONE_NUMBER"));
    const int targetWbs = TargetFieldAt(target, QStringLiteral("WBS_ELEMENT"));
    const int targetNumber = TargetFieldAt(target, QStringLiteral("MILESTONE_NUMBER"));
    MatchRule rule;
    // A milestone number counts within its element, so the id joins both. The tab keeps the parts
    // apart: without it, "A1" with "2" and "A" with "12" would both give "A12".
    rule.memoryId = [&](int r) { return memory->Cell(r, wbs) + QLatin1Char('\t') + memory->Cell(r, number); };
    rule.targetId = [&](int r) {
        return target->Cell(r, targetWbs) + QLatin1Char('\t') + target->Cell(r, targetNumber);
    };
    // Looser than the ids: it compares the element alone, so that milestones with different
    // numbers can still be recognised as belonging to the same element.
    rule.sameKey = [&](int mr, int tr) { return memory->Cell(mr, wbs) == target->Cell(tr, targetWbs); };
    const std::vector<int> match = MatchRows(rows, targetRows, rule);
    const FieldCopy copy(memory->layout(), m.gIWbsMilestoneTable->layout(), WbsMilestoneFields(), 1);
    const int paramNumber = FieldAt(m.gIWbsMilestoneTable->layout(), QStringLiteral("MILESTONE_NUMBER"));
    // The counter lives in the app's transfer state and outlasts this function, hence the reset
    // before the walk.
    rt::Integer& row = app.transfer.gWbsMilestoneRow;
    row = 0;
    UpdatesThenCreations(run, match, 0.03, 0.02, [&](int r, int t) {
        ++row;
        m.gIWbsMilestoneTable->AppendRow();
        copy.Copy(*memory, r, *m.gIWbsMilestoneTable, row);
        if (t) {
            // A milestone matched by its position is updated under the target's number.
            m.gIWbsMilestoneTable->SetCell(row, paramNumber, target->Cell(t, targetNumber));
            AddWbsMilestoneUpdate(app);
            AddMethodRow(app, QStringLiteral("WBS-Milestone"), QStringLiteral("Update"), target->Cell(t, targetNumber),
                         row);
        } else {
            // A creation has no target number to name, so its method row carries an empty one and
            // is tied to the milestone by the parameter row.
            ++app.log.gWbsMilestonesCreated;
            AddMethodRow(app, QStringLiteral("WBS-Milestone"), QStringLiteral("Create"), QString(), row);
        }
    });
}

} // namespace

// Needs two Getinfo calls, because the milestones are asked for by a list of elements that the
// first call has to deliver. Both results stay in app.tablesState for SendElements and
// SendMilestones. The answer 0 means a failed set-up or a project without elements.
int16_t UpdateWBS(App& app)
{
    if (PrepareGetinfo(app, app.sap.gConnected) == 0)
        return 0;
    Settings& s = app.settings;
    TablesState& target = app.tablesState;
    MaintainParameters& m = app.maintain;
    SetStatusMessage(app, QStringLiteral("Lendo informações UpdateWBS do projeto ") + s.Project +
                              QStringLiteral(" - ") + s.ProjDesc);
    m.gWbsObject->Call(QStringLiteral("Getinfo"),
                       {Arg(QStringLiteral("ProjectDefinition"), s.Project),
                        Arg(QStringLiteral("EWbsElementTable"), target.gTargetEWbsElementTable)});
    // The WBS list is a table of its own, apart from the element parameter of the WBS call.
    sapgui::TablePtr list =
        app.sap.gBapi->DimAsTable(m.gWbsObject, QStringLiteral("Maintain"), QStringLiteral("IWbsElementTable"));
    const int rows = RowCount(target.gTargetEWbsElementTable);
    for (int r = 1; r <= rows; ++r) {
        const int row = list->AppendRow();
        list->SetValue(row, QStringLiteral("WBS_ELEMENT"),
                       target.gTargetEWbsElementTable->Value(r, QStringLiteral("WBS_ELEMENT")));
        app.ui.DoEvents();
    }
    m.gWbsObject->Call(QStringLiteral("Getinfo"),
                       {Arg(QStringLiteral("IWbsElementTable"), list),
                        Arg(QStringLiteral("EWbsMilestoneTable"), target.gTargetEWbsMilestoneTable),
                        Arg(QStringLiteral("WithMilestones"), "x")});
    // SendElements tests this number against zero and takes the real row count from the table.
    return rt::Integer(rows);
}

// Sends in two rounds, each with its own parameters, method rows, Save and judgement; the
// milestones go out after the call with their elements has been judged.
bool SendWbs(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    if (PrepareMaintain(app, app.sap.gConnected) == 0) {
        run.FailSetUp();
        return false;
    }
    // A run for project tables with neither WBS choice set skips the stage but answers true, so
    // the run goes on. The other modes do not look at these two settings.
    if (run.Tables() && !app.settings.TWbs && !app.settings.TWbsM)
        return true;
    m.gMethodRow = 0;
    SendHierarchy(run);
    // Has to run before SendElements, which needs the answer to tell updates from creations.
    const int16_t targetElements = UpdateWBS(app);
    SendElements(run, targetElements);
    // The hierarchy and the two element walks add 0.1 each. An empty table adds nothing, so the
    // floor brings the display to the same 0.3.
    run.Floor(0.3);
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
    SetStatusMessage(app, QStringLiteral("Processing BAPI WBS-Hierarchy - WBS-Element..."));
    run.Maintain({Arg(QStringLiteral("IWbsElementTable"), m.gIWbsElementTable),
                  Arg(QStringLiteral("IWbsElementTableUpda"), m.gIWbsElementTableUpdate),
                  Arg(QStringLiteral("IWbsHierarchieTable"), m.gIWbsHierarchieTable)});
    // Judge answers true when the run is to end, the reverse of this function's own answer.
    if (run.Judge())
        return false;

    run.Pause();
    // The second call is set up afresh, since SendMilestones fills its table from row 1.
    if (PrepareMaintain(app, app.sap.gConnected) == 0) {
        run.FailSetUp();
        return false;
    }
    m.gMethodRow = 0;
    SendMilestones(run);
    // 0.3 from the first round plus 0.03 and 0.02 from the milestone walks.
    run.Floor(0.35);
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
    SetStatusMessage(app, QStringLiteral("Processing BAPI WBS-Milestone..."));
    run.Maintain({Arg(QStringLiteral("IWbsMilestoneTable"), m.gIWbsMilestoneTable),
                  Arg(QStringLiteral("IWbsMilestoneTableUpdate"), m.gIWbsMilestoneTableUpdate)});
    return !run.Judge();
}

} // namespace tables
