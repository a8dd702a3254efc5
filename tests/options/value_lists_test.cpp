// SPDX-License-Identifier: MIT
// The options dialog's value lists against a fresh simulated system: reading and widening on the first
// opening, the stored code on leaving, "?" examples, prerequisites and the selections sent.

#include "core/app.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"
#include "options/value_lists.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// A logged-on App with the options dialog shown.
struct Dialog {
    // Logs on before the dialog is shown, then empties the call log, so that Reads() and
    // Options(0) count from the first list a test opens.
    Dialog() : t(coretest::WithSapSystem())
    {
        EXPECT_TRUE(t.LogOn());
        f.Show(ui::vbModeless);
        t.sap->system->ClearCalls();
    }
    QString Status() { return t->fvek().StatusBar1.Panels(1).Text(); }
    // The user types the controlling area; it is stored when its box loses the focus.
    void TypeCoArea(const QString& text)
    {
        // Typing alone does not store the area. Opening another box takes the focus away and
        // stores it, so the list being opened already sees the new value.
        f.cbcoarea.UserFocus();
        f.cbcoarea.UserType(text);
    }
    int Reads() const { return int(t.sap->system->calls().size()); }
    // The index counts from 0 since the last ClearCalls; the call must exist, because at() does
    // not accept an index past the end.
    QStringList Options(int call)
    {
        return coretest::TableColumn(t.sap->system->calls().at(call).tables.value(QStringLiteral("OPTIONS")),
                                     QStringLiteral("TEXT"));
    }
    static QStringList Items(ui::ComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.ListCount(); ++i)
            items.append(box.List(i));
        return items;
    }

    // Has to come before f, whose initializer already uses t.
    TestApp t;
    fopcoes& f = t->fopcoes();
};

} // namespace

TEST(ValueLists, FirstOpeningReadsAndWidensTheSecondDoesNot)
{
    Dialog d;
    ui::ComboBox& box = d.f.cbperfilproj;
    EXPECT_EQ(box.Width(), kValueListNarrow);
    ASSERT_TRUE(box.UserDropDown());
    // Codes keep the full width of their field: YPS01 is filled up to seven characters, so the
    // arrows line up with those of ZPS0001.
    const QStringList items = {QStringLiteral("YPS01   > Small project profile"),
                               QStringLiteral("ZPS0001 > Standard project profile"),
                               QStringLiteral("ZPS0002 > Investment project profile")};
    EXPECT_EQ(Dialog::Items(box), items);
    EXPECT_EQ(d.Status(), QStringLiteral("3 ProjectProfile"));
    EXPECT_EQ(box.Width(), 4660);
    // The texts are requested in one language only, E for the logon used here.
    EXPECT_EQ(d.Options(0), QStringList(QStringLiteral("SPRAS EQ 'E'")));

    ASSERT_TRUE(box.UserDropDown());
    // While the box keeps its list, opening it again costs no call.
    EXPECT_EQ(d.Reads(), 1);
    EXPECT_EQ(Dialog::Items(box), items);
}

TEST(ValueLists, LeavingTheBoxStoresTheCodeAndNarrowsIt)
{
    Dialog d;
    ui::ComboBox& box = d.f.cbperfilproj;
    ASSERT_TRUE(box.UserDropDown());
    // Picks "YPS01   > Small project profile". One of the three blanks belongs to the arrow, so
    // two remain in the stored code.
    ASSERT_TRUE(box.UserPick(0));
    // Moving the focus to another box is what stores the code, drops the list and narrows the box.
    d.f.cbprojcal.UserFocus();
    EXPECT_EQ(d.t->settings.PerfilProj, QStringLiteral("YPS01  ")) << "the field's blanks stay in front of the arrow";
    EXPECT_EQ(box.Text(), QStringLiteral("YPS01  "));
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.Width(), kValueListNarrow);

    box.UserFocus();
    // A code that is in no list is accepted too: the part before the arrow is upper-cased and
    // stored without a check against the system.
    box.UserType(QStringLiteral("zps9 > my text"));
    d.f.cbprojcal.UserFocus();
    EXPECT_EQ(d.t->settings.PerfilProj, QStringLiteral("ZPS9"));

    ASSERT_TRUE(box.UserDropDown());
    // Leaving the box emptied its list, so this opening cannot reuse the first reading.
    EXPECT_EQ(d.Reads(), 2) << "a box that lost the focus reads again";
}

TEST(ValueLists, LoneQuestionMarkShowsTheExample)
{
    Dialog d;
    struct Case {
        ui::ComboBox fopcoes::*box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{&fopcoes::cbperfilproj, "?", "ZPS0001"},
                          {&fopcoes::cbcoarea, "?", "CA01"},
                          {&fopcoes::cbmatlgroup, "?", "S0008"},
                          {&fopcoes::cbcoarea, "A?", "A?"}};
    // The question mark is replaced by an example only when it is the whole text, so "A?" stays as
    // typed.
    for (const Case& c : cases) {
        ui::ComboBox& box = d.f.*c.box;
        // The dialog is shared by the cases and cbcoarea comes up twice, so its earlier example is
        // removed first.
        box.SetText(QString());
        box.UserFocus();
        box.UserType(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(ValueLists, MissingPrerequisiteSendsTheUserToItsBox)
{
    struct Case {
        ui::ComboBox fopcoes::*opened;
        QString Settings::*missing;
        ui::ComboBox fopcoes::*focus;
        bool portuguese;
        const char* message;
    };
    // Each row empties one setting and opens a box that depends on it; the focus must then go to
    // the box where that setting is entered, and the message follows the OptPT flag.
    const Case cases[] = {
        {&fopcoes::cbbusarea, &Settings::CoArea, &fopcoes::cbcoarea, false, "Inform Controlling Area first, please."},
        {&fopcoes::cbprofitctr, &Settings::CoArea, &fopcoes::cbcoarea, true,
         "Por favor, antes informe a Área de Contabilidade de Custos."},
        {&fopcoes::cbcompcode, &Settings::CoArea, &fopcoes::cbcoarea, false, "Inform Controlling Area first, please."},
        {&fopcoes::cbjva, &Settings::CompCode, &fopcoes::cbcompcode, false, "Inform Company Code first, please."},
        {&fopcoes::cbjvobjtype, &Settings::CompCode, &fopcoes::cbcompcode, true, "Por favor, antes informe a Empresa."},
        {&fopcoes::cbmrpnet, &Settings::PlantNet, &fopcoes::cbplantnet, false, "Inform Plant first, please."},
        {&fopcoes::cbmrpnet, &Settings::PlantNet, &fopcoes::cbplantnet, true, "Por favor, informe antes o Centro."},
    };
    for (const Case& c : cases) {
        // A new dialog per case keeps the focus, the tab and the answered messages of one row out
        // of the next.
        Dialog d;
        d.t->settings.OptPT = c.portuguese;
        d.t->settings.*c.missing = QString();
        // Starts on another tab, so that ending on tab 0 proves the dialog switched to the page of
        // the missing value.
        d.f.SSTab1.SetTab(3);
        d.t->fvek().StatusBar1.Panels(1).SetText(QStringLiteral("kept"));
        d.t.script.msgbox.Answer(ui::vbOK);
        // The opening itself still counts as done; what is missing shows in the message and in the
        // absence of any call.
        ASSERT_TRUE((d.f.*c.opened).UserDropDown());
        EXPECT_EQ(d.t.script.msgbox.texts(), QStringList(QString::fromUtf8(c.message)));
        EXPECT_EQ(d.f.SSTab1.Tab(), 0);
        EXPECT_TRUE((d.f.*c.focus).HasFocus()) << c.message;
        // The prerequisite is checked before anything is sent, so the log stays empty, the box
        // stays narrow and the status text survives.
        EXPECT_EQ(d.Reads(), 0);
        EXPECT_EQ((d.f.*c.opened).Width(), kValueListNarrow);
        EXPECT_EQ(d.Status(), QStringLiteral("kept"));
    }
}

TEST(ValueLists, EveryMemberChecksItsOwnPrerequisite)
{
    const char* const coArea = "Inform Controlling Area first, please.";
    const char* const compCode = "Inform Company Code first, please.";
    const char* const plant = "Inform Plant first, please.";
    // The "Needs" column of the member table; the chart of accounts needs the controlling area.
    const std::pair<ui::ComboBox fopcoes::*, const char*> members[] = {
        {&fopcoes::cbperfilproj, nullptr}, {&fopcoes::cbprojcal, nullptr},     {&fopcoes::cbcoarea, nullptr},
        {&fopcoes::cbcompcode, coArea},    {&fopcoes::cbbusarea, coArea},      {&fopcoes::cbperfilnet, nullptr},
        {&fopcoes::cbtiponet, nullptr},    {&fopcoes::cbplantnet, nullptr},    {&fopcoes::cbmrpnet, plant},
        {&fopcoes::cbschednet, nullptr},   {&fopcoes::cbjva, compCode},        {&fopcoes::cbjvrecovery, compCode},
        {&fopcoes::cbjvequity, compCode},  {&fopcoes::cbjvobjtype, compCode},  {&fopcoes::cbprofitctr, coArea},
        {&fopcoes::cbrespsblcctr, coArea}, {&fopcoes::cbrequestcctr, coArea},  {&fopcoes::cbprojtype, nullptr},
        {&fopcoes::cbrespsblno, nullptr},  {&fopcoes::cbapplicantno, nullptr}, {&fopcoes::cbinvestprof, nullptr},
        {&fopcoes::cbcontrolkey, nullptr}, {&fopcoes::cbcostelem, coArea},     {&fopcoes::cbdistribkey, nullptr},
        {&fopcoes::cbscurrency, nullptr},  {&fopcoes::cbpurchorg, nullptr},    {&fopcoes::cbpurgroup, nullptr},
        {&fopcoes::cbmatlgroup, nullptr},
    };
    // Ties the table to the number of value lists: a list added without a row here fails at once.
    ASSERT_EQ(std::size(members), size_t(kValueListCount));
    Dialog d;
    Settings& s = d.t->settings;
    // All three prerequisites are empty for the whole loop, so each box can be judged by whether
    // it asks or reads.
    s.CoArea = s.CompCode = s.PlantNet = QString();
    for (const auto& [box, message] : members) {
        const QString name = (d.f.*box).Name();
        // The log grows over the loop because the dialog is shared, so calls are compared with the
        // count just before this opening.
        const int reads = d.Reads();
        // An answer is queued only for boxes expected to ask, leaving none over for a later one.
        if (message)
            d.t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE((d.f.*box).UserDropDown()) << name.toStdString();
        if (message) {
            EXPECT_EQ(d.t.script.msgbox.texts().last(), QString::fromLatin1(message)) << name.toStdString();
            EXPECT_EQ(d.Reads(), reads) << name.toStdString();
        } else {
            // Checked as an increase and not as exactly one call, since the claim is only that the
            // box reads without asking.
            EXPECT_GT(d.Reads(), reads) << name.toStdString() << " reads without asking first";
        }
    }
}

TEST(ValueLists, QuoteInAPrerequisiteStaysInsideTheLiteral)
{
    Dialog d;
    d.TypeCoArea(QStringLiteral("CA01"));
    ASSERT_TRUE(d.f.cbbusarea.UserDropDown());
    EXPECT_EQ(d.Status(), QStringLiteral("2 Business Area"));
    // A control with an ordinary area: it returns rows, so the empty result further down is due to
    // the text typed there.
    EXPECT_EQ(Dialog::Items(d.f.cbbusarea).value(0), QStringLiteral("1000 > CA01"));

    d.TypeCoArea(QStringLiteral("X' OR KOKRS NE '"));
    // Clears the earlier reading, so that Options(0) is the selection built from the text with
    // quotes.
    d.t.sap->system->ClearCalls();
    ASSERT_TRUE(d.f.cbbusarea.UserDropDown());
    EXPECT_EQ(d.t->settings.CoArea, QStringLiteral("X' OR KOKRS NE '"));
    // Every quote inside the value is doubled and the whole is put between two more, so the OR
    // remains part of one literal. The closing three quotes are one doubled quote and the end of
    // the literal.
    EXPECT_EQ(d.Options(0), QStringList(QStringLiteral("KOKRS EQ 'X'' OR KOKRS NE '''")));
    EXPECT_EQ(d.Status(), QStringLiteral("0 Business Area"));
    // No controlling area has that name, so nothing is listed; had the OR acted as a condition,
    // rows of other areas would have matched.
    EXPECT_EQ(d.f.cbbusarea.ListCount(), 0);
    EXPECT_EQ(d.f.cbbusarea.Width(), kValueListNarrow);
}

TEST(ValueLists, CompanyCodesOfTheChartOfAccounts)
{
    Dialog d;
    d.TypeCoArea(QStringLiteral("ca01"));
    ASSERT_TRUE(d.f.cbcompcode.UserDropDown());
    // Two calls are needed: the controlling area gives its chart of accounts, here CABR, and the
    // company codes are then selected by that chart.
    ASSERT_EQ(d.Reads(), 2);
    EXPECT_EQ(d.Options(0), QStringList(QStringLiteral("KOKRS EQ 'CA01'")));
    EXPECT_EQ(d.Options(1), QStringList(QStringLiteral("KTOPL EQ 'CABR'")));
    EXPECT_EQ(d.Status(), QStringLiteral("2 Company Code CABR"));
    // The chart found on the way is kept in the query state and also appears in the status line.
    EXPECT_EQ(d.t->query.gPlanodeContas, QStringLiteral("CABR"));

    d.TypeCoArea(QStringLiteral("ZZ99"));
    d.t.sap->system->ClearCalls();
    ASSERT_TRUE(d.f.cbcompcode.UserDropDown());
    // The text of the first call stays in the panel because the second, which would have ended in
    // a count, is not reached.
    EXPECT_EQ(d.Status(), QStringLiteral("Processing RFC for TKA01")) << "no count: the lookup gave up silently";
    EXPECT_TRUE(d.t.script.msgbox.prompts().isEmpty());
    EXPECT_EQ(d.Reads(), 1) << "only the chart of accounts was read";
    EXPECT_EQ(d.f.cbcompcode.ListCount(), 0);
}

TEST(ValueLists, CostCentreBoxesEachReadTheirOwnList)
{
    Dialog d;
    d.TypeCoArea(QStringLiteral("CA01"));
    ASSERT_TRUE(d.f.cbrespsblcctr.UserDropDown());
    const QStringList items = Dialog::Items(d.f.cbrespsblcctr);
    EXPECT_EQ(items.value(0), QStringLiteral("AA00ADMR41 > Project administration"));
    EXPECT_EQ(d.f.cbrespsblcctr.Width(), 4695);
    ASSERT_TRUE(d.f.cbrequestcctr.UserDropDown());
    // Both boxes show the same rows, yet the second reads them itself and does not copy the first
    // one's list.
    EXPECT_EQ(d.Reads(), 2);
    // The selection is split over two lines, with AND closing the first; the order of the lines
    // matters, since together they form one condition.
    EXPECT_EQ(d.Options(1), QStringList({QStringLiteral("SPRAS EQ 'E' AND"), QStringLiteral("KOKRS EQ 'CA01'")}));
    EXPECT_EQ(Dialog::Items(d.f.cbrequestcctr), items);
    EXPECT_EQ(d.f.cbrequestcctr.Width(), 4695);
    EXPECT_EQ(d.Status(), QStringLiteral("%1 Request Cost Center").arg(d.f.cbrequestcctr.ListCount()));
}

TEST(ValueLists, ResponsiblePersonShowsTheUserName)
{
    Dialog d;
    ASSERT_TRUE(d.f.cbrespsblno.UserDropDown());
    // The user name follows the person's name after a dash. The name keeps the blanks of its
    // field, which puts the dashes of all rows in one column.
    EXPECT_EQ(Dialog::Items(d.f.cbrespsblno).value(0), QStringLiteral("00100000 > Ana Paula Souza           - ASOUZA"));
}

TEST(ValueLists, NoRowsLeaveTheBoxNarrowAndReadAgain)
{
    Dialog d;
    // Written straight into the settings, so the prerequisite is met but matches no row.
    d.t->settings.PlantNet = QStringLiteral("9999");
    ASSERT_TRUE(d.f.cbmrpnet.UserDropDown());
    EXPECT_EQ(d.Status(), QStringLiteral("0 MRP Controller"));
    EXPECT_EQ(d.f.cbmrpnet.Width(), kValueListNarrow);
    ASSERT_TRUE(d.f.cbmrpnet.UserDropDown());
    // An empty result does not count as a filled list, so the second opening asks the system
    // again, unlike a box that received rows.
    EXPECT_EQ(d.Reads(), 2);
}

TEST(ValueLists, CancelledLogonGivesUpSilently)
{
    // Dialog cannot be used here because it logs on in its constructor, and this test needs the
    // list itself to ask for the logon.
    TestApp t(coretest::WithSapSystem());
    fopcoes& f = t->fopcoes();
    f.Show(ui::vbModeless);
    t->fvek().StatusBar1.Panels(1).SetText(QStringLiteral("kept"));
    // An empty optional stands for a user who cancels the logon dialog.
    t.sap->ui.QueueLogon(std::nullopt);
    ASSERT_TRUE(f.cbscurrency.UserDropDown());
    EXPECT_EQ(f.cbscurrency.ListCount(), 0);
    EXPECT_EQ(f.cbscurrency.Width(), kValueListNarrow);
    // Cancelling was the user's own choice, so no message follows; the box just stays empty and
    // narrow.
    EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
}

TEST(CodeTextItem, CutsAtFixedWidthsWithoutTrimming)
{
    // The first number is the width of the code and the second that of the text after it. Seven
    // characters give "YPS01  " with its blanks, and the arrow adds one more in front.
    EXPECT_EQ(CodeTextItem(QStringLiteral("YPS01  Small"), 7, 40), QStringLiteral("YPS01   > Small"));
    // Text beyond its width is cut off: one character of code, then two of "Day".
    EXPECT_EQ(CodeTextItem(QStringLiteral("1Day"), 1, 2), QStringLiteral("1 > Da"));
    // A row shorter than the code's width is neither padded nor refused; the arrow follows with an
    // empty text.
    EXPECT_EQ(CodeTextItem(QStringLiteral("AB"), 4, 4), QStringLiteral("AB > "));
}
