// SPDX-License-Identifier: MIT
// The options dialog: its controls by name, the load handler, the language buttons, Apply, OK, Cancel
// and the close button.

#include "core/testing/app_fixture.h"
#include "tests/options/options_fixture.h"
#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/fvek.h"
#include "options/fopcoes.h"

#include <QSet>
#include <gtest/gtest.h>

using coretest::TestApp;
using optionstest::Loaded;

// Drives the options dialog with simulated clicks and typing and compares its controls with the
// settings of a fresh App. Settings have to be written before Loaded runs, because loading copies
// them into the controls; Apply and OK copy the controls back, while a language button writes its
// flag straight away. Names, counts and bounds can be read before any loading, so the first test
// takes its reference from the App and not from Loaded.
TEST(OptionsDeclared, EveryNamedControlExistsWithoutLoading)
{
    TestApp t;
    fopcoes& f = t->fopcoes();
    // A set drops duplicates, so the size of 28 also proves that no two value list boxes share a
    // name.
    QSet<QString> names;
    for (ui::ComboBox* box : f.ValueListBoxes())
        names.insert(box->Name());
    EXPECT_EQ(names.size(), 28);
    for (const char* name : {"SSTab1", "SSTab2", "SSTab3", "Frame1", "Frame3", "Frame18", "crelationps", "Option8",
                             "Command0", "caplicar", "ccancelar", "cok"})
        EXPECT_NE(f.FindControl(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(f.Combo1.Count(), 15);
    EXPECT_EQ(f.TextUf.Count(), 30);
    EXPECT_EQ(f.Combo2.Count(), 4);
    EXPECT_EQ(f.TextJv.LBound(), 4);
    EXPECT_EQ(f.Combo3.Count(), 17);
    // Nothing above may load the dialog as a side effect, whereas indexing Combo1 after an unload
    // does load it.
    EXPECT_FALSE(f.Loaded());
}

// Loading looks at the flags in the order English, Portuguese, CT, keeps the first one set and
// clears the rest: with all three true, Option6 is chosen and OptPT and OptCT come back false.
TEST(OptionsDialog, LoadChoosesTheFirstLanguageFlagSet)
{
    const struct {
        bool en, pt, ct;
        int selected; // 6, 7, 8, or 0 for none
    } cases[] = {{true, true, false, 6}, {false, true, true, 7}, {false, false, true, 8}, {true, true, true, 6}};
    for (const auto& c : cases) {
        // Loading rewrites the flags, so a shared App would carry one case's result into the next.
        TestApp t;
        t->settings.OptEN = c.en;
        t->settings.OptPT = c.pt;
        t->settings.OptCT = c.ct;
        fopcoes& f = Loaded(t);
        EXPECT_EQ(f.Option6.Value(), c.selected == 6);
        EXPECT_EQ(f.Option7.Value(), c.selected == 7);
        EXPECT_EQ(f.Option8.Value(), c.selected == 8);
        EXPECT_EQ(t->settings.OptEN, c.selected == 6);
        EXPECT_EQ(t->settings.OptPT, c.selected == 7);
        EXPECT_EQ(t->settings.OptCT, c.selected == 8);
        EXPECT_EQ(f.Command0.Enabled(), c.selected == 8);
    }
}

TEST(OptionsDialog, LoadWritesTheVersionAndTheSettings)
{
    TestApp t;
    t->startup.gProjVersion = QStringLiteral("2000");
    t->settings.PerfilProj = QStringLiteral("ZPS0001");
    t->settings.SchedNet = QStringLiteral("1");
    t->settings.MatlGroup = QStringLiteral("001");
    t->settings.JvObjType = QStringLiteral("OT");
    fopcoes& f = Loaded(t);
    // The leading blanks belong to the caption and are compared too.
    EXPECT_EQ(f.Frame3.Caption(), QStringLiteral("      Project 2000"));
    EXPECT_EQ(f.Frame3.ToolTipText(), QStringLiteral("Version of Microsoft Project 2000 used"));
    EXPECT_EQ(f.cbperfilproj.Text(), QStringLiteral("ZPS0001"));
    EXPECT_EQ(f.cbschednet.Text(), QStringLiteral("1"));
    EXPECT_EQ(f.cbmatlgroup.Text(), QStringLiteral("001"));
    EXPECT_EQ(f.cbjvobjtype.Text(), QStringLiteral("OT"));
    EXPECT_EQ(f.cbprojtype.ToolTipText(), QStringLiteral("PROJ_TYPE 01 02... "));
    EXPECT_EQ(f.SSTab1.Tab(), 0);
}

TEST(OptionsDialog, ApplyStoresTheCodesBeforeTheArrow)
{
    const struct {
        // Pointers to members let one loop body reach a different box and setting per row.
        ui::ComboBox fopcoes::*box;
        const char* typed;
        QString Settings::*setting;
        const char* stored;
        const char* shownAfter;
    } cases[] = {
        {&fopcoes::cbperfilproj, "zps0001 > Standard project", &Settings::PerfilProj, "ZPS0001",
         "zps0001 > Standard project"},
        {&fopcoes::cbschednet, "1", &Settings::SchedNet, "1", "1"},
        {&fopcoes::cbjva, "jv1 > Venture", &Settings::Jva, "JV1", "jv1 > Venture"},
        {&fopcoes::cbprofitctr, "pc10 > Profit centre", &Settings::ProfitCtr, "PC10", "PC10"},
        {&fopcoes::cbrequestcctr, "cc2", &Settings::RequestCCtr, "CC2", "CC2"},
        {&fopcoes::cbcontrolkey, "zm01 > Internal", &Settings::ControlKey, "ZM01", "zm01 > Internal"},
        {&fopcoes::cbmatlgroup, "a >b > c", &Settings::MatlGroup, "A >B", "a >b > c"},
    };
    // The code ends at an arrow with a blank on both sides and is stored in upper case. In "a >b >
    // c" the first arrow has no blank after it, so it stays in the code and "A >B" is stored.
    for (const auto& c : cases) {
        TestApp t;
        fopcoes& f = Loaded(t);
        (f.*c.box).SetText(QString::fromLatin1(c.typed));
        f.caplicar.UserClick();
        EXPECT_EQ(t->settings.*c.setting, QString::fromLatin1(c.stored)) << c.typed;
        // Profit centre and requesting cost centre show the stored code after Apply, while the
        // other boxes in the table keep the text as typed.
        EXPECT_EQ((f.*c.box).Text(), QString::fromLatin1(c.shownAfter)) << c.typed;
    }
}

// A valid date keeps the format it was typed in, only upper-cased; 2/31/2026 has the right shape
// but names no day, so it is emptied like "soon".
TEST(OptionsDialog, ApplyEmptiesADateConstantThatIsNoDate)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"2/28/2026", "2/28/2026"}, {"2/31/2026", ""},          {"12/1/26", "12/1/26"},
                 {"soon", ""},                {"", ""},                   {"2004-09-08", "2004-09-08"},
                 {"Sep 8, 2004", "SEP 8, 2004"}, {"September 8, 2004", "SEPTEMBER 8, 2004"}};
    for (const auto& c : cases) {
        TestApp t;
        fopcoes& f = Loaded(t);
        // Emptied first, so that a message found afterwards can only come from this Apply.
        t->fvek().StatusBar1.Panels(1).SetText(QString());
        f.TextUf(11).SetText(QString::fromLatin1(c.typed));
        f.caplicar.UserClick();
        EXPECT_EQ(t->settings.UfDate1, QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(f.TextUf(11).Text(), QString::fromLatin1(c.stored)) << c.typed;
        // The constants are upper-cased as they are typed.
        const bool dropped = QString::fromLatin1(c.typed).toUpper() != QString::fromLatin1(c.stored);
        // "Sep 8, 2004" differs from its stored form only in case and must raise no message; an
        // empty box loses nothing and stays quiet as well.
        EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text().contains(QStringLiteral("is not a date")), dropped)
            << c.typed << ": a cleared date is said, a kept one is not";
    }
}

TEST(OptionsDialog, OkCancelAndTheCloseButton)
{
    TestApp t;
    // Must precede Loaded, which takes the text of Combo1(1) from here.
    t->settings.UserField[1] = QStringLiteral("Text1");
    fopcoes& f = Loaded(t);
    f.Show();
    t->fvek().StatusBar1.Panels(1).SetText(QStringLiteral("12 rows"));
    f.Combo1(1).SetText(QStringLiteral("Text2"));
    f.ccancelar.UserClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.Loaded());
    // The "12 rows" put there before shows that Cancel empties the panel and does not merely leave
    // it alone.
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QString());
    EXPECT_EQ(t->settings.UserField[1], QStringLiteral("Text1")) << "Cancel stores nothing";
    EXPECT_EQ(f.Combo1(1).Text(), QStringLiteral("Text2")) << "and reverts nothing";

    f.Show();
    // OK stores Text2 although it was typed before Cancel, because the hidden dialog stayed loaded
    // with its edits.
    f.cok.UserClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(t->settings.UserField[1], QStringLiteral("Text2"));

    f.Show();
    f.Combo1(1).SetText(QStringLiteral("Text3"));
    f.UserClose();
    EXPECT_FALSE(f.Loaded()) << "the close button destroys the dialog";
    // Text3 was never applied, so it is lost with the unloaded dialog and the value stored by OK
    // comes back.
    EXPECT_EQ(f.Combo1(1).Text(), QStringLiteral("Text2")) << "the next access loads it from the settings";
}

TEST(OptionsDialog, LanguageButtonsStoreTheFlagAtOnce)
{
    TestApp t;
    fopcoes& f = Loaded(t);
    f.Show();
    f.Option8.UserClick();
    EXPECT_TRUE(t->settings.OptCT);
    EXPECT_FALSE(t->settings.OptEN);
    EXPECT_TRUE(f.Command0.Enabled());
    // Option8 leaves the button in English; it is Option7 that switches the captions to
    // Portuguese.
    EXPECT_EQ(f.caplicar.Caption(), QStringLiteral("Apply"));
    f.Option7.UserClick();
    EXPECT_TRUE(f.Command0.Enabled() == false);
    EXPECT_EQ(f.caplicar.Caption(), QStringLiteral("Aplicar"));
    // The main window is relabelled by the same click, without Apply.
    EXPECT_EQ(t->fvek().mprojeto.Caption(), QStringLiteral("Projeto"));
    f.ccancelar.UserClick();
    EXPECT_TRUE(t->settings.OptPT) << "Cancel does not undo the language";
}

TEST(OptionsDialog, RelationWordButtonsShowTheirDialogsModally)
{
    TestApp t;
    fopcoes& f = Loaded(t);
    f.Show();
    // Both handlers are registered before the clicks, since a modal dialog has to be answered
    // while the click that opened it is still running.
    t.script.display.OnModal<fcustom>(QStringLiteral("fcustom"), [](fcustom& d) {
        d.TextCustom(0).UserType(QStringLiteral("ea"));
        d.cok.UserClick();
    });
    t.script.display.OnModal<frelationps>(QStringLiteral("frelationps"), [](frelationps& d) {
        d.TextProj(9).UserType(QString());
        d.cok.UserClick();
    });
    // Command0 is enabled only while Option8 is chosen, so this click has to come first.
    f.Option8.UserClick();
    f.Command0.UserClick();
    f.crelationps.UserClick();
    EXPECT_EQ(t->settings.tipoFS, QStringLiteral("EA"));
    // Confirming an emptied box leaves the word FF in the setting, not an empty string.
    EXPECT_EQ(t->settings.pstipoFF, QStringLiteral("FF"));
}
