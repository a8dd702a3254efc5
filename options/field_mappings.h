// SPDX-License-Identifier: MIT
#pragma once
// The field-mapping rows of the options dialog: for each SAP field that the program transfers beyond
// the core data, the planning-application field that supplies it on export (a list setting entry by a
// fixed index), the constant sent when none is chosen, and the field the import writes it into.

#include "core/settings.h"
#include "platform/runtime/locale_profile.h"

#include <QString>
#include <QStringList>

#include <array>

class fopcoes;

struct App;

namespace fieldmap
{

// The mapping lists, each offered after the empty entry.
QStringList L1();
QStringList L2();
QStringList L3();
QStringList L4();
QStringList L5();
QStringList L6();
QStringList L7();
QStringList L8();
QStringList L9();

struct UserFieldRow {
    const char* sapField;
    int tab; // tab of SSTab2
    int label; // element of LabelUserF1
    const char* caption;
    QStringList (*list)();
    QString Settings::*constant;
    const char* constantTip; // nullptr: the SAP field name
    const char* importField;
};
// Rows 0 to 14 of UserField, Combo1, TextUf.
const std::array<UserFieldRow, 15>& UserFieldRows();

struct JointVentureRow {
    const char* sapField;
    int label;
    const char* caption; // empty: written by SetCaptions
    QString Settings::*constant;
    const char* importField;
};
// Rows 0 to 3 of JoVenture, Combo2; constants in cbjva, cbjvrecovery, cbjvequity, cbjvobjtype.
const std::array<JointVentureRow, 4>& JointVentureRows();

struct OtherFieldRow {
    const char* sapField;
    int tab; // tab of SSTab3: 0 "Wbs Element", 1 "Wbs Flags", 2 "Activity"
    int label;
    QString Settings::*constant;
    int importBox; // element of TextOf
    const char* importField;
};
// Rows 0 to 16 of OtherFiel, Combo3; rows 0 to 2 have TextOf(i) as constant, the others a value list.
const std::array<OtherFieldRow, 17>& OtherFieldRows();

// What the dialog's load handler and Apply do with the rows.
void LoadUserFields(fopcoes& f, const Settings& s);
void LoadJointVenture(fopcoes& f, const Settings& s);
void LoadOtherFields(fopcoes& f, const Settings& s);
// Whether the locale's date parsing reads text as a date.
bool IsLocaleDate(const QString& text, const rt::LocaleProfile& locale);
// Empties a date constant (TextUf 11 and 12) that the locale does not read as a date, and says so.
void CheckDateConstants(fopcoes& f, App& app);
void ApplyFieldMappings(fopcoes& f, Settings& s);

} // namespace fieldmap
