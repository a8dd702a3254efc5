// SPDX-License-Identifier: MIT
// The options dialog's handlers: load, language buttons, the relation-word dialogs, Apply, OK, Cancel.

#include "core/app.h"
#include "core/captions.h"
#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/fvek.h"
#include "options/code_before_arrow.h"
#include "options/field_mappings.h"
#include "options/fopcoes.h"

#include <QLocale>

namespace
{

// The settings of the ten value lists of tab 0, in the order of fopcoes::ProjectBoxes.
QList<QString*> ProjectSettings(Settings& s)
{
    // The pointers lead into s itself, so Load reads and Apply writes the live settings through
    // them. Boxes and settings are paired by position alone: a change of order here needs the same
    // change in ProjectBoxes and ProjectTips.
    return {&s.PerfilProj, &s.ProjCal, &s.CoArea, &s.CompCode, &s.BusArea,
            &s.PerfilNet,  &s.TipoNet, &s.PlantNet, &s.MrpNet, &s.SchedNet};
}

} // namespace

// Fills the controls from the settings and returns all three tab strips to their first page. The
// language handlers it calls also write the flags and redo the captions; if no flag is set, none
// of them runs.
void fopcoes::Form_Load()
{
    Settings& s = app_.settings;
    const QString version = app_.startup.gProjVersion;
    SSTab1.SetTab(0);
    SSTab2.SetTab(0);
    SSTab3.SetTab(0);
    Frame3.SetCaption(QStringLiteral("      Project ") + version);
    Frame3.SetToolTipText(QStringLiteral("Version of Microsoft Project ") + version + QStringLiteral(" used"));
    Option8.SetToolTipText(QStringLiteral("MSProject other than English and Portuguese"));
    const QList<ui::ComboBox*> boxes = ProjectBoxes();
    const QStringList tips = ProjectTips();
    for (int k = 0; k < 10; ++k)
        boxes[k]->SetToolTipText(tips[k]);
    const QList<QString*> values = ProjectSettings(s);
    for (int k = 0; k < 10; ++k)
        boxes[k]->SetText(*values[k]);
    Command0.SetToolTipText(QStringLiteral("Configure RelationType and Flag"));
    crelationps.SetToolTipText(QStringLiteral("RelationType used in PS module"));
    // Each test follows the previous handler, which clears the other flags: the first set flag decides.
    if (s.OptEN)
        Option6_Click();
    if (s.OptPT)
        Option7_Click();
    if (s.OptCT)
        Option8_Click();
    for (int k = 0; k <= 2; ++k)
        Frame6(k).SetToolTipText(QStringLiteral("Informações para User Field"));
    fieldmap::LoadUserFields(*this, s);
    Frame9.SetToolTipText(QStringLiteral("Informações de Joint Venture Accounting"));
    fieldmap::LoadJointVenture(*this, s);
    for (ui::Frame* frame : {&Frame12, &Frame4, &Frame15})
        frame->SetToolTipText(QStringLiteral("Informações de Outros Campos"));
    fieldmap::LoadOtherFields(*this, s);
}

// Runs on a click and from Form_Load, so it sets the button as well as the flags. The choice is
// written to the settings at once, without waiting for Apply. The flags are complete before
// SetCaptions is called.
void fopcoes::Option6_Click()
{
    Settings& s = app_.settings;
    s.OptEN = true;
    s.OptPT = false;
    s.OptCT = false;
    Option6.SetValue(true);
    SetCaptions(app_);
    Command0.SetEnabled(false);
}

void fopcoes::Option7_Click()
{
    Settings& s = app_.settings;
    s.OptEN = false;
    s.OptPT = true;
    s.OptCT = false;
    Option7.SetValue(true);
    SetCaptions(app_);
    Command0.SetEnabled(false);
}

// The only one of the three language handlers that enables Command0, the button that opens the
// fcustom dialog.
void fopcoes::Option8_Click()
{
    Settings& s = app_.settings;
    s.OptEN = false;
    s.OptPT = false;
    s.OptCT = true;
    Option8.SetValue(true);
    SetCaptions(app_);
    Command0.SetEnabled(true);
}

void fopcoes::Command0_Click()
{
    app_.fcustom().Show(ui::vbModal);
}

void fopcoes::crelationps_Click()
{
    app_.frelationps().Show(ui::vbModal);
}

// Copies the controls back into the settings, storing the code part of each value-list box.
void fopcoes::caplicar_Click()
{
    Settings& s = app_.settings;
    const QList<ui::ComboBox*> boxes = ProjectBoxes();
    const QList<QString*> values = ProjectSettings(s);
    for (int k = 0; k < 10; ++k) {
        // Works on a copy, so the tab 0 boxes go on showing the whole item.
        QString text = boxes[k]->Text();
        *values[k] = CodeBeforeArrow(text);
    }
    fieldmap::CheckDateConstants(*this, app_);
    fieldmap::ApplyFieldMappings(*this, s);
    // These three show the bare code after Apply.
    for (ui::ComboBox* box : {&cbprofitctr, &cbrespsblcctr, &cbrequestcctr}) {
        QString text = box->Text();
        box->SetText(CodeBeforeArrow(text));
    }
    const QList<ui::ComboBox*> others = OtherFieldBoxes();
    const auto& rows = fieldmap::OtherFieldRows();
    // Rows 3 to 16 belong to the fourteen boxes, hence the shift: row 3 takes others[0] and row 16
    // others[13]. Rows 0 to 2 have no box in this list.
    for (int i = 3; i < 17; ++i) {
        QString text = others[i - 3]->Text();
        s.*rows[i].constant = CodeBeforeArrow(text);
    }
}

// Apply has already stored everything, so the Cancel handler is used just to clear the status text
// and hide the window.
void fopcoes::cok_Click()
{
    caplicar_Click();
    ccancelar_Click();
}

// Copies nothing in either direction: the form is hidden, not unloaded, and its controls keep
// their contents.
void fopcoes::ccancelar_Click()
{
    app_.fvek().StatusBar1.Panels(1).SetText(QString());
    Hide();
}

// Tries the configured locale, or the system's when no name is set, and then a plain reading with
// a dot. Empty text fails both.
bool fopcoes::IsLocaleNumber(const QString& text) const
{
    // The locale's own reading first: it takes group separators ("1,000") as well.
    const QLocale own(app_.locale.name.isEmpty() ? QLocale::system().name() : app_.locale.name);
    bool ok = false;
    own.toDouble(text.trimmed(), &ok);
    if (ok)
        return true;
    QString t = text.trimmed();
    if (!app_.locale.decimalSeparator.isEmpty() && app_.locale.decimalSeparator != QLatin1String("."))
        t.replace(app_.locale.decimalSeparator, QLatin1String("."));
    t.toDouble(&ok);
    return ok;
}
