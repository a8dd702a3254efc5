// SPDX-License-Identifier: MIT
#include "tables/export_fields.h"

#include "platform/runtime/runtime_error.h"

namespace tables
{

namespace
{

// Holds the ordered field lists of the project tables and copies cells between tables by field
// name. Each list is built from one string on first use and then shared by reference. FieldAt
// turns a name into a column index of a layout, and FieldCopy does so once for a whole list, so
// that copying a row needs no more lookups. The order within a list matters, because FieldCopy can
// skip fields counted from its front.
QStringList Names(const char* names)
{
    // The pieces of a literal are joined without anything between them, so each piece but the last
    // needs its trailing space or two names would merge. simplified() reduces runs of blanks to
    // one, which keeps empty names out of the list.
    return QString::fromLatin1(names).simplified().split(QLatin1Char(' '));
}

} // namespace

const QStringList& ProjectDefinitionFields()
{
    // A local static is initialised once, on the first call, so the returned reference stays valid
    // for later callers.
    static const QStringList f = Names(
        "PROJECT_DEFINITION DESCRIPTION RESPONSIBLE_NO APPLICANT_NO COMP_CODE BUS_AREA CONTROLLING_AREA PROFIT_CTR "
        "START FINISH PLANT CALENDAR NETWORK_PROFILE PROJECT_PROFILE JOINT_VENTURE RECOVERY_IND EQUITY_TYPE "
        "JV_OBJECT_TYPE");
    return f;
}

const QStringList& WbsElementFields()
{
    // The element comes before its project definition: a skip of 1 leaves out WBS_ELEMENT only, a
    // skip of 2 both.
    static const QStringList f = Names(
        "WBS_ELEMENT PROJECT_DEFINITION DESCRIPTION SHORT_ID RESPONSIBLE_NO APPLICANT_NO COMP_CODE BUS_AREA CO_AREA "
        "PROFIT_CTR PROJ_TYPE CALENDAR USER_FIELD_KEY USER_FIELD_CHAR20_1 USER_FIELD_CHAR20_2 USER_FIELD_CHAR10_1 "
        "USER_FIELD_CHAR10_2 USER_FIELD_QUAN1 USER_FIELD_QUAN2 USER_FIELD_CURR1 USER_FIELD_CUKY1 USER_FIELD_CURR2 "
        "USER_FIELD_CUKY2 USER_FIELD_DATE1 USER_FIELD_DATE2 USER_FIELD_FLAG1 USER_FIELD_FLAG2 JOINT_VENTURE "
        "RECOVERY_IND EQUITY_TYPE JV_OBJECT_TYPE WBS_PLANNING_ELEMENT WBS_ACCOUNT_ASSIGNMENT_ELEMENT "
        "WBS_BILLING_ELEMENT RESPSBL_CCTR RESPSBL_CCTR_CONTROLLING_AREA REQUEST_CCTR REQUEST_CCTR_CONTROLLING_AREA "
        "WBS_BASIC_START_DATE WBS_BASIC_FINISH_DATE WBS_FORECAST_START_DATE WBS_FORECAST_FINISH_DATE "
        "WBS_BASIC_DURATION INVEST_PROFILE");
    return f;
}

const QStringList& WbsMilestoneFields()
{
    // Names in mixed case are passed on to Layout::IndexOf exactly as spelled here.
    static const QStringList f = Names(
        "MILESTONE_NUMBER WBS_ELEMENT DESCRIPTION SCHED_MILESTONE_DATE_BASIC SCHED_MILESTONE_DATE_FORECAST "
        "FIXED_MILESTONE_DATE_BASIC FIXED_MILESTONE_DATE_FORECAST OFFSET_START_END_INDICATOR OFFSET_MILESTONE_DATE "
        "OFFSET_MILESTONE_DATE_UNIT_ISO ACTUAL_DATE PERCENTAGE_OF_COMPLETION Milestone_Usage Offset_Percentage "
        "Trend_Analysis_Indicator Earned_Value_Indicator");
    return f;
}

const QStringList& NetworkFields()
{
    // PROJECT_DEFINITION and WBS_ELEMENT stand in the middle of this list, so a skip from the
    // front does not single them out.
    static const QStringList f = Names("NETWORK NETWORK_TYPE SHORT_TEXT PLANT PROFIT_CTR WBS_ELEMENT MRP_CONTROLLER "
                                       "PROJECT_DEFINITION PROFILE SCHED_TYPE START_DATE FINISH_DATE");
    return f;
}

const QStringList& ActivityFields()
{
    // NETWORK and ACTIVITY lead the list; a skip of 2 starts the copy at CONTROL_KEY.
    static const QStringList f = Names(
        "NETWORK ACTIVITY CONTROL_KEY WORK_CNTR PLANT DESCRIPTION COST_ELEM DISTRIBUTING_KEY NUMBER_OF_CAPACITIES "
        "WBS_ELEMENT FACTORY_CALENDAR PROFIT_CTR DURATION_NORMAL DURATION_NORMAL_UNIT_ISO CONSTRAINT_TYPE_START "
        "CONSTRAINT_TYPE_FINISH EARLY_START_DATE EARLY_FINISH_DATE LATEST_START_DATE LATEST_FINISH_DATE "
        "CONSTRAINT_START_DATE CONSTRAINT_FINISH_DATE USER_FIELD_KEY USER_FIELD_CHAR20_1 USER_FIELD_CHAR20_2 "
        "USER_FIELD_CHAR10_1 USER_FIELD_CHAR10_2 USER_FIELD_QUAN1 USER_FIELD_QUAN2 USER_FIELD_CURR1 USER_FIELD_CUKY1 "
        "USER_FIELD_CURR2 USER_FIELD_CUKY2 USER_FIELD_DATE1 USER_FIELD_DATE2 USER_FIELD_FLAG1 USER_FIELD_FLAG2 "
        "EARLY_START_DATE_FC EARLY_FINISH_DATE_FC LATEST_START_DATE_FC LATEST_FINISH_DATE_FC Vendor_No Price "
        "Price_Unit Purch_Org Pur_Group Matl_Group Percent_Of_Work Milestone ActType Activity_Costs Currency "
        "Priority Project_Summarization Work_Activity Un_Work");
    return f;
}

const QStringList& ActivityElementFields()
{
    // Three fields identify an element here, so WORK_CNTR is the first one after a skip of 3.
    // Control_key stands far back, unlike in the activity list.
    static const QStringList f =
        Names("NETWORK ACTIVITY ELEMENT WORK_CNTR PLANT DESCRIPTION COST_ELEM DISTRIBUTING_KEY NUMBER_OF_CAPACITIES "
              "WBS_ELEMENT PROFIT_CTR Vendor_No Price Price_Unit Purch_Org Pur_Group Matl_Group Percent_Of_Work "
              "Control_key ActType Activity_Costs Currency Project_Summarization Work_Activity Un_Work");
    return f;
}

const QStringList& ActivityMilestoneFields()
{
    // The same fields as for WBS milestones, except that NETWORK and ACTIVITY take the place of
    // WBS_ELEMENT. DESCRIPTION is therefore at index 3 instead of 2, and a skip count for one list
    // does not suit the other.
    static const QStringList f = Names(
        "MILESTONE_NUMBER NETWORK ACTIVITY DESCRIPTION SCHED_MILESTONE_DATE_BASIC SCHED_MILESTONE_DATE_FORECAST "
        "FIXED_MILESTONE_DATE_BASIC FIXED_MILESTONE_DATE_FORECAST OFFSET_START_END_INDICATOR OFFSET_MILESTONE_DATE "
        "OFFSET_MILESTONE_DATE_UNIT_ISO ACTUAL_DATE PERCENTAGE_OF_COMPLETION Milestone_Usage Offset_Percentage "
        "Trend_Analysis_Indicator Earned_Value_Indicator");
    return f;
}

const QStringList& RelationFields()
{
    // The first four names identify the two activities that the relation joins.
    static const QStringList f =
        Names("NETWORK_PREDECESSOR ACTIVITY_PREDECESSOR NETWORK_SUCCESSOR ACTIVITY_SUCCESSOR RELATION_TYPE "
              "DURATION_RELATION_UNIT DURATION_RELATION DURATION_RELATION_UNIT_ISO FACTORY_CALENDAR PERCENT_OF_SUC_PR");
    return f;
}

int FieldAt(const sapgui::Layout& layout, const QString& field)
{
    const int index = layout.IndexOf(field);
    // A missing field raises an error that names it, so callers never receive a negative index.
    if (index < 0)
        rt::Raise(rt::kSubscript, QStringLiteral("Field ") + field + QStringLiteral(" not found"));
    return index;
}

int TargetFieldAt(const sapgui::TablePtr& target, const QString& field)
{
    // A null or empty target is not searched, so a missing field raises nothing there. The 0
    // returned then is no proof that the field exists.
    return target && target->RowCount() > 0 ? FieldAt(target->layout(), field) : 0;
}

QString CellAt(const sapgui::Table& table, int row, int field)
{
    return table.Cell(row, field);
}

// Every pair is resolved here, so a field missing from either layout raises an error before a row
// is copied. A skip as large as the list leaves no pairs, and Copy then does nothing.
FieldCopy::FieldCopy(const sapgui::Layout& from, const sapgui::Layout& to, const QStringList& fields, int skip)
{
    for (qsizetype i = skip; i < fields.size(); ++i)
        pairs_.append({FieldAt(from, fields[i]), FieldAt(to, fields[i])});
}

void FieldCopy::Copy(const sapgui::Table& from, int fromRow, sapgui::Table& to, int toRow) const
{
    // The indexes belong to the layouts given to the constructor, so both tables must have those
    // layouts. Skipped or unlisted fields of the target row are not touched.
    for (const auto& [f, t] : pairs_)
        to.SetCell(toRow, t, from.Cell(fromRow, f));
}

} // namespace tables
