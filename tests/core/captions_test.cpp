// SPDX-License-Identifier: MIT
// Captions in English, Portuguese and with custom words; the greeting and the welcome line; the nesting
// of SetCaptions at start-up.

#include "core/caption_table.h"
#include "core/captions.h"
#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"

#include <gtest/gtest.h>

using coretest::TestApp;
using coretest::TestAppOptions;

namespace
{

// Compares what the forms show with the caption table, and checks the greeting, the welcome line
// and the loading order at start-up. Each CaptionEntry names a target; FormOf finds its form,
// taking fopcoes for any name but fvek, Shown reads the text back through the control model, and
// TargetKey gives the target a readable name. ShownCaptions joins these into sorted lines for one
// language, which are held against a golden file. SetCaptions works from the language flags in the
// settings, so the tests set those before calling it.
ui::Form& FormOf(App& app, const CaptionEntry& e)
{
    if (QLatin1String(e.form) == QLatin1String("fvek"))
        return app.fvek();
    return app.fopcoes();
}

// What the entry's target shows now, read back through the control model.
QString Shown(App& app, const CaptionEntry& e)
{
    ui::Form& form = FormOf(app, e);
    const QString name = QString::fromLatin1(e.control);
    // An entry without a control name stands for the caption of the form itself.
    if (name.isEmpty())
        return form.Caption();
    // For the toolbar, the status bar and tab captions the index counts buttons, panels or tabs
    // inside one control, so the control is looked up with -1. Elsewhere it is part of finding the
    // control.
    ui::Control* c = form.FindControl(name, name == QLatin1String("Toolbar1") || name == QLatin1String("StatusBar1") ||
                                                   e.property == CaptionProperty::TabCaption
                                               ? -1
                                               : e.index);
    // A marker text instead of a crash: the comparison then fails and names the control that was
    // not found.
    if (!c)
        return QStringLiteral("<missing %1(%2)>").arg(name).arg(e.index);
    // For a toolbar, EntryText means an item in the drop-down menu of a button; other properties
    // read the button's tooltip.
    if (auto* bar = dynamic_cast<ui::Toolbar*>(c))
        return e.property == CaptionProperty::EntryText ? bar->Buttons(e.index).ButtonMenus(e.entry).Text()
                                                        : bar->Buttons(e.index).ToolTipText();
    if (auto* status = dynamic_cast<ui::StatusBar*>(c))
        return status->Panels(e.index).ToolTipText();
    if (auto* tabs = dynamic_cast<ui::TabStrip*>(c))
        return tabs->TabCaption(e.index);
    if (auto* menu = dynamic_cast<ui::Menu*>(c))
        return menu->Caption();
    if (auto* frame = dynamic_cast<ui::Frame*>(c))
        return frame->Caption();
    if (auto* label = dynamic_cast<ui::Label*>(c))
        return label->Caption();
    if (auto* button = dynamic_cast<ui::CommandButton*>(c))
        return button->Caption();
    // Reached for a control type with no branch above; a new type in the table needs one here.
    return QStringLiteral("<unreadable %1>").arg(name);
}

// For example form "fvek", control "Toolbar1", index 3 and entry 2 with the entry text give
// "fvek.Toolbar1(3)[2] entry text". An empty control, a negative index or an entry of 0 is left
// out.
QString TargetKey(const CaptionEntry& e)
{
    // Indexed by the number of the CaptionProperty value, so the order must follow that enum.
    static const char* const kProperty[] = {"caption", "tooltip", "entry text", "tab caption"};
    QString key = QString::fromLatin1(e.form);
    if (*e.control)
        key += QLatin1Char('.') + QString::fromLatin1(e.control);
    if (e.index >= 0)
        key += QStringLiteral("(%1)").arg(e.index);
    if (e.entry > 0)
        key += QStringLiteral("[%1]").arg(e.entry);
    return key + QLatin1Char(' ') + QString::fromLatin1(kProperty[int(e.property)]);
}

// Every target of the caption table with what it shows after SetCaptions in one language, sorted.
QStringList ShownCaptions(bool en, bool pt, bool ct)
{
    TestApp t;
    // Loaded before the flags are set, because loading the dialog can change them.
    ui::Load(t->fopcoes());
    t->settings.OptEN = en;
    t->settings.OptPT = pt;
    t->settings.OptCT = ct;
    SetCaptions(t.app);
    QStringList lines;
    for (const CaptionEntry& e : CaptionTable())
        lines << TargetKey(e) + QStringLiteral(" = \"") + Shown(t.app, e) + QLatin1Char('"');
    // Sorting makes the lines independent of the order of the table.
    lines.sort();
    return lines;
}

} // namespace

// The expected texts are transcribed into the golden file, apart from the program's own table.
TEST(Captions, EveryTargetShowsTheTextsOfTheVocabulary)
{
    // Kept for two comparisons: as the first section of the golden text and against the run with
    // custom words.
    const QStringList english = ShownCaptions(true, false, false);
    const QStringList shown = QStringList{QStringLiteral("[English]")} + english +
                              QStringList{QStringLiteral("[Portuguese]")} + ShownCaptions(false, true, false);
    EXPECT_TRUE(testsupport::MatchesGolden((shown.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                                           QStringLiteral("core/golden/captions.txt")));
    EXPECT_EQ(ShownCaptions(false, false, true), english) << "custom words show the English texts";
}

TEST(Captions, EveryTargetShowsItsTextInEachLanguage)
{
    // Pins the size of the table, so an entry added or lost has to be acknowledged here.
    ASSERT_EQ(CaptionTable().size(), 154u);
    const struct {
        const char* name;
        bool en, pt, ct;
        bool portuguese;
    } languages[] = {{"English", true, false, false, false},
                     {"Portuguese", false, true, false, true},
                     {"Custom", false, false, true, false},
                     {"English and Portuguese", true, true, false, true}};
    for (const auto& lang : languages) {
        TestApp t;
        t->settings.OptEN = lang.en;
        t->settings.OptPT = lang.pt;
        t->settings.OptCT = lang.ct;
        // The options dialog is loaded first, as at start-up; its language button decides the flags.
        ui::Load(t->fopcoes());
        // Set a second time, since loading the dialog may have changed what was set above.
        t->settings.OptEN = lang.en;
        t->settings.OptPT = lang.pt;
        t->settings.OptCT = lang.ct;
        SetCaptions(t.app);
        for (const CaptionEntry& e : CaptionTable())
            EXPECT_EQ(Shown(t.app, e), QString::fromUtf8(lang.portuguese ? e.portuguese : e.english))
                << lang.name << ": " << e.form << "." << e.control << "(" << e.index << ")";
        // The hint is checked apart from the table loop, as it also appears on fcustom and
        // frelationps, two forms FormOf does not reach.
        const QString hint = lang.portuguese ? QStringLiteral("Digite ? para exemplo de valor")
                                             : QStringLiteral("Type ? for example value");
        EXPECT_EQ(t->fopcoes().Frame16.ToolTipText(), hint) << lang.name;
        EXPECT_EQ(t->fcustom().Frame3.ToolTipText(), hint) << lang.name;
        EXPECT_EQ(t->frelationps().Frame2.ToolTipText(), hint) << lang.name;
    }
}

TEST(Captions, WithoutALanguageOnlyTheEnglishHintIsWritten)
{
    TestApp t;
    // The main form is loaded in Portuguese and the flag then taken away, which leaves no language
    // chosen.
    t->settings.OptPT = true;
    ui::Load(t->fvek());
    t->settings.OptPT = false;
    // Differs from the table's text, "Opções...", so that any rewriting by SetCaptions would show.
    t->fvek().mopcoes.SetCaption(QStringLiteral("Opções"));
    SetCaptions(t.app);
    EXPECT_EQ(t->fvek().mopcoes.Caption(), QStringLiteral("Opções"));
    EXPECT_EQ(t->fopcoes().caplicar.Caption(), QStringLiteral("Aplicar"));
    EXPECT_EQ(t->fopcoes().Frame1.ToolTipText(), QStringLiteral("Type ? for example value"));
    // Without a language the greeting is empty, and ShowWelcome leaves the status line empty too.
    EXPECT_EQ(Greeting(t.app), QString());
    ShowWelcome(t.app);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QString());
}

TEST(Captions, StartUpLoadsTheOptionsDialogAndTheRelationDialogsOnceEach)
{
    TestApp t;
    t->settings.OptPT = true;
    t->settings.SGlobal = AppVersionText();
    int options = 0, custom = 0, relation = 0;
    fopcoes& f = t->fopcoes();
    // Each handler counts and then calls the form's own Form_Load, so start-up runs as usual while
    // being counted.
    f.Load = [&] { ++options; f.Form_Load(); };
    fcustom& c = t->fcustom();
    c.Load = [&] { ++custom; c.Form_Load(); };
    frelationps& r = t->frelationps();
    r.Load = [&] { ++relation; r.Form_Load(); };
    Main(t.app);
    // A count of 1 shows that SetCaptions, run while a form is loading, does not load the form a
    // second time.
    EXPECT_EQ(options, 1);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(relation, 1);
    EXPECT_EQ(t->fvek().mopcoes.Caption(), QStringLiteral("Opções..."));
    EXPECT_EQ(f.Frame1.ToolTipText(), QStringLiteral("Digite ? para exemplo de valor"));
    EXPECT_TRUE(f.Option7.Value());
}

TEST(Captions, GreetingByTimeOfDay)
{
    // The times sit on both sides of each change: 12:00 is still morning and 12:01 is afternoon,
    // 17:59 is afternoon and 18:00 is evening. The texts end in a blank because the user's name
    // follows.
    const struct {
        int h, m;
        const char* en;
        const char* pt;
    } cases[] = {{0, 0, "Good morning ", "Bom dia "},       {12, 0, "Good morning ", "Bom dia "},
                 {12, 1, "Good afternoon ", "Boa tarde "}, {17, 59, "Good afternoon ", "Boa tarde "},
                 {18, 0, "Good evening ", "Boa noite "},   {23, 59, "Good evening ", "Boa noite "}};
    for (const auto& c : cases) {
        TestApp t({.now = QDateTime(QDate(2026, 1, 5), QTime(c.h, c.m))});
        // Custom words greet in English.
        t->settings.OptCT = true;
        EXPECT_EQ(Greeting(t.app), QString::fromLatin1(c.en)) << c.h << ":" << c.m;
        t->settings.OptPT = true; // both set: Portuguese wins
        EXPECT_EQ(Greeting(t.app), QString::fromLatin1(c.pt)) << c.h << ":" << c.m;
    }
}

TEST(Captions, LanguageChosenLaterKeepsTheWelcomeLine)
{
    TestApp t;
    t.fakes.user->name = QStringLiteral("Ana Silva");
    t->settings.SGlobal = AppVersionText();
    Main(t.app);
    // Expects a morning greeting, so the fixture's default time must not lie after 12:00.
    const QString welcome = QStringLiteral("Good morning Ana Silva. Welcome to Vek!");
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), welcome);
    // Choosing Portuguese changes the menu and the tooltips at once, but the welcome line already
    // shown stays in English.
    t->fopcoes().Option7.UserClick();
    EXPECT_EQ(t->fvek().msobrevek.Caption(), QStringLiteral("Sobre Vek"));
    EXPECT_EQ(t->fvek().Toolbar1.Buttons(21).ToolTipText(), QStringLiteral("Encerrar"));
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), welcome);
}
