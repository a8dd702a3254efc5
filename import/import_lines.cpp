// SPDX-License-Identifier: MIT
#include "import/import_lines.h"

#include "core/project_tables.h"
#include "import/row_groups.h"
#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"

#include <optional>

// Works out the order and outline level in which project data enters the plan, as ImportLine
// entries holding a kind, a row of the source table and a level. Column looks its field up once
// and keeps only a bare pointer, so the table must outlive it. ProjectImportLines walks the
// elements and hangs milestones and activities under them; NetworkImportLines takes the activities
// alone. Both find matching rows by key through RowGroups and use AddActivity to put an activity
// before its milestones.
Column::Column(const sapgui::TablePtr& table, const char* field)
    : table_(table.get()), index_(table->FieldIndex(QString::fromLatin1(field)))
{
    const sapgui::AbapType type = table_->layout().field(index_).type;
    plain_ = type != sapgui::AbapType::Dats && !sapgui::IsNumeric(type);
}

QVariant Column::operator()(int row) const
{
    return sapgui::FromInternal(table_->layout().field(index_), table_->Cell(row, index_));
}

double Column::Number(int row) const
{
    return sapgui::NumberFromInternal(table_->layout().field(index_), table_->Cell(row, index_));
}

namespace
{

int Rows(const sapgui::TablePtr& table)
{
    return table ? table->RowCount() : 0;
}

// An activity line and the lines of its activity milestones.
void AddActivity(std::vector<ImportLine>& lines, const RowGroups& milestones, const Column& network,
                 const Column& activity, int row, int16_t level)
{
    lines.push_back({ImportLine::Activity, row, level});
    // Matched on network and activity together, as the same activity number can occur in several
    // networks. The milestones get the activity's own level, not one below.
    for (int m : milestones.RowsOf(network.Internal(row), activity.Internal(row)))
        lines.push_back({ImportLine::ActivityMilestone, m, level});
}

} // namespace

std::vector<ImportLine> ProjectImportLines(const ProjectTables& t, bool withWbs, bool withNetworks)
{
    std::vector<ImportLine> lines;
    const int elements = Rows(t.gEWbsElementTable);
    if (elements == 0)
        return lines;
    const Column elementCode(t.gEWbsElementTable, "WBS_ELEMENT");
    const RowGroups hierarchy(t.gEWbsHierarchieTable, "WBS_ELEMENT");
    const Column up(t.gEWbsHierarchieTable, "UP");
    const RowGroups wbsMilestones = withWbs ? RowGroups(t.gEWbsMilestoneTable, "WBS_ELEMENT") : RowGroups();
    RowGroups activities, activityMilestones;
    std::optional<Column> network, activity;
    // network and activity are filled together or not at all, so the loop tests network alone
    // before using both.
    if (withNetworks && Rows(t.gEActivityTable) > 0) {
        activities = RowGroups(t.gEActivityTable, "WBS_ELEMENT");
        activityMilestones = RowGroups(t.gEActivityMilestone, "NETWORK", "ACTIVITY");
        network.emplace(t.gEActivityTable, "NETWORK");
        activity.emplace(t.gEActivityTable, "ACTIVITY");
    }
    // Entry k holds the element written last at level k; a parent found at entry k gives level k + 1.
    QString stack[100];
    lines.reserve(size_t(elements + Rows(t.gEWbsMilestoneTable) + Rows(t.gEActivityTable) + Rows(t.gEActivityMilestone)));
    for (int e = 1; e <= elements; ++e) {
        const QString& code = elementCode.Internal(e);
        // An element is handled once for each of its hierarchy rows, and gets no lines if it has
        // none.
        for (int hr : hierarchy.RowsOf(code)) {
            const QString& parent = up.Internal(hr);
            int16_t level = 0;
            if (parent.isEmpty()) {
                stack[1] = code;
                level = 1;
            } else {
                // The parent must have been placed earlier. With A in entry 1 and A1 in entry 2,
                // an element A2 under A matches at k = 1, replaces A1 in entry 2 and gets level 2.
                // Stopping at 98 keeps k + 1 inside the array.
                for (int k = 1; k <= 98 && level == 0; ++k) {
                    if (stack[k] == parent) {
                        stack[k + 1] = code;
                        level = int16_t(k + 1);
                    }
                }
            }
            // Level 0 means the parent was not found. With withWbs on, the element is then left
            // out, but its milestones and activities are still written, at level 2.
            const int16_t below = level == 0 ? 2 : int16_t(level + 1);
            if (withWbs) {
                if (level != 0)
                    lines.push_back({ImportLine::WbsElement, e, level});
                for (int r : wbsMilestones.RowsOf(code))
                    lines.push_back({ImportLine::WbsMilestone, r, below});
            }
            if (network) {
                // Without element lines there is nothing to sit under, so the activities go to
                // level 1.
                for (int r : activities.RowsOf(code))
                    AddActivity(lines, activityMilestones, *network, *activity, r, withWbs ? below : int16_t(1));
            }
        }
    }
    return lines;
}

std::vector<ImportLine> NetworkImportLines(const ProjectTables& t)
{
    std::vector<ImportLine> lines;
    const int activities = Rows(t.gEActivityTable);
    if (activities == 0)
        return lines;
    const RowGroups milestones(t.gEActivityMilestone, "NETWORK", "ACTIVITY");
    const Column network(t.gEActivityTable, "NETWORK");
    const Column activity(t.gEActivityTable, "ACTIVITY");
    // No elements are involved, so the activities keep their table order and all stand at level 1.
    for (int r = 1; r <= activities; ++r)
        AddActivity(lines, milestones, network, activity, r, 1);
    return lines;
}
