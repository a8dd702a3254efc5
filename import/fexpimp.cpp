// SPDX-License-Identifier: MIT
#include "import/fexpimp.h"

#include "core/app.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "options/fopcoes.h"

// Runs the dialog in which the user names a project and ticks the objects to transfer. The
// constructor places the controls and ties their events to the methods below, SetLayout shapes the
// one form for four uses, and loading fills it from app_.settings. Focus on the project box reads
// the project list, and ReadProject turns the box's text into the project, its description and the
// system key. The outcome is left in app_.settings and app_.transfer, where gDialogCanceled tells
// a cancel from an OK.
fexpimp::fexpimp(ui::FormInit init, App& app) : Form(init, QStringLiteral("fexpimp")), app_(app)
{
    SetDesignClientSize(6975, 5535);
    Label2.Move(590, 195, 1695, 255);
    Label2.SetCaption(QStringLiteral("Defini\u00e7\u00e3o do Projeto"));
    // Wider than its design: system names here are longer than a three-letter ID.
    Label3.Move(2400, 195, 3735, 255);
    Label3.SetAlignment(1);
    Label1.Move(6240, 195, 615, 255);
    // The count of projects read; nothing until a list has been read.
    Label1.SetCaption(QString());
    cbprojeto.Move(240, 560, 6495, 315);
    cbprojeto.SetStyle(ui::vbComboDropdown);
    Image1.Move(240, 180, 300, 300);
    Image1.SetStretch(true);
    Image1.SetPicture(ui::MakePicture(QStringLiteral("P"), ui::RGB(0, 84, 147), 20));
    Frame1.Move(240, 1060, 2655, 1905);
    Frame1.SetCaption(QStringLiteral("Objetos"));
    // One row per check box, so that position, caption and tab order stay together. A null frame
    // leaves the box on the form itself, as for CheckOpt; otherwise left and top count from the
    // frame's corner.
    struct Box {
        ui::CheckBox& box;
        ui::Frame* frame;
        int left, top, width, height;
        const char* caption;
        int tab;
    };
    const Box boxes[] = {
        {CheckWbs, &Frame1, 435, 300, 2055, 300, "Elemento PEP", 1},
        {CheckNet, &Frame1, 435, 680, 2055, 300, "Rede e Atividade", 2},
        {CheckRel, &Frame1, 435, 1060, 2055, 300, "Relacionamento", 3},
        {CheckRec, &Frame1, 435, 1440, 2055, 300, "Recurso", 13},
        {CheckUf, &Frame2, 320, 300, 1575, 300, "User Field", 11},
        {CheckJv, &Frame2, 320, 680, 1575, 300, "Joint Venture", 12},
        {CheckOf, &Frame2, 320, 1060, 1575, 300, "Other Field", 15},
        {CheckOpt, nullptr, 3315, 2685, 1575, 315, "Update Options", 16},
        {CheckTWbs, &Frame3, 435, 300, 1695, 300, "WbsElement", 20},
        {CheckTWbsH, &Frame3, 435, 680, 1695, 300, "WbsHierarchie", 19},
        {CheckTWbsM, &Frame3, 435, 1060, 1695, 300, "WbsMilestone", 18},
        {CheckTNet, &Frame4, 435, 300, 1815, 300, "Network", 22},
        {CheckTAct, &Frame4, 435, 680, 1815, 300, "Activity", 23},
        {CheckTActE, &Frame4, 435, 1060, 1815, 300, "ActivityElement", 24},
        {CheckTActM, &Frame4, 435, 1440, 1815, 300, "ActivityMilestone", 25},
        {CheckTRel, &Frame4, 435, 1820, 1815, 300, "Relation", 26},
    };
    Frame2.Move(3240, 1060, 2055, 1545);
    Frame2.SetCaption(QStringLiteral("Complementos"));
    Frame3.Move(240, 3120, 2295, 1545);
    Frame3.SetCaption(QStringLiteral("WBS"));
    // This frame and Frame4 stay hidden until the ExportTables layout moves them up and shows
    // them.
    Frame3.SetVisible(false);
    Frame4.Move(2880, 3120, 2415, 2265);
    Frame4.SetCaption(QStringLiteral("Network"));
    Frame4.SetVisible(false);
    for (const Box& b : boxes) {
        // The container is set first, because the position that follows is meant relative to it.
        if (b.frame)
            b.box.SetContainer(*b.frame);
        b.box.Move(b.left, b.top, b.width, b.height);
        // These captions only hold until the form loads. LoadSteps then replaces some of them with
        // words of the interface language, while others such as Joint Venture stay the same in
        // both languages.
        b.box.SetCaption(QString::fromUtf8(b.caption));
        b.box.SetTabIndex(b.tab);
    }
    cok.Move(5640, 1170, 1095, 340);
    cok.SetCaption(QStringLiteral("OK"));
    // Enter therefore clicks OK without the focus having to leave the project box first.
    cok.SetDefault(true);
    ccancelar.Move(5640, 1720, 1095, 340);
    ccancelar.SetCaption(QStringLiteral("Cancelar"));
    copcoes.Move(5640, 2580, 1095, 340);
    copcoes.SetCaption(QStringLiteral("Op\u00e7\u00f5es"));
    cbprojeto.SetTabIndex(0);
    ccancelar.SetTabIndex(4);
    cok.SetTabIndex(5);

    // The handlers capture this, so they must not be called after the form is gone.
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    cbprojeto.GotFocus = [this] { cbprojeto_GotFocus(); };
    cbprojeto.LostFocus = [this] { cbprojeto_LostFocus(); };
    cok.MouseMove = [this](int, int, float, float) { cok_MouseMove(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
    copcoes.Click = [this] { copcoes_Click(); };
    CheckWbs.Click = [this] { CheckWbs_Click(); };
    CheckNet.Click = [this] { CheckNet_Click(); };
    CheckRel.Click = [this] { CheckRel_Click(); };
    CheckRec.Click = [this] { CheckRec_Click(); };
    CheckUf.Click = [this] { CheckUf_Click(); };
    CheckJv.Click = [this] { CheckJv_Click(); };
    CheckOf.Click = [this] { CheckOf_Click(); };
    CheckOpt.Click = [this] { CheckOpt_Click(); };
    CheckTWbs.Click = [this] { CheckTWbs_Click(); };
    CheckTWbsH.Click = [this] { CheckTWbsH_Click(); };
    CheckTWbsM.Click = [this] { CheckTWbsM_Click(); };
    CheckTNet.Click = [this] { CheckTNet_Click(); };
    CheckTAct.Click = [this] { CheckTAct_Click(); };
    CheckTActE.Click = [this] { CheckTActE_Click(); };
    CheckTActM.Click = [this] { CheckTActM_Click(); };
    CheckTRel.Click = [this] { CheckTRel_Click(); };
}

::fexpimp& App::fexpimp()
{
    // The form is built at the first request and then kept, so later callers get the same controls
    // with the state they were left in. The leading colons are needed because inside App the plain
    // name means this method.
    if (!fexpimp_)
        fexpimp_ = &ui.Add<::fexpimp>(*this);
    return *fexpimp_;
}

void fexpimp::SetLayout(Layout layout)
{
    SetCaption(app_.transfer.gProcessTitle);
    switch (layout) {
    case Layout::Import:
        CheckNet.SetToolTipText(QStringLiteral("Network - NetworkActivity - ActivityMilestone") +
                                QStringLiteral(" - NetworkRelation - NetworkActivityElement"));
        // CheckRel begins at 1060, just inside the shortened frame of 1130, so it has to be
        // hidden. CheckRec begins at 1440 and falls outside the frame anyway. The network box
        // names relations and activity elements in its tool tip instead.
        CheckRel.SetVisible(false);
        Frame1.SetHeight(1130);
        SetHeight(2900);
        Frame2.SetVisible(false);
        CheckOpt.SetVisible(true);
        // Moved up from 2685, where a form of height 2900 would cut it off.
        CheckOpt.SetTop(1725);
        break;
    case Layout::Export:
        // Room for the full Frame1, which ends at 1060 + 1905 = 2965.
        SetHeight(3540);
        Frame1.SetVisible(true);
        Frame2.SetVisible(true);
        CheckOpt.SetVisible(false);
        break;
    case Layout::ReadTables:
        // Only the project box and the buttons are left in this layout.
        SetHeight(2900);
        Frame1.SetVisible(false);
        Frame2.SetVisible(false);
        CheckOpt.SetVisible(false);
        break;
    case Layout::ExportTables:
        SetHeight(3900);
        Frame1.SetVisible(false);
        Frame2.SetVisible(false);
        CheckOpt.SetVisible(false);
        // Both frames take the place of the hidden Frame1 and Frame2. From 1060 the taller Frame4
        // reaches down to 3325, which the height of 3900 allows for.
        Frame3.SetTop(1060);
        Frame4.SetTop(1060);
        Frame3.SetVisible(true);
        Frame4.SetVisible(true);
        copcoes.SetVisible(false);
        cbprojeto.SetText(app_.settings.Project);
        break;
    }
}

void fexpimp::Form_Load()
{
    // Reset at each load, so that the next activation puts the focus on the project box again.
    focused_ = false;
    try {
        // An error shows its message and ends the loading at that step. The dialog still opens,
        // with the remaining captions and ticks as they were.
        LoadSteps();
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(e.description(), ui::vbOKOnly);
    }
}

void fexpimp::LoadSteps()
{
    Settings& s = app_.settings;
    // Without a connection the label keeps its former caption.
    if (app_.sap.gBapi) {
        const sapgui::Connection& c = app_.sap.gBapi->Connection();
        Label3.SetCaption(c.System + QLatin1Char(' ') + c.client + QStringLiteral("  Total: "));
    }
    cbprojeto.SetText(s.Project);
    const bool pt = s.OptPT;
    // Anything but Portuguese gets the English text, custom words included, since only OptPT is
    // tested.
    auto text = [pt](const char* en, const char* ptText) { return QString::fromUtf8(pt ? ptText : en); };
    Label2.SetCaption(text("Project Definition", "Defini\u00e7\u00e3o do Projeto"));
    cbprojeto.SetToolTipText(
        text("Select a Project Definition or type a new one", "Selecione um Projeto ou digite um novo"));
    Frame1.SetCaption(text("Objects", "Objetos"));
    Frame2.SetCaption(text("Complement", "Complementos"));
    CheckWbs.SetCaption(text("WBS Element", "Elemento PEP"));
    CheckNet.SetCaption(text("Network and Activity", "Rede e Atividade"));
    CheckRel.SetCaption(text("Relationship", "Relacionamento"));
    CheckRec.SetCaption(text("Resource", "Recurso"));
    CheckOpt.SetCaption(text("Update Options", "Atualizar Op\u00e7\u00f5es"));
    ccancelar.SetCaption(text("Cancel", "Cancelar"));
    copcoes.SetCaption(text("Options", "Op\u00e7\u00f5es"));
    copcoes.SetToolTipText(
        text("Processing Options for MSProject", "Op\u00e7\u00f5es de Processamento para MSProject"));
    CheckWbs.SetToolTipText(QStringLiteral("WBS-Hierarchy - WBS-Element - WBS-Milestone"));
    CheckNet.SetToolTipText(QStringLiteral("Network - NetworkActivity - ActivityMilestone"));
    CheckRel.SetToolTipText(QStringLiteral("NetworkRelation"));
    CheckRec.SetToolTipText(QStringLiteral("NetworkActivityElement"));
    CheckUf.SetToolTipText(QStringLiteral("User Field Char20 1, Quan1, Date1,..."));
    CheckJv.SetToolTipText(QStringLiteral("Joint Venture, Recovery Ind, Equity Type,..."));
    CheckOf.SetToolTipText(QStringLiteral("Wbs Account Assignment Element, Profit Ctr,..."));
    CheckOpt.SetToolTipText(QStringLiteral("Update Processing Options with data of imported project"));
    // Ticking from code runs the click rules, so the coupling holds from the start.
    const std::pair<bool*, ui::CheckBox*> order[] = {
        {&s.ChWbs, &CheckWbs}, {&s.ChNet, &CheckNet}, {&s.ChRel, &CheckRel},   {&s.ChRec, &CheckRec},
        {&s.ChOpt, &CheckOpt}, {&s.ChRec, &CheckNet}, {&s.ChUf, &CheckUf},     {&s.ChJv, &CheckJv},
        {&s.ChOf, &CheckOf},   {&s.TWbs, &CheckTWbs}, {&s.TWbsH, &CheckTWbsH}, {&s.TWbsM, &CheckTWbsM},
        {&s.TNet, &CheckTNet}, {&s.TAct, &CheckTAct}, {&s.TActE, &CheckTActE}, {&s.TActM, &CheckTActM},
        {&s.TRel, &CheckTRel},
    };
    // Ticks are only added here; a flag that is off leaves its box as it is. The flags are read
    // through pointers when their turn comes, so a change made by the click rule of an earlier box
    // already counts. ChRec appears twice because resources also need the network box ticked.
    for (const auto& [flag, box] : order)
        if (*flag)
            box->SetValue(ui::vbChecked);
}

// The project box is the first tab stop: it takes the focus when the dialog first shows.
void fexpimp::Form_Activate()
{
    // Activation can come again, for instance when the options dialog closes, and must not pull
    // the focus away from where the user left it.
    if (focused_)
        return;
    focused_ = true;
    cbprojeto.SetFocus();
}

void fexpimp::Form_QueryUnload(int&, int unloadMode)
{
    // Closing by the window's own menu counts as a cancel. An unload from code arrives with
    // another mode, so the value that cok_Click or ccancelar_Click has just set stays.
    if (unloadMode == ui::vbFormControlMenu)
        app_.transfer.gDialogCanceled = true;
}

void fexpimp::cbprojeto_GotFocus()
{
    // An error must not leave the event handler, so ListFailed takes over and lets the user
    // reconnect or give up.
    try {
        ReadProjectList(app_);
    } catch (const rt::RuntimeError& e) {
        ListFailed(e.number(), e.description());
    }
}

void fexpimp::ListFailed(int number, const QString& description)
{
    SetStatusMessage(app_, QString());
    // Number 0 stands for no error text to show; the question about reconnecting follows in either
    // case.
    if (number != 0)
        app_.ui.MsgBox(description, ui::vbOKOnly);
    // The old connection is dropped before the question, so a reconnect starts afresh and a
    // refusal leaves none open.
    DisconnectR3(app_);
    const int answer = app_.ui.MsgBox(QStringLiteral("Error in BAPI ProjectDefinition.Getlist") + QLatin1Char('\n') +
                                          QStringLiteral("Vek can continue. Would you like to reconnect?"),
                                      ui::vbYesNo);
    if (answer != ui::vbYes) {
        ccancelar_Click();
        return;
    }
    mconectar_Click(app_);
    // The focus goes to OK and not back to the project box, whose GotFocus would read the list
    // again at once.
    cok.SetFocus();
    if (!app_.sap.gConnected)
        ccancelar_Click();
}

void fexpimp::cbprojeto_LostFocus()
{
    ReadProject();
}

void fexpimp::cok_MouseMove()
{
    // Takes over the text as soon as the pointer reaches the button, ahead of the click. It runs
    // at every movement, so ReadProject has to give the same result when repeated on the same
    // text.
    ReadProject();
}

void fexpimp::ReadProject()
{
    Settings& s = app_.settings;
    const QString text = cbprojeto.Text();
    // A typed project is put in capitals, so p-100 becomes P-100. This value stands unless the
    // text has the form of a list entry.
    s.Project = text.toUpper();
    const int p = text.indexOf(QStringLiteral(" > "));
    // A list entry holds project and description: P-100 > Pump station gives P-100, kept as
    // written, and Pump station. The 3 added below is the length of the separator.
    if (p >= 0) {
        s.Project = text.left(p);
        const QString description = text.mid(p + 3);
        // An empty description in the entry does not replace one that is already known.
        if (s.ProjDesc.isEmpty() || !description.isEmpty())
            s.ProjDesc = description;
    }
    QString system, client;
    if (app_.sap.gBapi) {
        system = app_.sap.gBapi->Connection().System;
        client = app_.sap.gBapi->Connection().client;
    }
    // Project names can repeat between systems and clients, so all three make up the key: DEV, 100
    // and P-100 give DEV100P-100. Without a connection it is the project alone.
    app_.transfer.gSysClient = system + client + s.Project;
    CheckNetwork();
}

// Enter sends the box's text itself, not the project taken at the last focus change.
void fexpimp::cok_Click()
{
    ReadProject();
    // Set before the unload, whose QueryUnload leaves it alone when the form is closed from code.
    // With an empty project the dialog stays open and waits for one.
    app_.transfer.gDialogCanceled = false;
    if (!app_.settings.Project.isEmpty())
        ui::Unload(*this);
}

void fexpimp::ccancelar_Click()
{
    // The flag alone marks the cancel; what ReadProject has already written to the settings stays.
    // ListFailed ends the dialog this way as well.
    app_.transfer.gDialogCanceled = true;
    ui::Unload(*this);
}

void fexpimp::copcoes_Click()
{
    // Shown as modal, so this dialog takes no input until the options are closed.
    app_.fopcoes().Show(ui::vbModal);
}
