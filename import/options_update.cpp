// SPDX-License-Identifier: MIT
#include "import/options_update.h"

#include "core/app.h"
#include "import/build_plan.h"
#include "options/fopcoes.h"

namespace
{

using Setting = QString Settings::*;

// Pairs an SAP field name with a pointer to the Settings member that receives it, so one loop can
// copy any list of fields. The target has to be a QString member.
struct Copy {
    const char* field;
    Setting setting;
};

// Copies fields of the first row (or of the structure) into settings, one statement at a time.
void FromTable(App& app, const sapgui::TablePtr& table, std::initializer_list<Copy> copies)
{
    for (const Copy& c : copies)
        Skipping([&] {
            // Leaves only this field's lambda; without a row the setting keeps its value.
            if (!table || table->RowCount() == 0)
                return;
            // An empty cell is still copied and clears the setting; only a missing row or a failed
            // read preserves the old value.
            app.settings.*c.setting = table->Value(1, QString::fromLatin1(c.field)).toString();
        });
}

// The same field-by-field copy for a structure, which has a single set of values and so needs no
// row number.
void FromStructure(App& app, const sapgui::StructurePtr& s, std::initializer_list<Copy> copies)
{
    for (const Copy& c : copies)
        Skipping([&] { app.settings.*c.setting = s->Value(QString::fromLatin1(c.field)).toString(); });
}

// A template because the dialog's controls differ in type; all it needs is SetText. It shows the
// setting, not the SAP cell, so a field that was not copied shows the value already in force.
template <typename Box> void Show(App& app, Box& box, Setting setting)
{
    Skipping([&] { box.SetText(app.settings.*setting); });
}

// The three WBS flags: a value is the constant for every element; an empty one sends each element's flag
// from its task field.
void WbsFlags(App& app)
{
    // The order counts: position k is also the index into OtherFiel and, in the dialog, into
    // TextOf and Combo3. The task fields must match the columns ElementLine writes these flags to
    // in the import file.
    const std::tuple<const char*, Setting, const char*> flags[] = {
        {"WBS_ACCOUNT_ASSIGNMENT_ELEMENT", &Settings::WbsAccAssEl, "Flag3"},
        {"WBS_PLANNING_ELEMENT", &Settings::WbsPlanEl, "Flag4"},
        {"WBS_BILLING_ELEMENT", &Settings::WbsBillEl, "Flag5"}};
    const sapgui::TablePtr& e = app.tables.gEWbsElementTable;
    for (int k = 0; k < 3; ++k) {
        const auto& [field, setting, taskField] = flags[k];
        Skipping([&] {
            if (!e || e->RowCount() == 0)
                return;
            // Read into a local first, so a failed read changes neither the setting nor its
            // OtherFiel entry.
            const QString value = e->Value(1, QString::fromLatin1(field)).toString();
            app.settings.*setting = value;
            // Exactly one of the two is filled. A planning flag of "X" gives WbsPlanEl "X" and an
            // empty OtherFiel[1]; an empty flag gives an empty WbsPlanEl and "Flag4".
            app.settings.OtherFiel[size_t(k)] = value.isEmpty() ? QString::fromLatin1(taskField) : QString();
        });
    }
}

// Shared by the project and the network update. The array behind a named initializer_list lives as
// long as the list, so this one can be passed by value at any time.
const std::initializer_list<Copy> kActivityFields = {
    {"CONTROL_KEY", &Settings::ControlKey}, {"COST_ELEM", &Settings::CostElem},  {"DISTRIBUTING_KEY", &Settings::DistribKey},
    {"CURRENCY", &Settings::SCurrency},     {"PURCH_ORG", &Settings::PurchOrg},  {"PUR_GROUP", &Settings::PurGroup},
    {"MATL_GROUP", &Settings::MatlGroup}};

// Shows the settings that kActivityFields fills; a field added to that list needs its control
// added here.
void ShowActivityFields(App& app, fopcoes& f)
{
    Show(app, f.cbcontrolkey, &Settings::ControlKey);
    Show(app, f.cbcostelem, &Settings::CostElem);
    Show(app, f.cbdistribkey, &Settings::DistribKey);
    Show(app, f.cbscurrency, &Settings::SCurrency);
    Show(app, f.cbpurchorg, &Settings::PurchOrg);
    Show(app, f.cbpurgroup, &Settings::PurGroup);
    Show(app, f.cbmatlgroup, &Settings::MatlGroup);
}

} // namespace

// Copies from general to specific, then shows the result. WBS values come from the first element
// row alone, so in a project with mixed values that row decides.
void UpdateOptionsFromProject(App& app)
{
    app.err.Clear();
    const ProjectTables& t = app.tables;
    FromStructure(app, t.gEProjectDefinition,
                  {{"PROJECT_PROFILE", &Settings::PerfilProj}, {"CALENDAR", &Settings::ProjCal},
                   {"CONTROLLING_AREA", &Settings::CoArea}, {"COMP_CODE", &Settings::CompCode},
                   {"BUS_AREA", &Settings::BusArea}, {"NETWORK_PROFILE", &Settings::PerfilNet},
                   {"PLANT", &Settings::PlantNet}, {"JOINT_VENTURE", &Settings::Jva},
                   {"RECOVERY_IND", &Settings::JvRecovery}, {"EQUITY_TYPE", &Settings::JvEquity},
                   {"JV_OBJECT_TYPE", &Settings::JvObjType}});
    FromTable(app, t.gEWbsElementTable,
              {{"USER_FIELD_KEY", &Settings::UfKey}, {"USER_FIELD_CHAR20_1", &Settings::UfChar201},
               {"USER_FIELD_CHAR20_2", &Settings::UfChar202}});
    WbsFlags(app);
    FromTable(app, t.gEWbsElementTable,
              {{"RESPSBL_CCTR", &Settings::RespsblCCtr}, {"REQUEST_CCTR", &Settings::RequestCCtr},
               {"PROJ_TYPE", &Settings::ProjType}, {"PROFIT_CTR", &Settings::ProfitCtr},
               {"RESPONSIBLE_NO", &Settings::RespsblNo}, {"APPLICANT_NO", &Settings::ApplicantNo},
               {"INVEST_PROFILE", &Settings::InvestProf}});
    // The network profile was already taken from the project definition; the first network's own
    // profile replaces it here. The plant is not in this list, so the project definition's plant
    // stands.
    if (app.settings.ChNet) {
        FromTable(app, t.gENetwork,
                  {{"PROFILE", &Settings::PerfilNet}, {"NETWORK_TYPE", &Settings::TipoNet},
                   {"MRP_CONTROLLER", &Settings::MrpNet}, {"SCHED_TYPE", &Settings::SchedNet}});
        FromTable(app, t.gEActivityTable, kActivityFields);
    }
    // The controls are filled after all copying, so a setting written twice, such as PerfilNet,
    // appears with its final value.
    fopcoes& f = app.fopcoes();
    Show(app, f.cbperfilproj, &Settings::PerfilProj);
    Show(app, f.cbprojcal, &Settings::ProjCal);
    Show(app, f.cbcoarea, &Settings::CoArea);
    Show(app, f.cbcompcode, &Settings::CompCode);
    Show(app, f.cbbusarea, &Settings::BusArea);
    Show(app, f.cbperfilnet, &Settings::PerfilNet);
    Show(app, f.cbtiponet, &Settings::TipoNet);
    Show(app, f.cbplantnet, &Settings::PlantNet);
    Show(app, f.cbmrpnet, &Settings::MrpNet);
    Show(app, f.cbschednet, &Settings::SchedNet);
    Show(app, f.TextUf(0), &Settings::UfKey);
    Show(app, f.TextUf(1), &Settings::UfChar201);
    Show(app, f.TextUf(2), &Settings::UfChar202);
    Show(app, f.cbjva, &Settings::Jva);
    Show(app, f.cbjvrecovery, &Settings::JvRecovery);
    Show(app, f.cbjvequity, &Settings::JvEquity);
    Show(app, f.cbjvobjtype, &Settings::JvObjType);
    Show(app, f.TextOf(0), &Settings::WbsAccAssEl);
    Show(app, f.TextOf(1), &Settings::WbsPlanEl);
    Show(app, f.TextOf(2), &Settings::WbsBillEl);
    // Shows the task field that supplies the flag, or nothing when a constant is set: after an
    // empty planning flag, Combo3(1) reads "Flag4".
    for (int k = 0; k < 3; ++k)
        Skipping([&] { f.Combo3(k).SetText(app.settings.OtherFiel[size_t(k)]); });
    Show(app, f.cbprofitctr, &Settings::ProfitCtr);
    Show(app, f.cbrespsblcctr, &Settings::RespsblCCtr);
    Show(app, f.cbrequestcctr, &Settings::RequestCCtr);
    Show(app, f.cbprojtype, &Settings::ProjType);
    Show(app, f.cbrespsblno, &Settings::RespsblNo);
    Show(app, f.cbapplicantno, &Settings::ApplicantNo);
    Show(app, f.cbinvestprof, &Settings::InvestProf);
    ShowActivityFields(app, f);
}

// The counterpart for a plan without WBS elements: the profit center comes from the first network
// and the user fields from the first activity, where the project update reads both from the first
// WBS element. Project, joint venture and WBS settings stay as they were.
void UpdateOptionsFromNetwork(App& app)
{
    app.err.Clear();
    const ProjectTables& t = app.tables;
    FromTable(app, t.gENetwork,
              {{"PROFILE", &Settings::PerfilNet}, {"NETWORK_TYPE", &Settings::TipoNet}, {"PLANT", &Settings::PlantNet},
               {"MRP_CONTROLLER", &Settings::MrpNet}, {"SCHED_TYPE", &Settings::SchedNet}, {"PROFIT_CTR", &Settings::ProfitCtr}});
    FromTable(app, t.gEActivityTable,
              {{"USER_FIELD_KEY", &Settings::UfKey}, {"USER_FIELD_CHAR20_1", &Settings::UfChar201},
               {"USER_FIELD_CHAR20_2", &Settings::UfChar202}});
    FromTable(app, t.gEActivityTable, kActivityFields);
    fopcoes& f = app.fopcoes();
    // Only the controls whose settings were copied above are refreshed.
    Show(app, f.cbperfilnet, &Settings::PerfilNet);
    Show(app, f.cbtiponet, &Settings::TipoNet);
    Show(app, f.cbplantnet, &Settings::PlantNet);
    Show(app, f.cbmrpnet, &Settings::MrpNet);
    Show(app, f.cbschednet, &Settings::SchedNet);
    Show(app, f.TextUf(0), &Settings::UfKey);
    Show(app, f.TextUf(1), &Settings::UfChar201);
    Show(app, f.TextUf(2), &Settings::UfChar202);
    Show(app, f.cbprofitctr, &Settings::ProfitCtr);
    ShowActivityFields(app, f);
}
