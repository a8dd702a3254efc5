// SPDX-License-Identifier: MIT
#include "projecttools/wbs_dialogs.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/fvek.h"

// Gives the WBS dialogs their common layout and behaviour: DeclareWbsDialog places the controls
// passed by reference, and the other functions serve code boxes, the SAP question and the position
// on screen. They keep no state of their own.
void DeclareWbsDialog(const WbsDialogLayout& d)
{
    d.Label3.Move(120, 120, 4560, 255);
    d.Label4.Move(120, 405, 4560, 255);
    d.Frame1.Move(120, 720, 4560, 1140);
    // Labels start at 240 in the frame, so boxes begin 60 after a label's end and all stop at
    // 4320. A labelWidth of 1200 gives a left edge of 1500 and a width of 2820.
    const int boxLeft = 300 + d.labelWidth;
    d.Label1.SetContainer(d.Frame1);
    d.Label1.Move(240, 330, d.labelWidth, 255);
    d.firstBox.SetContainer(d.Frame1);
    d.firstBox.Move(boxLeft, 285, 4320 - boxLeft, 315);
    d.Label2.SetContainer(d.Frame1);
    d.Label2.Move(240, 735, d.labelWidth, 255);
    d.secondBox.SetContainer(d.Frame1);
    d.secondBox.Move(boxLeft, 690, 4320 - boxLeft, 315);
    d.cok.Move(2100, 2040, 1215, 375);
    d.cok.SetCaption(QStringLiteral("OK"));
    d.cok.SetDefault(true);
    d.ccancelar.Move(3465, 2040, 1215, 375);
    d.ccancelar.SetCaption(QStringLiteral("Cancelar"));
    d.ccancelar.SetCancel(true);
}

void UpperCaseKeepingCaret(ui::TextBox& box)
{
    // Read before SetText, as replacing the text may move the caret.
    const int caret = box.SelStart();
    box.SetText(box.Text().toUpper());
    box.SetSelStart(caret);
}

void SelectWholeText(ui::TextBox& box)
{
    box.SetSelStart(0);
    box.SetSelLength(int(box.Text().size()));
}

bool ConfirmProjectDefinition(App& app, const QString& code)
{
    const Settings& s = app.settings;
    const QString found = FindProjectDef(app, code);
    // The lookup's answer carries "True" in its first four characters and the description right
    // behind: "TruePlant A" yields "Plant A".
    const bool known = found.left(4) == QLatin1String("True");
    QString question;
    if (!known) {
        // A new project has no description in SAP, so the one in the settings is shown.
        question = QStringLiteral("Project ") + code + QStringLiteral(" - ") + s.ProjDesc + QStringLiteral(" is new!");
        if (s.OptPT)
            question =
                QStringLiteral("Projeto ") + code + QStringLiteral(" - ") + s.ProjDesc + QStringLiteral(" é novo!");
    } else {
        const QString description = found.mid(4);
        question = QStringLiteral("Project ") + code + QStringLiteral(" - ") + description +
                   QStringLiteral(" has already existed. Continue anyway?");
        if (s.OptPT)
            question = QStringLiteral("Projeto ") + code + QStringLiteral(" - ") + description +
                       QStringLiteral(" já existe. Continua assim mesmo?");
    }
    return app.ui.MsgBox(question, ui::vbOKCancel) == ui::vbOK;
}

void PlaceOverMainWindow(App& app, ui::Form& dialog, int right, int down)
{
    fvek& main = app.fvek();
    dialog.Move(main.Left() + right, main.Top() + down);
}
