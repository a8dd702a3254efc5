// SPDX-License-Identifier: MIT
#include "tables/project_folder.h"

#include "core/app.h"

#include <QDir>

namespace tables
{

namespace
{

// Splits at single spaces, so a doubled space would give an empty column name. In the lists below,
// adjacent literals are joined by the compiler without a separator: a piece that is followed by
// another must end in a space, or "Comp_Code" and "Bus_Area" would become one name.
QStringList Split(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// The order of the entries is part of the contract: Format uses the value of a FolderFile as an
// index into this list. The third entry, WbsHierarchie, sits at index 2 and must have the value 2.
// A new kind of file goes in at the place its enumerator has, not simply at the end.
std::vector<FileFormat> MakeFormats()
{
    std::vector<FileFormat> f;
    // This entry and ProjectDefinition describe files that have no table in MemoryTable, which
    // raises an error for both.
    f.push_back({FolderFile::SystemClient,
                 QStringLiteral("SystemClient"),
                 Split("System Client User Project_Definition"),
                 {},
                 0,
                 4,
                 0.0});
    f.push_back({FolderFile::ProjectDefinition,
                 QStringLiteral("ProjectDefinition"),
                 Split("Project_Definition Description Responsible_No Applicant_No Comp_Code Bus_Area "
                       "Controlling_Area Profit_Ctr Start Finish Plant Calendar Network_Profile Project_Profile "
                       "Joint_Venture Recovery_Ind Equity_Type Jv_Object_Type"),
                 {3, 4, 5, 11, 12},
                 2,
                 18,
                 0.0});
    // The same six fields in the same order as SendHierarchy copies into the Maintain call; the
    // names differ in case alone.
    f.push_back({FolderFile::WbsHierarchie,
                 QStringLiteral("WbsHierarchie"),
                 Split("Wbs_Element Project_Definition Up Down Left Right"),
                 {},
                 0,
                 6,
                 0.1});
    // The list has 44 names, the same as the number given after it. Whoever adds or removes a name
    // has to look at that number and at the listed positions as well.
    f.push_back({FolderFile::WbsElement,
                 QStringLiteral("WbsElement"),
                 Split("Wbs_Element Project_Definition Description Short_Id Responsible_No Applicant_No Comp_Code "
                       "Bus_Area Co_Area Profit_Ctr Proj_Type Calendar User_Field_Key User_Field_Char20_1 "
                       "User_Field_Char20_2 User_Field_Char10_1 User_Field_Char10_2 User_Field_Quan1 "
                       "User_Field_Quan2 User_Field_Curr1 User_Field_CuKy1 User_Field_Curr2 User_Field_CuKy2 "
                       "User_Field_Date1 User_Field_Date2 User_Field_Flag1 User_Field_Flag2 Joint_Venture "
                       "Recovery_Ind Equity_Type Jv_Object_Type Wbs_Planning_Element "
                       "Wbs_Account_Assignment_Element Wbs_Billing_Element Respsbl_Cctr "
                       "Respsbl_Cctr_Controlling_Area Request_Cctr Request_Cctr_Controlling_Area "
                       "Wbs_Basic_Start_Date Wbs_Basic_Finish_Date Wbs_Forecast_Start_Date "
                       "Wbs_Forecast_Finish_Date Wbs_Basic_Duration Invest_Profile"),
                 {5, 6, 7, 11, 12, 13, 44},
                 3,
                 44,
                 0.15});
    // The number alone does not identify a milestone; it takes Wbs_Element with it, and
    // SendMilestones matches on the two together.
    f.push_back({FolderFile::WbsMilestone,
                 QStringLiteral("WbsMilestone"),
                 Split("Milestone_Number Wbs_Element Description Sched_Milestone_Date_Basic "
                       "Sched_Milestone_Date_Forecast Fixed_Milestone_Date_Basic Fixed_Milestone_Date_Forecast "
                       "Offset_Start_End_Indicator Offset_Milestone_Date Offset_Milestone_Date_Unit_ISO Actual_Date "
                       "Percentage_Of_Completion Milestone_Usage Offset_Percentage Trend_Analysis_Indicator "
                       "Earned_Value_Indicator"),
                 {1, 13},
                 3,
                 16,
                 0.05});
    f.push_back({FolderFile::Network,
                 QStringLiteral("Network"),
                 Split("Network Network_Type Short_Text Plant Profit_Ctr Wbs_Element Mrp_Controller "
                       "Project_Definition Profile Sched_Type Start_Date Finish_Date"),
                 {1, 4, 7},
                 3,
                 12,
                 0.1});
    // The longest of the lists, with 65 names. The number after it is 64, so it does not count the
    // last name, PercentComplete.
    f.push_back({FolderFile::Activity,
                 QStringLiteral("Activity"),
                 Split("Network Activity Control_Key Work_Cntr Plant Description Cost_Elem Distributing_Key "
                       "Number_of_Capacities Project_Definition Wbs_Element Factory_Calendar Profit_Ctr "
                       "Duration_Normal Duration_Normal_Unit_Iso Constraint_Type_Start Constraint_Type_Finish "
                       "Early_Start_Date Early_Finish_Date Latest_Start_Date Latest_Finish_Date "
                       "Constraint_Start_Date Constraint_Finish_Date User_Field_Key User_Field_Char20_1 "
                       "User_Field_Char20_2 User_Field_Char10_1 User_Field_Char10_2 User_Field_Quan1 "
                       "User_Field_Quan2 User_Field_Curr1 User_Field_CuKy1 User_Field_Curr2 User_Field_CuKy2 "
                       "User_Field_Date1 User_Field_Date2 User_Field_Flag1 User_Field_Flag2 Early_Start_Date_Fc "
                       "Early_Finish_Date_Fc Latest_Start_Date_Fc Latest_Finish_Date_Fc Vendor_No Price Price_Unit "
                       "Purch_Org Pur_Group Matl_Group Percent_Of_Work Milestone ActType Activity_Costs Currency "
                       "Priority Project_Summarization Work_Activity Un_Work Work_Forecast Work_Actual Planned_Cost "
                       "Actual_Cost Actual_Start_Date Actual_Finish_Date Complete PercentComplete"),
                 {1, 2, 5, 12, 24, 43, 46, 47, 48, 54},
                 6,
                 64,
                 0.25});
    // An element is found through its first three columns, network, activity and element. As with
    // Activity, the number given, 33, is one below the 34 names, which also end in
    // PercentComplete.
    f.push_back({FolderFile::ActivityElement,
                 QStringLiteral("ActivityElement"),
                 Split("Network Activity Element Work_Cntr Plant Description Cost_Elem Distributing_Key "
                       "Number_of_Capacities Project_Definition Wbs_Element Profit_Ctr Vendor_No Price Price_Unit "
                       "Purch_Org Pur_Group Matl_Group Percent_Of_Work Control_Key ActType Activity_Costs Currency "
                       "Project_Summarization Work_Activity Un_Work Work_Forecast Work_Actual Planned_Cost "
                       "Actual_Cost Actual_Start_Date Actual_Finish_Date Complete PercentComplete"),
                 {1, 2, 3, 5, 13, 16, 17, 18},
                 6,
                 33,
                 0.05});
    // The columns of WbsMilestone with Wbs_Element replaced by Network and Activity, so what
    // follows moves up by one: Milestone_Usage is column 13 there and 14 here, and the total goes
    // from 16 to 17. A change to the shared columns has to be made in both lists.
    f.push_back({FolderFile::ActivityMilestone,
                 QStringLiteral("ActivityMilestone"),
                 Split("Milestone_Number Network Activity Description Sched_Milestone_Date_Basic "
                       "Sched_Milestone_Date_Forecast Fixed_Milestone_Date_Basic Fixed_Milestone_Date_Forecast "
                       "Offset_Start_End_Indicator Offset_Milestone_Date Offset_Milestone_Date_Unit_ISO Actual_Date "
                       "Percentage_Of_Completion Milestone_Usage Offset_Percentage Trend_Analysis_Indicator "
                       "Earned_Value_Indicator"),
                 {1, 2, 3, 14},
                 4,
                 17,
                 0.05});
    // A relation has no number of its own; the first four columns name it by its two ends. Each
    // end has its own network column, so the ends can lie in different networks.
    f.push_back({FolderFile::Relation,
                 QStringLiteral("Relation"),
                 Split("Network_Predecessor Activity_Predecessor Network_Successor Activity_Successor Relation_Type "
                       "Duration_Relation_Unit Duration_Relation Duration_Relation_Unit_Iso Factory_Calendar "
                       "Percent_of_Suc_Pr"),
                 {1, 2, 3, 4, 9},
                 0,
                 10,
                 0.12});
    // Here the network comes third, after component and activity, while Activity and
    // ActivityElement begin with it. The column count given is 0, although the list has 26 names.
    f.push_back({FolderFile::Component,
                 QStringLiteral("Component"),
                 Split("Component Activity Network Wbs_Element Material Plant Matl_Desc Matl_Group Item_Cat "
                       "Item_Number Item_Text Res_Item Entry_Quantity Req_Date Gr_Rcpt Stge_Loc Unload_Pt Batch "
                       "Withd_Quan Sort_String Commited_Quan Mrp_Relevant Price Price_Unit Special_Stock Move_Type"),
                 {1, 2, 3, 5, 6, 10, 12, 16},
                 7,
                 0,
                 0.03});
    return f;
}

// Built at the first call and not changed afterwards, so references into the list stay valid for
// the callers of Format.
const std::vector<FileFormat>& Formats()
{
    static const std::vector<FileFormat> formats = MakeFormats();
    return formats;
}

} // namespace

const FileFormat& Format(FolderFile file)
{
    // The index is not range checked: a value without an entry in MakeFormats would read past the
    // end of the list.
    return Formats()[size_t(file)];
}

// Taken from the formats, so a new entry there appears here without a second list to keep up. It
// includes SystemClient and ProjectDefinition, which a loop must leave out before it asks for
// MemoryTable.
const std::vector<FolderFile>& AllFiles()
{
    static const std::vector<FolderFile> files = [] {
        std::vector<FolderFile> all;
        for (const FileFormat& f : Formats())
            all.push_back(f.file);
        return all;
    }();
    return files;
}

// Answers a reference to the pointer held in app.tables, so a caller can put another table in its
// place and not just change the rows of the present one.
sapgui::TablePtr& MemoryTable(App& app, FolderFile file)
{
    ProjectTables& t = app.tables;
    switch (file) {
    case FolderFile::WbsHierarchie:
        return t.gEWbsHierarchieTable;
    case FolderFile::WbsElement:
        return t.gEWbsElementTable;
    case FolderFile::WbsMilestone:
        return t.gEWbsMilestoneTable;
    case FolderFile::Network:
        return t.gENetwork;
    case FolderFile::Activity:
        return t.gEActivityTable;
    case FolderFile::ActivityElement:
        return t.gEActivityElement;
    case FolderFile::ActivityMilestone:
        return t.gEActivityMilestone;
    case FolderFile::Relation:
        return t.gERelation;
    case FolderFile::Component:
        return t.gEComponent;
    default:
        break;
    }
    // Reached for SystemClient and ProjectDefinition. Raising here keeps a caller from working on
    // the table of some other kind.
    throw rt::RuntimeError(5, QStringLiteral("Invalid procedure call or argument"));
}

// Tells whether a name can serve as one folder directly under a root. ProjectFolderPath does not
// test this itself, so the check has to come before it.
bool IsSafeFolderName(const QString& name)
{
    // Refused as whole names, because they mean the root itself or the folder above it; dots
    // within a longer name, as in "P.01", pass.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Either slash could lead into another folder, and a colon has a meaning of its own in
        // Windows paths. Codes below 0x20 are control characters such as tab and line feed; the
        // space is 0x20 itself, so "A B" passes.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

QString ProjectFolderPath(const QString& root, const QString& project)
{
    // filePath gives back an absolute name unchanged, so a project beginning with a slash would
    // leave root out altogether.
    return QDir(root).filePath(project);
}

// Puts the path together without looking at the disk; neither the folder nor the file has to
// exist.
QString FolderFilePath(const QString& folder, FolderFile file)
{
    return QDir(folder).filePath(Format(file).FileName());
}

} // namespace tables
