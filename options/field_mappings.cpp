// SPDX-License-Identifier: MIT
// The field-mapping rows: their lists and tables, what Load and Apply do with them, and the editing
// rules of the constants.

#include "options/field_mappings.h"

#include "core/app.h"
#include "core/edit_rules.h"
#include "core/status_message.h"
#include "options/code_before_arrow.h"
#include "options/fopcoes.h"

#include <QDate>
#include <QLocale>

namespace fieldmap
{

namespace
{
// Moves the field mappings between the settings and the options dialog and corrects the constants
// while the user types. Three tables tie a row number to its SAP field, its settings member and
// its import field; the Load functions copy settings into the controls through them, and
// ApplyFieldMappings copies the controls back. The row number is also the index of the control and
// of the stored list entry, so the order of a table is part of the stored data. The change and
// drop-down handlers keep a flag's constant and its mapped field from being set together.
// CheckDateConstants has to run before ApplyFieldMappings if an unreadable date is to stay out of
// the settings.
QStringList Words(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* w : words)
        list << QString::fromLatin1(w);
    return list;
}
} // namespace

// The lists are functions and not constants because UserFieldRow holds a pointer to one of them;
// every call builds a fresh list.
QStringList L1() { return Words({"Text1", "Text2", "Text3", "Text4", "Text22", "Text28"}); }
QStringList L2() { return Words({"Number1", "Number2", "Number3", "Number4", "% Complete"}); }
QStringList L3() { return Words({"Cost3", "Cost4"}); }
QStringList L4() { return Words({"Text13", "Text14"}); }
QStringList L5()
{
    return Words({"Date1", "Date2", "Date3", "Date4", "ActualStart", "ActualFinish", "BaselineStart", "BaselineFinish"});
}
QStringList L6() { return Words({"Flag1", "Flag2"}); }
QStringList L7() { return Words({"Text5", "Text6", "Text7", "Text8", "Text22", "Text29"}); }
QStringList L8() { return Words({"Text9", "Text10", "Text11", "Text15", "Text19", "Text20", "Text26"}); }
QStringList L9() { return Words({"Text12", "Text16", "Text17", "Text18", "Text23", "Text24", "Text25"}); }

// The row numbers are used as bare numbers elsewhere: TextUf_Change treats 5, 6, 7 and 9 as
// numbers and 13 and 14 as flags, and CheckDateConstants treats 11 and 12 as dates. A row inserted
// or moved here shifts those rules as well as the meaning of the stored UserField entries.
const std::array<UserFieldRow, 15>& UserFieldRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The third value, the label, is an element of LabelUserF1, which all three tables
    // share: a label number may appear only once across them.
    static const std::array<UserFieldRow, 15> rows = {{
        {"USER_FIELD_KEY", 0, 16, "User Field Key:", L1, &Settings::UfKey, "USER_FIELD_KEY Ex 0000001", "Text22"},
        {"USER_FIELD_CHAR20_1", 0, 0, "User Field Char20 1:", L1, &Settings::UfChar201, nullptr, "Text1"},
        {"USER_FIELD_CHAR20_2", 0, 1, "User Field Char20 2:", L1, &Settings::UfChar202, nullptr, "Text2"},
        {"USER_FIELD_CHAR10_1", 0, 2, "User Field Char10 1:", L1, &Settings::UfChar101, nullptr, "Text3"},
        {"USER_FIELD_CHAR10_2", 0, 3, "User Field Char10 2:", L1, &Settings::UfChar102, nullptr, "Text4"},
        {"USER_FIELD_QUAN1", 1, 30, "User Field Quan1:", L2, &Settings::UfQuan1, nullptr, "Number1"},
        {"USER_FIELD_QUAN2", 1, 29, "User Field Quan2:", L2, &Settings::UfQuan2, nullptr, "Number2"},
        {"USER_FIELD_CURR1", 1, 26, "User Field Curr1:", L3, &Settings::UfCurr1, nullptr, "Cost3"},
        {"USER_FIELD_CUKY1", 1, 25, "User Field Cuky1:", L4, &Settings::UfUnit1, nullptr, "Text13"},
        {"USER_FIELD_CURR2", 1, 24, "User Field Curr2:", L3, &Settings::UfCurr2, nullptr, "Cost4"},
        {"USER_FIELD_CUKY2", 1, 19, "User Field Cuky2:", L4, &Settings::UfUnit2, nullptr, "Text14"},
        {"USER_FIELD_DATE1", 2, 38, "User Field Date1:", L5, &Settings::UfDate1, nullptr, "Date1"},
        {"USER_FIELD_DATE2", 2, 37, "User Field Date2:", L5, &Settings::UfDate2, nullptr, "Date2"},
        {"USER_FIELD_FLAG1", 2, 34, "User Field Flag1:", L6, &Settings::UfFlag1, "USER_FIELD_FLAG1 X = Yes Blank = No",
         "Flag1"},
        {"USER_FIELD_FLAG2", 2, 33, "User Field Flag2:", L6, &Settings::UfFlag2, "USER_FIELD_FLAG2 X = Yes Blank = No",
         "Flag2"},
    }};
    return rows;
}

// The order has to match the list cbjva, cbjvrecovery, cbjvequity, cbjvobjtype, which the load,
// apply and layout code each write out and index by row.
const std::array<JointVentureRow, 4>& JointVentureRows()
{
    static const std::array<JointVentureRow, 4> rows = {{
        {"JOINT_VENTURE", 23, "Joint Venture:", &Settings::Jva, "Text5"},
        {"RECOVERY_IND", 22, "", &Settings::JvRecovery, "Text6"},
        {"EQUITY_TYPE", 21, "", &Settings::JvEquity, "Text7"},
        {"JV_OBJECT_TYPE", 20, "JV Object Type:", &Settings::JvObjType, "Text8"},
    }};
    return rows;
}

// Three blocks in a fixed order: rows 0 to 2 are flags, 3 to 9 belong to the WBS element and 10 to
// 16 to the activity. LoadOtherFields picks the list by these limits, and the value-list box of a
// row is found at row minus 3, so a new row cannot simply go in between.
const std::array<OtherFieldRow, 17>& OtherFieldRows()
{
    static const std::array<OtherFieldRow, 17> rows = {{
        {"WBS_ACCOUNT_ASSIGNMENT_ELEMENT", 1, 10, &Settings::WbsAccAssEl, 12, "Flag3"},
        {"WBS_PLANNING_ELEMENT", 1, 7, &Settings::WbsPlanEl, 13, "Flag4"},
        {"WBS_BILLING_ELEMENT", 1, 28, &Settings::WbsBillEl, 5, "Flag5"},
        {"PROFIT_CTR", 0, 11, &Settings::ProfitCtr, 14, "Text9"},
        {"RESPSBL_CCTR", 0, 12, &Settings::RespsblCCtr, 15, "Text10"},
        {"REQUEST_CCTR", 0, 13, &Settings::RequestCCtr, 16, "Text11"},
        {"PROJ_TYPE", 0, 4, &Settings::ProjType, 17, "Text15"},
        {"RESPONSIBLE_NO", 0, 5, &Settings::RespsblNo, 18, "Text19"},
        {"APPLICANT_NO", 0, 6, &Settings::ApplicantNo, 19, "Text20"},
        {"INVEST_PROFILE", 0, 31, &Settings::InvestProf, 6, "Text26"},
        {"CONTROL_KEY", 2, 8, &Settings::ControlKey, 20, "Text12"},
        {"COST_ELEM", 2, 9, &Settings::CostElem, 21, "Text16"},
        {"DISTRIBUTING_KEY", 2, 14, &Settings::DistribKey, 22, "Text17"},
        {"CURRENCY", 2, 15, &Settings::SCurrency, 23, "Text18"},
        {"PURCH_ORG", 2, 17, &Settings::PurchOrg, 24, "Text23"},
        {"PUR_GROUP", 2, 18, &Settings::PurGroup, 25, "Text24"},
        {"MATL_GROUP", 2, 27, &Settings::MatlGroup, 26, "Text25"},
    }};
    return rows;
}

namespace
{
// Clearing first lets a list be filled again without doubling its entries. The empty entry at the
// top is how the user chooses no field at all.
void FillList(ui::ComboBox& box, const QStringList& entries)
{
    box.Clear();
    box.AddItem(QString());
    for (const QString& entry : entries)
        box.AddItem(entry);
}
} // namespace

// The lists are filled before the stored choices are set, so the clearing in FillList cannot come
// after a choice.
void LoadUserFields(fopcoes& f, const Settings& s)
{
    const auto& rows = UserFieldRows();
    for (int i = 0; i < 15; ++i)
        FillList(f.Combo1(i), rows[i].list());
    for (int i = 0; i < 15; ++i)
        f.Combo1(i).SetToolTipText(QString::fromLatin1(rows[i].sapField));
    // Rows 0, 13 and 14 have a tip of their own; the other constants show the SAP field name.
    for (int i = 0; i < 15; ++i)
        f.TextUf(i).SetToolTipText(QString::fromLatin1(rows[i].constantTip ? rows[i].constantTip : rows[i].sapField));
    for (int i = 0; i < 15; ++i)
        f.Combo1(i).SetText(s.UserField[i]);
    // The constants follow the mapped fields on purpose of order: setting a text raises
    // TextUf_Change, which empties Combo1 of a flag row whose constant is filled. With "Flag1" and
    // "X" both stored for row 13, the dialog therefore shows only the X.
    for (int i = 0; i < 15; ++i)
        f.TextUf(i).SetText(s.*rows[i].constant);
    // The import boxes are the second half of the same control array: row 5 shows Number1 in
    // TextUf(20).
    for (int i = 0; i < 15; ++i)
        f.TextUf(15 + i).SetText(QString::fromLatin1(rows[i].importField));
}

// All four rows offer the same list, L7. The constants sit in separately named combo boxes, so
// they are gathered in row order first and then handled by index like the rest.
void LoadJointVenture(fopcoes& f, const Settings& s)
{
    const auto& rows = JointVentureRows();
    const QList<ui::ComboBox*> constants = {&f.cbjva, &f.cbjvrecovery, &f.cbjvequity, &f.cbjvobjtype};
    for (int i = 0; i < 4; ++i)
        FillList(f.Combo2(i), L7());
    for (int i = 0; i < 4; ++i)
        f.Combo2(i).SetToolTipText(QString::fromLatin1(rows[i].sapField));
    for (int i = 0; i < 4; ++i)
        constants[i]->SetToolTipText(QString::fromLatin1(rows[i].sapField));
    for (int i = 0; i < 4; ++i)
        f.Combo2(i).SetText(s.JoVenture[i]);
    for (int i = 0; i < 4; ++i)
        constants[i]->SetText(s.*rows[i].constant);
    // TextJv is used from element 4 on, so row 0 shows its import field in TextJv(4) and row 3 in
    // TextJv(7).
    for (int i = 0; i < 4; ++i)
        f.TextJv(4 + i).SetText(QString::fromLatin1(rows[i].importField));
}

void LoadOtherFields(fopcoes& f, const Settings& s)
{
    const auto& rows = OtherFieldRows();
    const char* flags[] = {"Flag3", "Flag4", "Flag5"};
    // A flag row offers just its own flag, for example Flag4 in row 1. Rows 3 to 9 get L8 and rows
    // 10 to 16 get L9.
    for (int i = 0; i < 17; ++i)
        FillList(f.Combo3(i), i < 3 ? QStringList{QString::fromLatin1(flags[i])} : i < 10 ? L8() : L9());
    for (int i = 0; i < 17; ++i)
        f.Combo3(i).SetToolTipText(QString::fromLatin1(rows[i].sapField));
    const char* flagTips[] = {"WBS_ACCOUNT_ASSIGNMENT_ELEMENT X=Yes Blank=No", "WBS_PLANNING_ELEMENT X=Yes Blank=No",
                              "WBS_BILLING_ELEMENT X=Yes Blank=No"};
    for (int i = 0; i < 3; ++i)
        f.TextOf(i).SetToolTipText(QString::fromLatin1(flagTips[i]));
    // Both lists have 14 entries and start at row 3: entry 0 belongs to PROFIT_CTR and entry 13 to
    // MATL_GROUP.
    const QList<ui::ComboBox*> lists = f.OtherFieldBoxes();
    const QStringList tips = fopcoes::OtherFieldTips();
    for (int i = 0; i < 14; ++i)
        lists[i]->SetToolTipText(tips[i]);
    for (int i = 0; i < 17; ++i)
        f.Combo3(i).SetText(s.OtherFiel[i]);
    // Set after Combo3, because TextOf_Change empties Combo3 of a flag row as soon as its constant
    // is filled.
    for (int i = 0; i < 3; ++i)
        f.TextOf(i).SetText(s.*rows[i].constant);
    for (int i = 3; i < 17; ++i)
        lists[i - 3]->SetText(s.*rows[i].constant);
    // The import boxes do not follow the row order here, so the table names the element: row 2
    // uses TextOf(5) and row 3 uses TextOf(14).
    for (int i = 0; i < 17; ++i)
        f.TextOf(rows[i].importBox).SetText(QString::fromLatin1(rows[i].importField));
}

// Only whether some pattern fits is reported, not which one or what date it gives, so a text that
// could be read day first or month first simply counts as a date. Blanks around the text are
// ignored.
bool IsLocaleDate(const QString& text, const rt::LocaleProfile& locale)
{
    const QString t = text.trimmed();
    // The short date format, also with a two-digit year or without leading zeros.
    QString format = locale.shortDateFormat;
    // The full format is stored before the next line shortens it in place. From dd/MM/yyyy the
    // list becomes dd/MM/yyyy, d/M/yyyy and d/M/yy, so "3/4/03" is accepted by the third.
    QStringList formats{format};
    format.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
    formats << format << QString(format).replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    for (const QString& f : formats)
        if (QDate::fromString(t, f).isValid())
            return true;
    // What the locale itself reads as a date: its own formats, ISO dates and written month names.
    const QLocale own(locale.name.isEmpty() ? QLocale::system().name() : locale.name);
    if (QDate::fromString(t, Qt::ISODate).isValid())
        return true;
    // The C locale is tried as well, so English month names such as "Mar 17, 2003" are read
    // whatever the user's language is.
    for (const QLocale& loc : {own, QLocale::c()}) {
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat})
            if (loc.toDate(t, type).isValid())
                return true;
        for (const char* written : {"MMM d, yyyy", "MMMM d, yyyy", "d MMM yyyy", "d MMMM yyyy", "MMM d yyyy"})
            if (loc.toDate(t, QString::fromLatin1(written)).isValid())
                return true;
    }
    return false;
}

// Kept apart from TextUf_Change because a date that is still being typed, such as "17/", does not
// read as a date and would be wiped at once. An empty constant is valid and is left alone.
void CheckDateConstants(fopcoes& f, App& app)
{
    for (int i : {11, 12}) {
        // A copy of the text is needed because the message quotes it after the box has been
        // emptied.
        const QString text = f.TextUf(i).Text();
        if (text.isEmpty() || IsLocaleDate(text, app.locale))
            continue;
        f.TextUf(i).SetText(QString());
        SetStatusMessage(app, app.settings.OptPT
                                  ? QStringLiteral("\"%1\" não é uma data: o valor foi apagado.").arg(text)
                                  : QStringLiteral("\"%1\" is not a date: the value was cleared.").arg(text));
    }
}

// Takes the texts as they stand, without checking them. The import boxes are not read, since their
// fields come from the tables.
void ApplyFieldMappings(fopcoes& f, Settings& s)
{
    const auto& userRows = UserFieldRows();
    for (int i = 0; i < 15; ++i)
        s.UserField[i] = f.Combo1(i).Text();
    for (int i = 0; i < 15; ++i)
        s.*userRows[i].constant = f.TextUf(i).Text();
    for (int i = 0; i < 4; ++i)
        s.JoVenture[i] = f.Combo2(i).Text();
    const QList<ui::ComboBox*> jv = {&f.cbjva, &f.cbjvrecovery, &f.cbjvequity, &f.cbjvobjtype};
    const auto& jvRows = JointVentureRows();
    for (int i = 0; i < 4; ++i) {
        // CodeBeforeArrow upper-cases its argument, so it works on a copy and the box keeps its
        // text. An entry "ab > Text" is stored as "AB"; a text without the arrow is stored whole,
        // in upper case.
        QString text = jv[i]->Text();
        s.*jvRows[i].constant = CodeBeforeArrow(text);
    }
    for (int i = 0; i < 17; ++i)
        s.OtherFiel[i] = f.Combo3(i).Text();
    const auto& otherRows = OtherFieldRows();
    // Only the three flag constants are taken over here; the value-list constants of rows 3 to 16
    // are not touched by this function.
    for (int i = 0; i < 3; ++i)
        s.*otherRows[i].constant = f.TextOf(i).Text();
}

} // namespace fieldmap

// The editing rules: each writes only what it changes, so the nested change it raises ends at once.

void fopcoes::TextUf_Change(int)
{
    // Whichever box changed, all 15 constants are gone through; the import boxes from element 15
    // on are left out.
    for (int i = 0; i <= 14; ++i)
        UpperCaseInPlace(TextUf(i));
    ReplaceQuestionMark(TextUf(0), QStringLiteral("0000001"));
    // The quantities and amounts. Rows 8 and 10 between them hold currency keys, so letters have
    // to stay possible there. An empty box is accepted and means no constant.
    for (int i : {5, 6, 7, 9}) {
        const QString text = TextUf(i).Text();
        if (text.isEmpty() || IsLocaleNumber(text))
            continue;
        // The 0 raises this handler again, but it is a number itself, so the second pass does not
        // replace it.
        TextUf(i).SetText(QStringLiteral("0"));
        SetStatusMessage(app_, app_.settings.OptPT
                                   ? QStringLiteral("\"%1\" não é um número: foi trocado por 0.").arg(text)
                                   : QStringLiteral("\"%1\" is not a number: it was replaced by 0.").arg(text));
    }
    for (int i : {13, 14})
        if (!TextUf(i).Text().isEmpty()) {
            // Any character in a flag constant counts as yes: typing "n" also gives X. The mapped
            // field is emptied because a flag takes either a constant or a field.
            TextUf(i).SetText(QStringLiteral("X"));
            Combo1(i).SetText(QString());
        }
}

void fopcoes::TextUf_GotFocus(int)
{
    for (int i = 0; i <= 14; ++i)
        SelectWholeText(TextUf(i));
}

// The other half of the rule for flags: opening the list gives up the constant, even if the user
// then picks nothing. The emptied constant does not clear the combo box in TextUf_Change, which
// acts only on a filled one.
void fopcoes::Combo1_DropDown(int Index)
{
    if (Index == 13 || Index == 14)
        TextUf(Index).SetText(QString());
}

// The same flag rule as for the user fields, limited to elements 0 to 2 because TextOf also holds
// the import boxes.
void fopcoes::TextOf_Change(int)
{
    for (int i = 0; i <= 2; ++i)
        UpperCaseInPlace(TextOf(i));
    for (int k = 0; k <= 2; ++k)
        if (!TextOf(k).Text().isEmpty()) {
            TextOf(k).SetText(QStringLiteral("X"));
            Combo3(k).SetText(QString());
        }
}

void fopcoes::TextOf_GotFocus(int)
{
    for (int i = 0; i <= 2; ++i)
        SelectWholeText(TextOf(i));
}

// The limit matters: beyond row 2 the element of the same number is no constant, and TextOf(5),
// for one, shows an import field.
void fopcoes::Combo3_DropDown(int Index)
{
    if (Index >= 0 && Index <= 2)
        TextOf(Index).SetText(QString());
}
