// SPDX-License-Identifier: MIT
#include "projecttools/fnumerarpep.h"

#include "core/app.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/settings_file.h"
#include "core/status_message.h"
#include "core/text_utils.h"
#include "projecttools/macro_run.h"
#include "projecttools/wbs_dialogs.h"

namespace
{

// Codes the WBS elements of the open plan by running the NumerarPEP macro with a project
// definition and one of two masks. Form_Load fills the fields from app_.settings; cok_Click puts
// the choices back there and writes the settings file before the macro starts, because the macro
// call carries nothing but its name. A refused or failed step leaves the dialog open, and only a
// finished run closes it.
const QString kMask1 = QStringLiteral("PROJDEF-XXXX0");
const QString kMask2 = QStringLiteral("PROJDEF.22.33.44.55.666");

} // namespace

fnumerarpep::fnumerarpep(ui::FormInit init, App& app) : Form(init, QStringLiteral("fnumerarpep")), app_(app)
{
    SetCaption(QStringLiteral("Numerar Elemento PEP"));
    SetDesignClientSize(4800, 2580);
    DeclareWbsDialog({Label3, Label4, Frame1, Label1, Text1, Label2, Combo1, cok, ccancelar, 1620});

    Load = [this] { Form_Load(); };
    Text1.GotFocus = [this] { Text1_GotFocus(); };
    Text1.Change = [this] { Text1_Change(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
}

void fnumerarpep::Form_Load()
{
    const Settings& s = app_.settings;
    // OptEN and OptCT share the English texts; if OptPT is set too, the Portuguese ones below
    // replace them.
    if (s.OptEN || s.OptCT) {
        SetCaption(QStringLiteral("Coding WBS"));
        Frame1.SetCaption(QStringLiteral("Coding WBS"));
        Label1.SetCaption(QStringLiteral("Project Definition:"));
        Label2.SetCaption(QStringLiteral("Mask:"));
        Label3.SetCaption(QStringLiteral("Project: ") + s.Project);
    }
    if (s.OptPT) {
        SetCaption(QStringLiteral("Numerar Elemento PEP"));
        Frame1.SetCaption(QStringLiteral("Numerar Elemento PEP"));
        Label1.SetCaption(QStringLiteral("Definição do Projeto:"));
        Label2.SetCaption(QStringLiteral("Máscara:"));
        Label3.SetCaption(QStringLiteral("Projeto: ") + s.Project);
    }
    Label4.SetCaption(s.ProjDesc);
    Text1.SetText(s.ProjDef);
    // The definition alone decides whether OK is enabled, since a mask is always preset below.
    cok.SetEnabled(!Text1.Text().isEmpty());
    Text1.SetToolTipText(QStringLiteral("Ex: IN-3000-03-001, SI-00001,..."));
    PlaceOverMainWindow(app_, *this, 1840, 1150);
    // Any MaskID other than "2", an empty one included, shows the first mask.
    Combo1.SetText(s.MaskID == QLatin1String("2") ? kMask2 : kMask1);
    // The order matters: cok_Click stores list index 0 as mask "1" and index 1 as mask "2".
    Combo1.AddItem(kMask1);
    Combo1.AddItem(kMask2);
}

void fnumerarpep::Text1_GotFocus()
{
    SelectWholeText(Text1);
}

void fnumerarpep::Text1_Change()
{
    UpperCaseKeepingCaret(Text1);
    cok.SetEnabled(!Text1.Text().isEmpty());
}

void fnumerarpep::ccancelar_Click()
{
    ui::Unload(*this);
}

void fnumerarpep::cok_Click()
{
    Settings& s = app_.settings;
    s.NumerarWBS = Text1.Text();
    if (!EnsureConnected(app_))
        return;
    try {
        // Asked before MaskID is touched, so a refusal keeps the old mask.
        if (!ConfirmProjectDefinition(app_, Text1.Text()))
            return;
        // With no entry selected the index is neither 0 nor 1 and the stored mask stays: "2"
        // remains "2", and only an empty MaskID falls back to "1".
        if (Combo1.ListIndex() == 0)
            s.MaskID = QStringLiteral("1");
        if (Combo1.ListIndex() == 1)
            s.MaskID = QStringLiteral("2");
        if (s.MaskID.isEmpty())
            s.MaskID = QStringLiteral("1");
        // In the same try block as the confirmation, so an error in either is shown and the macro
        // does not run.
        WriteSettings(app_);
    } catch (const rt::RuntimeError& e) {
        ShowErrorMessage(app_, e.number(), e.description());
        return;
    }
    // The clock starts after the confirmation, so waiting for the user is not counted.
    TakeStartTime(app_);
    SetStatusMessage(app_, QStringLiteral("Numerando Elemento PEP do Projeto ") + s.Project + QStringLiteral(" - ") +
                               s.ProjDesc);
    try {
        RunMacroWithRepair(app_, QStringLiteral("NumerarPEP"));
    } catch (const rt::RuntimeError& e) {
        // After a failed macro the elapsed time is not updated, and OK can be pressed again.
        ShowErrorMessage(app_, e.number(), e.description());
        return;
    }
    app_.progress.gElapsed = ElapsedSinceStart(app_);
    SetStatusMessage(app_, QStringLiteral("Projeto numerado em ") + FormatElapsed(app_.progress.gElapsed, app_.locale));
    ui::Unload(*this);
}
