// SPDX-License-Identifier: MIT
#include "import/fimportnet.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/edit_rules.h"
#include "core/status_message.h"

namespace
{

// Lets the user pick SAP networks by one of three criteria and hands the choice on in
// gINetworkList. The settings hold the state: one Opt flag names the active criterion, and each
// criterion has its own low and high value there. ChooseCriterion brings flags, buttons and texts
// into line, CUpdate_Click stores the typed range and reads the list, and cok_Click copies the
// selected entries. The caller learns from gDialogCanceled how the dialog was left.
struct CriterionTexts {
    const char* low;
    const char* high;
    const char* tip;
    const char* en;
    const char* pt;
    const char* range;
};

// Indexed by the Criterion enum, so the rows must stay in the order Number, ShortText, Plant.
const CriterionTexts kCriteria[] = {
    {"001000000000", "001000000500", "Network number", "Network", "Rede", "NetworkRange"},
    {"Project Alfa", "Project Omega", "Short Text", "Short Text", "Texto Breve", "ShortTextRange"},
    {"0001", "3000", "Plant", "Plant", "Centro", "PlantRange"},
};

} // namespace

fimportnet::fimportnet(ui::FormInit init, App& app) : Form(init, QStringLiteral("fimportnet")), app_(app)
{
    SetDesignClientSize(6975, 5400);
    Image1.Move(240, 150, 300, 300);
    Image1.SetStretch(true);
    Image1.SetPicture(ui::MakePicture(QStringLiteral("N"), ui::RGB(0, 84, 147), 20));
    Frame1.Move(240, 540, 2295, 1425);
    Frame1.SetCaption(QStringLiteral("Crit\u00e9rio de Sele\u00e7\u00e3o"));
    // The option buttons go into Frame1 before they are moved because their positions are measured
    // from the frame: the last one ends at 980 + 300 = 1280, inside the frame's height of 1425.
    Option1.SetContainer(Frame1);
    Option1.Move(240, 300, 1815, 300);
    Option1.SetCaption(QStringLiteral("Rede"));
    Option2.SetContainer(Frame1);
    Option2.Move(240, 640, 1815, 300);
    Option2.SetCaption(QStringLiteral("Texto Breve"));
    Option3.SetContainer(Frame1);
    Option3.Move(240, 980, 1815, 300);
    Option3.SetCaption(QStringLiteral("Centro"));
    Label2.Move(2760, 600, 2415, 255);
    Text1.Move(2760, 900, 1935, 315);
    Label4.Move(4740, 930, 420, 255);
    Label4.SetCaption(QStringLiteral("At\u00e9"));
    Text2.Move(5160, 900, 1575, 315);
    CUpdate.Move(5640, 1380, 1095, 340);
    CUpdate.SetCaption(QStringLiteral("Atualizar"));
    Label3.Move(3840, 150, 2175, 255);
    Label3.SetAlignment(1);
    Label1.Move(6060, 150, 675, 255);
    // The count of networks read; nothing until a list has been read.
    Label1.SetCaption(QString());
    List1.Move(240, 2100, 6495, 2100);
    List1.SetMultiSelect(ui::vbMultiSelectExtended);
    CheckOpt.Move(240, 4320, 2415, 315);
    CheckOpt.SetCaption(QStringLiteral("Update Options"));
    cok.Move(4440, 4320, 1095, 340);
    cok.SetCaption(QStringLiteral("OK"));
    cok.SetDefault(true);
    ccancelar.Move(5640, 4320, 1095, 340);
    ccancelar.SetCaption(QStringLiteral("Cancelar"));
    Image2.Move(2760, 1380, 300, 300);
    Image2.SetPicture(ui::MakePicture(QStringLiteral("R"), ui::RGB(16, 124, 16), 20));
    StatusBar1.AddPanel().SetWidth(6975);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Option3.Click = [this] { Option3_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    Text2.Change = [this] { Text2_Change(); };
    Text1.GotFocus = [this] { Text1_GotFocus(); };
    Text2.GotFocus = [this] { Text2_GotFocus(); };
    CUpdate.Click = [this] { CUpdate_Click(); };
    CheckOpt.Click = [this] { CheckOpt_Click(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
}

::fimportnet& App::fimportnet()
{
    // Built on the first request, the same object after that. The leading :: is needed because
    // inside App the plain name means this function.
    if (!fimportnet_)
        fimportnet_ = &ui.Add<::fimportnet>(*this);
    return *fimportnet_;
}

void fimportnet::Form_Load()
{
    try {
        Settings& s = app_.settings;
        SetCaption(app_.transfer.gProcessTitle);
        if (app_.sap.gBapi) {
            const sapgui::Connection& c = app_.sap.gBapi->Connection();
            Label3.SetCaption(c.System + QLatin1Char(' ') + c.client + QStringLiteral("  Total: "));
        }
        // With no criterion saved, the network number is taken. The three tests below settle on
        // one even if several flags are on, since ChooseCriterion clears the other two: with
        // OptTex and OptPlt both set, only ShortText is chosen.
        if (!s.OptNet && !s.OptTex && !s.OptPlt)
            s.OptNet = true;
        if (s.OptNet)
            ChooseCriterion(Number);
        if (s.OptTex)
            ChooseCriterion(ShortText);
        if (s.OptPlt)
            ChooseCriterion(Plant);
        if (s.ChOpt)
            CheckOpt.SetValue(ui::vbChecked);
        CheckOpt.SetToolTipText(QStringLiteral("Update Processing Options with data of imported network"));
        const bool pt = s.OptPT;
        Frame1.SetCaption(pt ? QStringLiteral("Crit\u00e9rio de Sele\u00e7\u00e3o")
                             : QStringLiteral("Selection Criterion"));
        Option1.SetCaption(pt ? QStringLiteral("Rede") : QStringLiteral("Network"));
        Option2.SetCaption(pt ? QStringLiteral("Texto Breve") : QStringLiteral("Short Text"));
        Option3.SetCaption(pt ? QStringLiteral("Centro") : QStringLiteral("Plant"));
        Label4.SetCaption(pt ? QStringLiteral("At\u00e9") : QStringLiteral(" To"));
        CUpdate.SetCaption(pt ? QStringLiteral("Atualizar") : QStringLiteral("Update"));
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(e.description());
    }
}

void fimportnet::Form_QueryUnload(int&, int unloadMode)
{
    // Only the frame's own close is caught. The OK and Cancel handlers set gDialogCanceled before
    // they unload the form, and their value must not be overwritten here.
    if (unloadMode == ui::vbFormControlMenu)
        app_.transfer.gDialogCanceled = true;
}

fimportnet::Criterion fimportnet::Active() const
{
    const Settings& s = app_.settings;
    return s.OptPlt ? Plant : s.OptTex ? ShortText : Number;
}

// Returns the setting itself, not a copy, so CUpdate_Click can assign the typed value through it.
QString& fimportnet::Low(Criterion c)
{
    Settings& s = app_.settings;
    return c == Number ? s.LowNet : c == ShortText ? s.LowTex : s.LowPlt;
}

QString& fimportnet::High(Criterion c)
{
    Settings& s = app_.settings;
    return c == Number ? s.HighNet : c == ShortText ? s.HighTex : s.HighPlt;
}

void fimportnet::ChooseCriterion(Criterion c)
{
    Settings& s = app_.settings;
    // The flags go first because setting the texts below may raise Text1_Change and Text2_Change,
    // which find their default through Active.
    s.OptNet = c == Number;
    s.OptTex = c == ShortText;
    s.OptPlt = c == Plant;
    Option1.SetValue(c == Number);
    Option2.SetValue(c == ShortText);
    Option3.SetValue(c == Plant);
    const CriterionTexts& t = kCriteria[c];
    Label2.SetCaption(QString::fromUtf8(s.OptPT ? t.pt : t.en));
    // The stored range replaces what is in the boxes, so text not yet stored by CUpdate_Click is
    // lost when the criterion changes.
    Text1.SetText(Low(c));
    Text2.SetText(High(c));
    // An empty setting shows the default from kCriteria: Plant with nothing stored offers 0001 to
    // 3000. The setting itself stays empty until CUpdate_Click.
    if (Text1.Text().isEmpty())
        Text1.SetText(QString::fromUtf8(t.low));
    if (Text2.Text().isEmpty())
        Text2.SetText(QString::fromUtf8(t.high));
    Text1.SetToolTipText(QString::fromUtf8(t.tip));
    Text2.SetToolTipText(QString::fromUtf8(t.tip));
}

void fimportnet::Option1_Click()
{
    ChooseCriterion(Number);
}

void fimportnet::Option2_Click()
{
    ChooseCriterion(ShortText);
}

void fimportnet::Option3_Click()
{
    ChooseCriterion(Plant);
}

void fimportnet::Text1_Change()
{
    ReplaceQuestionMark(Text1, QString::fromUtf8(kCriteria[Active()].low));
}

void fimportnet::Text2_Change()
{
    ReplaceQuestionMark(Text2, QString::fromUtf8(kCriteria[Active()].high));
}

void fimportnet::Text1_GotFocus()
{
    SelectWholeText(Text1);
}

void fimportnet::Text2_GotFocus()
{
    SelectWholeText(Text2);
}

// A failing list read is told and the dialog stays usable.
void fimportnet::CUpdate_Click()
{
    const Criterion c = Active();
    // Stored before the read because ReadNetworkList is given no range, only app_. If the read
    // fails, the new range stays in the settings.
    Low(c) = Text1.Text();
    High(c) = Text2.Text();
    app_.ui.cursor().SetPointer(ui::vbHourglass);
    try {
        Label1.SetCaption(QString::number(ReadNetworkList(app_)));
    } catch (const rt::RuntimeError& e) {
        app_.ui.cursor().Restore();
        app_.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    }
    // Reached after a failed read too: the box then shows whatever gNetworkList holds, or nothing
    // if there is no table.
    List1.Clear();
    if (const sapgui::TablePtr& list = app_.maintain.gNetworkList) {
        for (int r = 1; r <= list->RowCount(); ++r)
            List1.AddItem(list->Value(r, QStringLiteral("Network")).toString() + QStringLiteral(" > ") +
                          list->Value(r, QStringLiteral("Short_Text")).toString());
    }
    app_.ui.cursor().Restore();
}

void fimportnet::CheckOpt_Click()
{
    app_.settings.ChOpt = CheckOpt.Value() == ui::vbChecked;
}

QString fimportnet::ReadNetwork(const QString& item) const
{
    // The first separator counts because a short text may contain one itself: "001000000000 > A >
    // B" gives "001000000000".
    const int p = item.indexOf(QStringLiteral(" > "));
    return p < 0 ? QString() : item.left(p);
}

void fimportnet::cok_Click()
{
    app_.transfer.gDialogCanceled = false;
    sapgui::TablePtr& chosen = app_.maintain.gINetworkList;
    if (chosen)
        chosen->Clear();
    int count = 0;
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (!List1.Selected(i))
            continue;
        if (!chosen)
            rt::Raise(rt::kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        // count doubles as the row number: the table was cleared above and its rows count from 1.
        ++count;
        chosen->AppendRow();
        chosen->SetValue(count, QStringLiteral("NETWORK"), ReadNetwork(List1.List(i)));
    }
    // Nothing selected keeps the dialog open. If the list was empty as well, it is read first so
    // that there can be something to select.
    if (count == 0) {
        if (List1.ListCount() == 0)
            CUpdate_Click();
        app_.ui.MsgBox(QStringLiteral("Make a selection using Shift and/or Ctrl key, please"));
        return;
    }
    ui::Unload(*this);
}

void fimportnet::ccancelar_Click()
{
    // gINetworkList keeps its earlier rows, so a caller has to test this flag before reading them.
    app_.transfer.gDialogCanceled = true;
    ui::Unload(*this);
}
