// SPDX-License-Identifier: MIT
// The value lists' lookups, prerequisites and handlers.

#include "options/value_lists.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/table_query.h"
#include "options/code_before_arrow.h"
#include "options/fopcoes.h"
#include "platform/runtime/text.h"

namespace
{

// Fills the options dialog's combo boxes from SAP tables on demand and writes the picked code back
// to the settings. WireValueLists ties each box's events to an index into ValueListMembers, and
// the handlers take the table, widths, conditions and target setting from that entry. Opening a
// list checks its prerequisite, builds the query in app.query, reads, and cuts the WA rows into
// items. The lookups share app.query and overwrite it, so its rows and count must be used before
// another lookup runs.
const QString kArrow = QStringLiteral(" > ");
// Index of the one member that reads a third field, S_USRNAM. It is a position in
// ValueListMembers, so reordering that table means changing this number too.
constexpr int kRespsblNo = 18;

// Compares the text, since comparing two const char pointers would compare addresses. The member
// it picks gets its items from ValueList_DropDown instead of ValueListLookup.
bool CostCentres(const ValueListMember& m)
{
    return QLatin1String(m.lookup) == QLatin1String("RFCRespsblCCtr");
}

QString SourceValue(App& app, const SelectionLine& line)
{
    const Settings& s = app.settings;
    switch (line.source) {
    case SelectionSource::Language:
        return app.sap.gLogonLanguage;
    case SelectionSource::Literal:
        return QString::fromLatin1(line.literal);
    case SelectionSource::CompCode:
        return s.CompCode;
    case SelectionSource::CoArea:
        return s.CoArea;
    case SelectionSource::PlantNet:
        return s.PlantNet;
    case SelectionSource::ChartOfAccounts:
        return app.query.gPlanodeContas;
    case SelectionSource::None:
        break;
    }
    return {};
}

// A value of 1000 for KOKRS gives KOKRS EQ '1000', provided SelectionValue leaves it unchanged.
QString Line(App& app, const SelectionLine& line)
{
    return QString::fromLatin1(line.field) + QStringLiteral(" EQ '") + SelectionValue(SourceValue(app, line)) +
           QLatin1Char('\'');
}

int16_t Prerequisite(App& app, const QString& setting, ui::ComboBox fopcoes::*box, const char* english,
                     const char* portuguese)
{
    const QString message = QString::fromUtf8(app.settings.OptPT ? portuguese : english);
    if (!setting.isEmpty())
        return 1;
    app.ui.MsgBox(message);
    fopcoes& dialog = app.fopcoes();
    dialog.SSTab1.SetTab(0);
    if (dialog.Visible())
        (dialog.*box).SetFocus();
    return 0;
}

} // namespace

// Mid counts from 1. With widths 4 and 20, a row starting "1000Main plant" gives "1000 > Main
// plant"; a shorter code keeps its padding.
QString CodeTextItem(const QString& wa, int codeWidth, int textWidth)
{
    return rt::Mid(wa, 1, codeWidth) + kArrow + rt::Mid(wa, codeWidth + 1, textWidth);
}

int16_t fCoCode(App& app)
{
    return Prerequisite(app, app.settings.CompCode, &fopcoes::cbcompcode, "Inform Company Code first, please.",
                        "Por favor, antes informe a Empresa.");
}

int16_t fCoArea(App& app)
{
    return Prerequisite(app, app.settings.CoArea, &fopcoes::cbcoarea, "Inform Controlling Area first, please.",
                        "Por favor, antes informe a Área de Contabilidade de Custos.");
}

int16_t fPlant(App& app)
{
    return Prerequisite(app, app.settings.PlantNet, &fopcoes::cbplantnet, "Inform Plant first, please.",
                        "Por favor, informe antes o Centro.");
}

QString RFCPlanodeContas(App& app)
{
    if (fCoArea(app) == 0 || !EnsureConnected(app))
        return {};
    TableQuery& q = app.query;
    Redim(q.gQueryFields, 1);
    Redim(q.gQueryOptions, 1);
    q.gQueryFields[1] = QStringLiteral("KTOPL");
    q.gQueryOptions[1] = QStringLiteral("KOKRS EQ '") + SelectionValue(app.settings.CoArea) + QLatin1Char('\'');
    if (!GetData(app, QStringLiteral("TKA01"), 0, QStringLiteral(" "), 1, 1, 1, 1))
        return {};
    q.gTableRowCount = q.gData->RowCount();
    // KTOPL is the only field asked for, so the whole WA is the chart of accounts and needs no
    // cutting.
    if (q.gTableRowCount >= 1)
        return q.gData->Value(1, QStringLiteral("WA")).toString();
    return {};
}

int16_t ValueListLookup(App& app, int member)
{
    const ValueListMember& m = ValueListMembers()[member];
    switch (m.needs) {
    case ValueListNeeds::CompanyCode:
        if (fCoCode(app) == 0)
            return 0;
        break;
    case ValueListNeeds::ControllingArea:
        if (fCoArea(app) == 0)
            return 0;
        break;
    case ValueListNeeds::Plant:
        if (fPlant(app) == 0)
            return 0;
        break;
    case ValueListNeeds::ChartOfAccounts:
        // Must come before the query is set up below, because this call fills gQueryFields and
        // gQueryOptions itself. SourceValue then reads the stored chart for the condition lines.
        app.query.gPlanodeContas = RFCPlanodeContas(app);
        if (app.query.gPlanodeContas.isEmpty())
            return 0;
        break;
    case ValueListNeeds::Nothing:
        break;
    }
    if (!EnsureConnected(app))
        return 0;
    TableQuery& q = app.query;
    const int lastField = member == kRespsblNo ? 3 : 2;
    const int lines = m.line2.field ? 2 : m.line1.field ? 1 : 0;
    Redim(q.gQueryFields, lastField);
    Redim(q.gQueryOptions, lines);
    q.gQueryFields[1] = QString::fromLatin1(m.codeField);
    q.gQueryFields[2] = QString::fromLatin1(m.textField);
    if (member == kRespsblNo)
        q.gQueryFields[3] = QStringLiteral("S_USRNAM");
    // The first line carries the AND, so two conditions form one expression: KOKRS EQ '1000' AND,
    // then the second.
    if (lines >= 1)
        q.gQueryOptions[1] = Line(app, m.line1) + (lines == 2 ? QStringLiteral(" AND") : QString());
    if (lines == 2)
        q.gQueryOptions[2] = Line(app, m.line2);
    if (!GetData(app, QString::fromLatin1(m.table), 0, QStringLiteral(" "), 1, int16_t(lastField),
                 int16_t(lines > 0 ? 1 : 0), int16_t(lines)))
        return 1;
    q.gTableRowCount = q.gData->RowCount();
    // The rows stay in gData for ValueList_DropDown, which adds them after showing the status.
    if (CostCentres(m))
        return 1;
    ui::ComboBox& box = app.fopcoes().*m.box;
    for (int32_t row = 1; row <= q.gTableRowCount; ++row) {
        const QString wa = q.gData->Value(row, QStringLiteral("WA")).toString();
        QString item = CodeTextItem(wa, m.codeWidth, m.textWidth);
        // The user name starts after both columns: widths 8 and 25 put it at position 34.
        if (member == kRespsblNo)
            item += QStringLiteral(" - ") + rt::Mid(wa, m.codeWidth + m.textWidth + 1, 12);
        box.AddItem(item);
    }
    return 1;
}

void ValueList_DropDown(App& app, int member)
{
    const ValueListMember& m = ValueListMembers()[member];
    ui::ComboBox& box = app.fopcoes().*m.box;
    // A wide box is already filled; reading again would add its items a second time.
    if (box.Width() != kValueListNarrow)
        return;
    if (ValueListLookup(app, member) == 0)
        return;
    TableQuery& q = app.query;
    QString status = QString::number(q.gTableRowCount) + QString::fromLatin1(m.status);
    if (m.needs == ValueListNeeds::ChartOfAccounts)
        status += q.gPlanodeContas;
    SetStatusMessage(app, status);
    if (CostCentres(m)) {
        // An empty result leaves the box narrow, so the next opening reads again.
        if (q.gTableRowCount == 0)
            return;
        app.ui.cursor().Hourglass();
        for (int32_t row = 1; row <= q.gTableRowCount; ++row)
            box.AddItem(CodeTextItem(q.gData->Value(row, QStringLiteral("WA")).toString(), 10, 40));
        app.ui.cursor().Restore();
        box.SetWidth(m.wide);
        return;
    }
    if (q.gTableRowCount != 0)
        box.SetWidth(m.wide);
}

void ValueList_LostFocus(App& app, int member)
{
    const ValueListMember& m = ValueListMembers()[member];
    ui::ComboBox& box = app.fopcoes().*m.box;
    box.SetWidth(kValueListNarrow);
    // Taken before Clear empties the box; the code cut from it is both stored and shown again.
    QString text = box.Text();
    app.settings.*m.setting = CodeBeforeArrow(text);
    box.Clear();
    box.SetText(app.settings.*m.setting);
}

void ValueList_Change(App& app, int member)
{
    const ValueListMember& m = ValueListMembers()[member];
    ui::ComboBox& box = app.fopcoes().*m.box;
    if (box.Text() == QLatin1String("?"))
        box.SetText(QString::fromLatin1(m.example));
}

void WireValueLists(App& app, fopcoes& dialog)
{
    for (int i = 0; i < kValueListCount; ++i) {
        ui::ComboBox& box = dialog.*ValueListMembers()[i].box;
        box.SetWidth(kValueListNarrow);
        // The index is captured by value because the loop variable is gone when the event fires;
        // app is held by reference and must outlive the box.
        box.DropDown = [&app, i] { ValueList_DropDown(app, i); };
        box.LostFocus = [&app, i] { ValueList_LostFocus(app, i); };
        box.Change = [&app, i] { ValueList_Change(app, i); };
    }
}
