// SPDX-License-Identifier: MIT
#pragma once
// The options dialog's 28 value-list boxes. A box shows the bare code of its setting; opening the list of
// a narrow box reads the values from SAP (code " > " text), widens the box and shows the count in the
// status bar; leaving the box stores the code, empties the list and narrows the box again. The width is
// the fill state: exactly kValueListNarrow twips means "not filled". A lone "?" shows an example value.

#include "core/settings.h"

#include <QString>
#include <cstdint>

struct App;
class fopcoes;
namespace ui
{
class ComboBox;
}

inline constexpr int kValueListNarrow = 1695;

// Where a selection value comes from.
enum class SelectionSource { None, Language, Literal, CompCode, CoArea, PlantNet, ChartOfAccounts };
// What must be filled before a list is read.
enum class ValueListNeeds { Nothing, CompanyCode, ControllingArea, Plant, ChartOfAccounts };

struct SelectionLine {
    const char* field = nullptr;
    SelectionSource source = SelectionSource::None;
    const char* literal = nullptr;
};

struct ValueListMember {
    ui::ComboBox fopcoes::*box;
    QString Settings::*setting;
    const char* lookup;
    const char* table;
    const char* codeField;
    int codeWidth;
    const char* textField;
    int textWidth;
    SelectionLine line1, line2; // two lines: the first ends in " AND"
    ValueListNeeds needs;
    const char* status;
    int wide;
    const char* example;
};

// The 28 members, in the order of their settings.
const ValueListMember* ValueListMembers();
inline constexpr int kValueListCount = 28;

// Hooks the DropDown, LostFocus and Change handlers onto the boxes and gives them their design width; runs
// while the dialog is declared.
void WireValueLists(App& app, fopcoes& dialog);

// One list item from a row of RFC_READ_TABLE's DATA: code " > " text, cut at fixed widths, untrimmed.
QString CodeTextItem(const QString& wa, int codeWidth, int textWidth);

// Prerequisites: 1 when the setting is filled, else 0 after the message (tab 0 selected, focus on its box).
int16_t fCoCode(App& app);
int16_t fCoArea(App& app);
int16_t fPlant(App& app);
// The chart of accounts of CoArea, or "".
QString RFCPlanodeContas(App& app);

// A member's lookup (index into ValueListMembers): 1 when it reached its read, 0 when it gave up before.
int16_t ValueListLookup(App& app, int member);

int16_t RFCPerfilProj(App& app);
int16_t RFCProjCal(App& app);
int16_t RFCCoArea(App& app);
int16_t RFCCompCode(App& app);
int16_t RFCBusArea(App& app);
int16_t RFCPerfilNet(App& app);
int16_t RFCTipoNet(App& app);
int16_t RFCPlantNet(App& app);
int16_t RFCMrpNet(App& app);
int16_t RFCSchedNet(App& app);
int16_t RFCJva(App& app);
int16_t RFCJvRecovery(App& app);
int16_t RFCJvEquity(App& app);
int16_t RFCJvObjType(App& app);
int16_t RFCProfitCtr(App& app);
int16_t RFCRespsblCCtr(App& app);
int16_t RFCProjType(App& app);
int16_t RFCRespsblNo(App& app);
int16_t RFCApplicantNo(App& app);
int16_t RFCInvestProf(App& app);
int16_t RFCControlKey(App& app);
int16_t RFCCostElem(App& app);
int16_t RFCDistribKey(App& app);
int16_t RFCSCurrency(App& app);
int16_t RFCPurchOrg(App& app);
int16_t RFCPurGroup(App& app);
int16_t RFCMatlGroup(App& app);

// The handlers of one box (member index).
void ValueList_DropDown(App& app, int member);
void ValueList_LostFocus(App& app, int member);
void ValueList_Change(App& app, int member);
