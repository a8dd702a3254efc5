// SPDX-License-Identifier: MIT
// The project dialog's check boxes: each sets its setting, and a few carry others with them.
#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "import/fexpimp.h"
#include "import/network_table_boxes.h"

// Copies the state of each clicked check box into app_.settings, and fills the list of projects
// the dialog offers. SetFlag does the copying for every handler. CheckNet and CheckRec then
// correct each other, while the network-table boxes pass through CoupleNetworkTables or
// FollowNetworkTable, which get all five boxes from NetworkTables. ReadProjectList stands apart
// from the clicks: it asks SAP for the projects and rebuilds cbprojeto.
void fexpimp::SetFlag(ui::CheckBox& box, bool& flag)
{
    flag = box.Value() == ui::vbChecked;
}

void fexpimp::CheckWbs_Click()
{
    SetFlag(CheckWbs, app_.settings.ChWbs);
}

void fexpimp::CheckNet_Click()
{
    SetFlag(CheckNet, app_.settings.ChNet);
    // ChRec may not stay on without ChNet. The flag is cleared as well as the box, so the setting
    // holds whether or not SetValue raises Click.
    if (!app_.settings.ChNet) {
        CheckRec.SetValue(ui::vbUnchecked);
        app_.settings.ChRec = false;
    }
}

void fexpimp::CheckRel_Click()
{
    SetFlag(CheckRel, app_.settings.ChRel);
}

void fexpimp::CheckRec_Click()
{
    SetFlag(CheckRec, app_.settings.ChRec);
    // The same rule from the other side: ticking CheckRec turns ChNet on, while clearing it leaves
    // ChNet as it was.
    if (app_.settings.ChRec) {
        app_.settings.ChNet = true;
        CheckNet.SetValue(ui::vbChecked);
    }
}

void fexpimp::CheckUf_Click()
{
    SetFlag(CheckUf, app_.settings.ChUf);
}

void fexpimp::CheckJv_Click()
{
    SetFlag(CheckJv, app_.settings.ChJv);
}

void fexpimp::CheckOf_Click()
{
    SetFlag(CheckOf, app_.settings.ChOf);
}

void fexpimp::CheckOpt_Click()
{
    SetFlag(CheckOpt, app_.settings.ChOpt);
}

void fexpimp::CheckTWbs_Click()
{
    SetFlag(CheckTWbs, app_.settings.TWbs);
}

void fexpimp::CheckTWbsH_Click()
{
    SetFlag(CheckTWbsH, app_.settings.TWbsH);
}

void fexpimp::CheckTWbsM_Click()
{
    SetFlag(CheckTWbsM, app_.settings.TWbsM);
}

void fexpimp::CheckTNet_Click()
{
    SetFlag(CheckTNet, app_.settings.TNet);
    CheckNetwork();
}

void fexpimp::NetworkTableClick(ui::CheckBox& box, bool& flag)
{
    SetFlag(box, flag);
    CoupleNetworkTables(app_, NetworkTables(), box, flag);
}

void fexpimp::CheckTAct_Click()
{
    NetworkTableClick(CheckTAct, app_.settings.TAct);
}

void fexpimp::CheckTActE_Click()
{
    NetworkTableClick(CheckTActE, app_.settings.TActE);
}

void fexpimp::CheckTActM_Click()
{
    NetworkTableClick(CheckTActM, app_.settings.TActM);
}

void fexpimp::CheckTRel_Click()
{
    NetworkTableClick(CheckTRel, app_.settings.TRel);
}

void fexpimp::CheckNetwork()
{
    FollowNetworkTable(app_, NetworkTables());
}

NetworkTableBoxes fexpimp::NetworkTables()
{
    // Filled by position, and all five are check boxes, so a swapped pair would still compile.
    return {CheckTNet, CheckTAct, CheckTActE, CheckTActM, CheckTRel};
}

void ReadProjectList(App& app)
{
    auto list = Bapi(app).GetSAPObject(QStringLiteral("ProjectDefinition"));
    list->Call(QStringLiteral("Getlist"),
               {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), app.maintain.gProjectDefinitionList)});
    const sapgui::TablePtr& rows = app.maintain.gProjectDefinitionList;
    fexpimp& f = app.fexpimp();
    f.Label1.SetCaption(QString::number(rows->RowCount()));
    // Emptied only after Getlist has returned, so an error there leaves the earlier entries in
    // place.
    f.cbprojeto.Clear();
    for (int r = 1; r <= rows->RowCount(); ++r)
        f.cbprojeto.AddItem(rows->Value(r, QStringLiteral("PROJECT_DEFINITION")).toString() + QStringLiteral(" > ") +
                            rows->Value(r, QStringLiteral("DESCRIPTION")).toString());
    SetStatusMessage(app, QString());
}
