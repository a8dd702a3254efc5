// SPDX-License-Identifier: MIT
#pragma once
// The settings record: every option kept from one run to the next. Each field bears the name of its
// Vek.ini key; the order of the fields is the order of the file's lines (settings_file.h).

#include <QString>

#include <array>
#include <cstdint>

// Holds the options as plain values that start out empty, false or zero, and keep what they hold
// when the settings file has no line for them. Reading and writing go through a table in
// settings_file.cpp that points at the members, so a new field is neither saved nor read until it
// has an entry there. The three long lists go with the counts SAT, SFI and SOP, which tell how
// many elements are in use. The record carries 3000 list strings inside itself, so pass it by
// reference.
struct Settings {
    QString sSapLogon;
    QString FolderTable;
    QString TableFile;
    QString ProjFile;
    QString Project;
    QString ProjDef;
    QString ProjDesc;
    QString PerfilProj;
    QString ProjCal;
    QString CoArea;
    QString CompCode;
    QString BusArea;
    QString PerfilNet;
    QString TipoNet;
    QString PlantNet;
    QString MrpNet;
    QString SchedNet;
    QString SGlobal;
    bool ChWbs = false;
    bool ChNet = false;
    bool ChRel = false;
    bool ChRec = false;
    bool ChOpt = false;
    QString NumerarWBS;
    QString MaskID;
    QString AlterarDe;
    QString AlterarPara;
    // OptPT has the last word in the status texts of an export: they are set in English first and
    // then overwritten.
    bool OptEN = false;
    bool OptPT = false;
    bool OptCT = false;
    bool OptELNew = false;
    bool OptELAdd = false;
    bool OptELMin = false;
    bool OptELMed = false;
    bool OptELMax = false;
    bool ChEL = false;
    bool Tool = false;
    bool Status = false;
    bool ChUf = false;
    // A list without a count: its 15 elements, 0 to 14, are written even when empty.
    std::array<QString, 15> UserField;
    QString UfKey;
    QString UfChar201;
    QString UfChar202;
    QString UfChar101;
    QString UfChar102;
    QString UfDate1;
    QString UfDate2;
    QString UfQuan1;
    QString UfQuan2;
    QString UfCurr1;
    QString UfUnit1;
    QString UfCurr2;
    QString UfUnit2;
    QString UfFlag1;
    QString UfFlag2;
    bool ChJv = false;
    std::array<QString, 4> JoVenture;
    QString Jva;
    QString JvRecovery;
    QString JvEquity;
    QString JvObjType;
    bool ChOf = false;
    std::array<QString, 17> OtherFiel;
    QString WbsAccAssEl;
    QString WbsPlanEl;
    QString WbsBillEl;
    QString ProfitCtr;
    QString RespsblCCtr;
    QString RequestCCtr;
    QString ProjType;
    QString RespsblNo;
    QString ApplicantNo;
    QString InvestProf;
    QString ControlKey;
    QString CostElem;
    QString DistribKey;
    QString SCurrency;
    QString PurchOrg;
    QString PurGroup;
    QString MatlGroup;
    QString pstipoFS;
    QString pstipoSS;
    QString pstipoFF;
    QString pstipoSF;
    QString tipoFS;
    QString tipoSS;
    QString tipoFF;
    QString tipoSF;
    QString flagYes;
    QString flagNo;
    bool TWbsH = false;
    bool TWbs = false;
    bool TWbsM = false;
    bool TNet = false;
    bool TAct = false;
    bool TActE = false;
    bool TActM = false;
    bool TRel = false;
    bool OptNet = false;
    bool OptTex = false;
    bool OptPlt = false;
    QString LowNet;
    QString HighNet;
    QString LowTex;
    QString HighTex;
    QString LowPlt;
    QString HighPlt;
    QString WCPlant;
    QString WCCategory;
    int16_t fvekTop = 0;
    int16_t fvekLeft = 0;
    int16_t fvekHeight = 0;
    int16_t fvekWidth = 0;
    // Tables Explorer lists: elements 1 to the count are in use (element 0 is never written).
    static constexpr int kExplorerListSize = 1000;
    // The count of ssAddTab: with 3, elements 1 to 3 are in use. The highest usable count is 999,
    // because element 0 is left out.
    int16_t SAT = 0;
    std::array<QString, kExplorerListSize> ssAddTab;
    QString MyTableF;
    bool ChSsl = false;
    bool ChRow = false;
    int32_t sRows = 0;
    int16_t SFI = 0;
    std::array<QString, kExplorerListSize> ssField;
    int16_t SOP = 0;
    std::array<QString, kExplorerListSize> ssOption;

    // Compares list elements beyond the counts too, so two records that would write the same lines
    // can still be unequal.
    bool operator==(const Settings&) const = default;
};
