// SPDX-License-Identifier: MIT
#include "projecttools/falterarpep.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/settings_file.h"
#include "core/status_message.h"
#include "core/text_utils.h"
#include "projecttools/macro_run.h"
#include "projecttools/wbs_change.h"
#include "projecttools/wbs_dialogs.h"
#include "tables/write_tables.h"

// Replaces one WBS prefix by another, with the From and To texts taken from a dialog. cok_Click
// puts both texts into app_.settings, since neither way of changing receives them as arguments,
// then connects, has the target confirmed and writes the settings file. After that gChangeMode
// decides between ChangeInTables ("Excel") and ChangeInPlan (anything else). A failed step leaves
// the dialog open for another try; success clears the mode and closes it.
falterarpep::falterarpep(ui::FormInit init, App& app) : Form(init, QStringLiteral("falterarpep")), app_(app)
{
    SetCaption(QStringLiteral("Alterar Elemento PEP"));
    SetDesignClientSize(4800, 2580);
    DeclareWbsDialog({Label3, Label4, Frame1, Label1, Text1, Label2, Text2, cok, ccancelar, 720});

    Load = [this] { Form_Load(); };
    Text1.GotFocus = [this] { Text1_GotFocus(); };
    Text2.GotFocus = [this] { Text2_GotFocus(); };
    Text1.Change = [this] { Text1_Change(); };
    Text2.Change = [this] { Text2_Change(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
}

void falterarpep::Form_Load()
{
    const Settings& s = app_.settings;
    const bool excel = app_.tablesState.gChangeMode == QLatin1String("Excel");
    // OptEN and OptCT share the English texts. The Portuguese block comes second, so it wins if
    // OptPT is set as well.
    if (s.OptEN || s.OptCT) {
        SetCaption(excel ? QStringLiteral("Change WBS in Excel") : QStringLiteral("Change WBS"));
        Frame1.SetCaption(QStringLiteral("Change WBS beginning as"));
        Label1.SetCaption(QStringLiteral("From:"));
        Label2.SetCaption(QStringLiteral("To:"));
        Label3.SetCaption(QStringLiteral("Project: ") + s.Project);
    }
    if (s.OptPT) {
        SetCaption(excel ? QStringLiteral("Alterar Elemento PEP no Excel") : QStringLiteral("Alterar Elemento PEP"));
        Frame1.SetCaption(QStringLiteral("Alterar PEP iniciado por"));
        Label1.SetCaption(QStringLiteral("De:"));
        Label2.SetCaption(QStringLiteral("Para:"));
        Label3.SetCaption(QStringLiteral("Projeto: ") + s.Project);
    }
    Label4.SetCaption(s.ProjDesc);
    Text1.SetText(s.ProjDef);
    Text2.SetText(s.AlterarPara);
    // In Excel mode the codes to change are those of the tables, so their own project definition
    // replaces the one from the settings; without that table ProjDef stays.
    if (excel && app_.tables.gEProjectDefinition)
        Text1.SetText(app_.tables.gEProjectDefinition->Value(QStringLiteral("PROJECT_DEFINITION")).toString());
    EnableOk();
    PlaceOverMainWindow(app_, *this, 1140, 1150);
}

void falterarpep::Text1_GotFocus()
{
    SelectWholeText(Text1);
}

void falterarpep::Text2_GotFocus()
{
    SelectWholeText(Text2);
}

void falterarpep::Text1_Change()
{
    UpperCaseKeepingCaret(Text1);
    EnableOk();
}

void falterarpep::Text2_Change()
{
    UpperCaseKeepingCaret(Text2);
    EnableOk();
}

void falterarpep::EnableOk()
{
    // Only empty texts block OK; equal texts are refused later, in cok_Click.
    cok.SetEnabled(!Text1.Text().isEmpty() && !Text2.Text().isEmpty());
}

void falterarpep::ccancelar_Click()
{
    ui::Unload(*this);
}

void falterarpep::cok_Click()
{
    Settings& s = app_.settings;
    // Both texts stay in the settings in memory even if a check below stops the run; the file is
    // written only after the checks.
    s.AlterarDe = Text1.Text();
    s.AlterarPara = Text2.Text();
    if (!EnsureConnected(app_))
        return;
    try {
        if (!ConfirmProjectDefinition(app_, Text2.Text()))
            return;
    } catch (const rt::RuntimeError& e) {
        ShowErrorMessage(app_, e.number(), e.description());
        return;
    }
    // Refused before the settings file is written and the timer starts, so a run that would change
    // nothing leaves no trace there.
    if (Text1.Text() == Text2.Text()) {
        app_.ui.MsgBox(s.OptPT ? QStringLiteral("De e Para devem ser diferentes")
                               : QStringLiteral("From and To should be differents"),
                       ui::vbOKOnly);
        return;
    }
    try {
        WriteSettings(app_);
    } catch (const rt::RuntimeError& e) {
        ShowErrorMessage(app_, e.number(), e.description());
        return;
    }
    // Taken after the confirmation, so the time reported covers the change and not the wait for an
    // answer.
    TakeStartTime(app_);
    SetStatusMessage(app_, QStringLiteral("Alterando Elemento PEP do Projeto ") + s.Project + QStringLiteral(" - ") +
                               s.ProjDesc);
    const bool excel = app_.tablesState.gChangeMode == QLatin1String("Excel");
    // The failure has been reported by then. gChangeMode is still set, so pressing OK again takes
    // the same way.
    if (!(excel ? ChangeInTables() : ChangeInPlan()))
        return;
    app_.progress.gElapsed = ElapsedSinceStart(app_);
    const QString elapsed = FormatElapsed(app_.progress.gElapsed, app_.locale);
    SetStatusMessage(app_, (s.OptPT ? QStringLiteral("Projeto alterado em ") : QStringLiteral("Project changed in ")) +
                               elapsed);
    app_.tablesState.gChangeMode.clear();
    ui::Unload(*this);
}

bool falterarpep::ChangeInPlan()
{
    try {
        RunMacroWithRepair(app_, QStringLiteral("AlterarPEP"));
        return true;
    } catch (const rt::RuntimeError& e) {
        ShowErrorMessage(app_, e.number(), e.description());
        return false;
    }
}

bool falterarpep::ChangeInTables()
{
    // The new codes stay in memory only once the folder holds them: after a failure memory keeps the old
    // codes, so that OK again changes them once.
    ProjectTables& t = app_.tables;
    // This copy keeps the pointers to the old tables, while t gets clones to change. Without the
    // clones both would reach the same tables and there would be nothing to go back to.
    const ProjectTables before = t;
    for (sapgui::TablePtr* table : {&t.gEWbsHierarchieTable, &t.gEWbsElementTable, &t.gEWbsMilestoneTable,
                                    &t.gENetwork, &t.gEActivityTable, &t.gEActivityElement}) {
        // A table that was not read stays null.
        if (*table)
            *table = (*table)->Clone();
    }
    if (t.gEProjectDefinition)
        t.gEProjectDefinition = t.gEProjectDefinition->Clone();
    try {
        AlterarPepExcel(app_);
        tables::WriteTables(app_, QStringLiteral("IT"));
        return true;
    } catch (const rt::RuntimeError& e) {
        // Takes the old codes back before anything is shown. With From "P1" and To "P12", "P1-01"
        // becomes "P12-01"; a second run over the changed code would make it "P122-01".
        t = before;
        ShowErrorMessage(app_, e.number(), e.description());
        // A refused write gets a second message, which asks for the table to be closed before the
        // next try.
        if (e.number() == rt::kPermissionDenied)
            app_.ui.MsgBox(QStringLiteral("Please, close your ") + app_.fvek().StatusBar1.Panels(1).Text() +
                           QStringLiteral(" table and try again!"));
        return false;
    }
}
