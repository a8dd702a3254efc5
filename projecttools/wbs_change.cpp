// SPDX-License-Identifier: MIT
#include "projecttools/wbs_change.h"

#include "core/app.h"
#include "core/status_message.h"

#include <initializer_list>

namespace
{

// Replaces the leading part of project and WBS codes, in place, in the tables held in app.tables.
// AlterarPepExcel goes from the project definition down to the activity elements and hands each
// table with rows to ChangeRows, which passes the named cells through ChangeValue. Dependent
// tables are reached only through a parent that has rows.
bool HasRows(const sapgui::TablePtr& table)
{
    return table && table->RowCount() > 0;
}

// The table must not be null, which the callers ensure with HasRows. Rows count from 1 up to and
// including RowCount.
void ChangeRows(App& app, const sapgui::TablePtr& table, const QString& status,
                std::initializer_list<const char*> fields)
{
    if (!status.isEmpty())
        SetStatusMessage(app, status);
    const Settings& s = app.settings;
    const int rows = table->RowCount();
    for (int row = 1; row <= rows; ++row) {
        for (const char* name : fields) {
            const QString field = QString::fromLatin1(name);
            table->SetValue(row, field, ChangeValue(table->Value(row, field).toString(), s.AlterarDe, s.AlterarPara));
        }
    }
}

} // namespace

QString ChangeValue(const QString& value, const QString& From, const QString& To)
{
    // The comparison is on plain text, not on whole code parts: with From "AB-1" and To "CD-2",
    // "AB-1.01" becomes "CD-2.01" and "AB-10" becomes "CD-20". A value shorter than From never
    // matches.
    if (value.left(From.size()) == From)
        return To + value.mid(From.size());
    return value;
}

void AlterarPepExcel(App& app)
{
    ProjectTables& t = app.tables;
    const Settings& s = app.settings;
    SetStatusMessage(app, QStringLiteral("ProjectDefinition"));
    // Raised before any code is changed.
    if (!t.gEProjectDefinition)
        rt::Raise(rt::kObjectNotSet);
    const QString definition = QStringLiteral("Project_Definition");
    t.gEProjectDefinition->SetValue(
        definition, ChangeValue(t.gEProjectDefinition->Value(definition).toString(), s.AlterarDe, s.AlterarPara));

    if (HasRows(t.gEWbsHierarchieTable))
        ChangeRows(app, t.gEWbsHierarchieTable, QStringLiteral("WbsHierarchie"),
                   {"Project_Definition", "Wbs_Element", "Up", "Down", "Left", "Right"});
    if (HasRows(t.gEWbsElementTable)) {
        // The empty status leaves the previous status text standing.
        ChangeRows(app, t.gEWbsElementTable, QString(), {"Project_Definition", "Wbs_Element"});
        if (HasRows(t.gEWbsMilestoneTable))
            ChangeRows(app, t.gEWbsMilestoneTable, QStringLiteral("WbsMilestone"), {"Wbs_Element"});
    }
    // Without network rows the activities and their elements are left as they are.
    if (HasRows(t.gENetwork)) {
        ChangeRows(app, t.gENetwork, QStringLiteral("Network"), {"Project_Definition", "Wbs_Element"});
        if (HasRows(t.gEActivityTable)) {
            ChangeRows(app, t.gEActivityTable, QStringLiteral("Activity"), {"Project_Definition", "Wbs_Element"});
            if (HasRows(t.gEActivityElement))
                ChangeRows(app, t.gEActivityElement, QStringLiteral("ActivityElement"),
                           {"Project_Definition", "Wbs_Element"});
        }
    }
}
