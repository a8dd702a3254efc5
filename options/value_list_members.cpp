// SPDX-License-Identifier: MIT
// The value lists' member table: box, setting, SAP table, the code and text fields with the widths the
// item cuts from each row, selection lines, prerequisite, status word, wide width and "?" example.

#include "options/fopcoes.h"
#include "options/value_lists.h"

namespace
{

using S = SelectionSource;
using N = ValueListNeeds;
using F = fopcoes;
using T = Settings;

// Fills the selection slots a list does not use; a member with kNone twice has no restriction of
// its own.
constexpr SelectionLine kNone{};
// Pairs a table field with the source of its value. It suits the text tables whose language field
// is SPRAS; TCJ1T calls it LANGU, so the project type entry writes its own line.
constexpr SelectionLine kLanguage{"SPRAS", S::Language};
// Entries with this line also carry N::ControllingArea, since the selection has no value until a
// controlling area is known. Keep the two together when adding a list.
constexpr SelectionLine kCoAreaLine{"KOKRS", S::CoArea};
// Used by the four joint venture lists, as their second line after the language and together with
// N::CompanyCode.
constexpr SelectionLine kCompCodeLine{"BUKRS", S::CompCode};
// Goes with N::ChartOfAccounts: company codes use it as their only line, cost elements as the
// second one after the language.
constexpr SelectionLine kChartLine{"KTOPL", S::ChartOfAccounts};

// The position of an entry is its identity: the RFC functions below pass it as a plain number, and
// fopcoes::ValueListBoxes keeps the same order, so inserting or moving an entry shifts all that
// follow. Reading one entry: cbmrpnet fills MrpNet from T024D with a 3-character DISPO and an
// 18-character DSNAM, restricted by WERKS from the network plant, which is why it needs N::Plant.
// The widths must fit the fields, because rows are cut by them.
const ValueListMember kMembers[kValueListCount] = {
    {&F::cbperfilproj, &T::PerfilProj, "RFCPerfilProj", "TCJ4T", "PROFIDPROJ", 7, "PROFI_TXT", 40, kLanguage, kNone,
     N::Nothing, " ProjectProfile", 4660, "ZPS0001"},
    {&F::cbprojcal, &T::ProjCal, "RFCProjCal", "TFACT", "IDENT", 2, "LTEXT", 60, kLanguage, kNone, N::Nothing,
     " Calendar", 4660, "DC"},
    {&F::cbcoarea, &T::CoArea, "RFCCoArea", "TKA01", "KOKRS", 4, "BEZEI", 25, kNone, kNone, N::Nothing,
     " Controlling Area", 4660, "CA01"},
    {&F::cbcompcode, &T::CompCode, "RFCCompCode", "T001", "BUKRS", 4, "BUTXT", 25, kChartLine, kNone,
     N::ChartOfAccounts, " Company Code ", 4660, "1000"},
    {&F::cbbusarea, &T::BusArea, "RFCBusArea", "A039", "GSBER", 4, "KOKRS", 4, kCoAreaLine, kNone, N::ControllingArea,
     " Business Area", 4660, "1000"},
    {&F::cbperfilnet, &T::PerfilNet, "RFCPerfilNet", "TCN4T", "PROFIDNETZ", 7, "PROFI_TXT", 40, kLanguage, kNone,
     N::Nothing, " Profile", 4455, "ZPSR001"},
    {&F::cbtiponet,
     &T::TipoNet,
     "RFCTipoNet",
     "V_AUART",
     "AUART",
     4,
     "TXT",
     40,
     kLanguage,
     {"AUTYP", S::Literal, "20"},
     N::Nothing,
     " Network Type",
     4455,
     "ZPS1"},
    {&F::cbplantnet, &T::PlantNet, "RFCPlantNet", "MT001W", "WERKS", 4, "NAME1", 40, kNone, kNone, N::Nothing, " Plant",
     4455, "2100"},
    {&F::cbmrpnet,
     &T::MrpNet,
     "RFCMrpNet",
     "T024D",
     "DISPO",
     3,
     "DSNAM",
     18,
     {"WERKS", S::PlantNet},
     kNone,
     N::Plant,
     " MRP Controller",
     3800,
     "EP1"},
    {&F::cbschednet, &T::SchedNet, "RFCSchedNet", "T482T", "TERMKZ", 1, "TXT", 30, kLanguage, kNone, N::Nothing,
     " Scheduling Type", 3800, "1"},
    {&F::cbjva, &T::Jva, "RFCJva", "T8JVT", "VNAME", 6, "VTEXT", 35, kLanguage, kCompCodeLine, N::CompanyCode,
     " Joint Venture", 4905, "CORP"},
    {&F::cbjvrecovery, &T::JvRecovery, "RFCJvRecovery", "T8JJT", "RECID", 2, "TTEXT", 35, kLanguage, kCompCodeLine,
     N::CompanyCode, " JV Recovery Ind", 4905, "CP"},
    {&F::cbjvequity, &T::JvEquity, "RFCJvEquity", "T8JET", "ETYPE", 3, "ETEXT", 35, kLanguage, kCompCodeLine,
     N::CompanyCode, " JV Equity Type", 4905, "CET"},
    {&F::cbjvobjtype, &T::JvObjType, "RFCJvObjType", "T8J7G", "TYPE", 4, "TTEXT", 60, kLanguage, kCompCodeLine,
     N::CompanyCode, " JV Object Type", 4905, "CORP"},
    {&F::cbprofitctr, &T::ProfitCtr, "RFCProfitCtr", "CEPCT", "PRCTR", 10, "LTEXT", 40, kLanguage, kCoAreaLine,
     N::ControllingArea, " Profit Center", 4695, "AMK0000000"},
    {&F::cbrespsblcctr, &T::RespsblCCtr, "RFCRespsblCCtr", "CSKT", "KOSTL", 10, "LTEXT", 40, kLanguage, kCoAreaLine,
     N::ControllingArea, " Responsible Cost Center", 4695, "AA00ADMR41"},
    {&F::cbrequestcctr, &T::RequestCCtr, "RFCRespsblCCtr", "CSKT", "KOSTL", 10, "LTEXT", 40, kLanguage, kCoAreaLine,
     N::ControllingArea, " Request Cost Center", 4695, "AA00ADMR41"},
    {&F::cbprojtype,
     &T::ProjType,
     "RFCProjType",
     "TCJ1T",
     "PRART",
     2,
     "PRATX",
     40,
     {"LANGU", S::Language},
     kNone,
     N::Nothing,
     " Project Type",
     4695,
     "02"},
    {&F::cbrespsblno, &T::RespsblNo, "RFCRespsblNo", "TCJ04", "VERNR", 8, "VERNA", 25, kNone, kNone, N::Nothing,
     " Responsible Number", 4695, "00100000"},
    {&F::cbapplicantno, &T::ApplicantNo, "RFCApplicantNo", "TCJ05", "ASTNR", 8, "ASTNA", 25, kNone, kNone, N::Nothing,
     " Applicant Number", 4695, "00100000"},
    {&F::cbinvestprof, &T::InvestProf, "RFCInvestProf", "TAPRFT", "IVPRO", 6, "INVTXT", 50, kLanguage, kNone,
     N::Nothing, " Investment Profile", 4695, "000001"},
    {&F::cbcontrolkey, &T::ControlKey, "RFCControlKey", "T430T", "STEUS", 4, "TXT", 40, kLanguage, kNone, N::Nothing,
     " Control Key", 4695, "ZM01"},
    {&F::cbcostelem, &T::CostElem, "RFCCostElem", "CSKU", "KSTAR", 10, "LTEXT", 40, kLanguage, kChartLine,
     N::ChartOfAccounts, " Cost Element ", 4695, "4402000001"},
    {&F::cbdistribkey, &T::DistribKey, "RFCDistribKey", "TC29L", "VERTL", 8, "KTEXT", 40, kLanguage, kNone, N::Nothing,
     " Distributing Key", 4695, "SAP020"},
    {&F::cbscurrency, &T::SCurrency, "RFCSCurrency", "TCURT", "WAERS", 5, "LTEXT", 40, kLanguage, kNone, N::Nothing,
     " Currency", 4695, "USD"},
    {&F::cbpurchorg, &T::PurchOrg, "RFCPurchOrg", "T024E", "EKORG", 4, "EKOTX", 20, kNone, kNone, N::Nothing,
     " Purchasing Organization", 4695, "2100"},
    {&F::cbpurgroup, &T::PurGroup, "RFCPurGroup", "T024", "EKGRP", 3, "EKNAM", 18, kNone, kNone, N::Nothing,
     " Purchasing Group", 4695, "199"},
    {&F::cbmatlgroup, &T::MatlGroup, "RFCMatlGroup", "T023T", "MATKL", 9, "WGBEZ60", 60, kLanguage, kNone, N::Nothing,
     " Material Group", 4695, "S0008"},
};

} // namespace

// The table is local to this file, so this is the way in for other code. The pointer leads to the
// first of kValueListCount constant entries that live for the whole run; an index must stay below
// that count.
const ValueListMember* ValueListMembers()
{
    return kMembers;
}

// clang-format off
int16_t RFCPerfilProj(App& app) { return ValueListLookup(app, 0); }
// The number in each of these functions is a position in kMembers, and the function name matches
// the name stored in that entry. The compiler does not check either, so compare both after any
// change to the table.
int16_t RFCProjCal(App& app) { return ValueListLookup(app, 1); }
int16_t RFCCoArea(App& app) { return ValueListLookup(app, 2); }
// Entry 3 depends on the chart of accounts, not on the controlling area chosen in the box before
// it.
int16_t RFCCompCode(App& app) { return ValueListLookup(app, 3); }
// Entry 4 takes KOKRS as its text field, so the controlling area stands where other lists have a
// description.
int16_t RFCBusArea(App& app) { return ValueListLookup(app, 4); }
int16_t RFCPerfilNet(App& app) { return ValueListLookup(app, 5); }
// Entry 6 has two restrictions, the language and the fixed value 20 for AUTYP.
int16_t RFCTipoNet(App& app) { return ValueListLookup(app, 6); }
int16_t RFCPlantNet(App& app) { return ValueListLookup(app, 7); }
// Entry 8 depends on the plant of entry 7, so the plant has to be chosen first.
int16_t RFCMrpNet(App& app) { return ValueListLookup(app, 8); }
int16_t RFCSchedNet(App& app) { return ValueListLookup(app, 9); }
// Entries 10 to 13, the joint venture lists, all need a company code, the setting that entry 3
// fills.
int16_t RFCJva(App& app) { return ValueListLookup(app, 10); }
int16_t RFCJvRecovery(App& app) { return ValueListLookup(app, 11); }
int16_t RFCJvEquity(App& app) { return ValueListLookup(app, 12); }
int16_t RFCJvObjType(App& app) { return ValueListLookup(app, 13); }
// Entries 14 and 15 are restricted by language and controlling area, which entry 2 fills.
int16_t RFCProfitCtr(App& app) { return ValueListLookup(app, 14); }
int16_t RFCRespsblCCtr(App& app) { return ValueListLookup(app, 15); }
// The numbers jump from 15 to 17. Entry 16, the request cost center, reads the same table and
// fields as entry 15 and carries the same function name, so it has no function of its own here.
int16_t RFCProjType(App& app) { return ValueListLookup(app, 17); }
int16_t RFCRespsblNo(App& app) { return ValueListLookup(app, 18); }
int16_t RFCApplicantNo(App& app) { return ValueListLookup(app, 19); }
int16_t RFCInvestProf(App& app) { return ValueListLookup(app, 20); }
int16_t RFCControlKey(App& app) { return ValueListLookup(app, 21); }
// Entry 22 needs the chart of accounts, like entry 3, and the language besides.
int16_t RFCCostElem(App& app) { return ValueListLookup(app, 22); }
int16_t RFCDistribKey(App& app) { return ValueListLookup(app, 23); }
// The code width is 5 although the example, USD, has three characters; the description starts only
// after the full five.
int16_t RFCSCurrency(App& app) { return ValueListLookup(app, 24); }
int16_t RFCPurchOrg(App& app) { return ValueListLookup(app, 25); }
int16_t RFCPurGroup(App& app) { return ValueListLookup(app, 26); }
// Entry 27 is the last of the 28 lists. A new list added after it gets number 28 and needs a
// larger kValueListCount, a box in fopcoes and a setting.
int16_t RFCMatlGroup(App& app) { return ValueListLookup(app, 27); }
// clang-format on
