// SPDX-License-Identifier: MIT
// The two relation-word dialogs: upper-casing, "?" examples, focus, OK and closing without OK.

#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/testing/app_fixture.h"

#include <gtest/gtest.h>

using coretest::TestApp;

// Drives the two word dialogs as a user would, by typing, focusing, clicking OK and closing, and
// compares the boxes and the stored settings. A dialog fills its boxes from the settings when it
// is opened, changes the text during typing and writes back only on OK. Settings must therefore be
// set before the dialog is first asked for. The dialogs differ on empty words: fcustom stores
// them, frelationps puts the standard word in their place.
TEST(RelationWords, TypingRules)
{
    // Relation words are put in upper case, while the yes and no words in boxes 4 and 5 of fcustom
    // keep the case typed. A "?" gives the example only when it is the whole input, so "?a"
    // becomes just "?A". The boxes of frelationps are numbered from 7.
    const struct {
        bool ps; // frelationps instead of fcustom
        int box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {false, 0, "ti", "TI"},  {false, 2, "?", "FF"},  {false, 3, "?", "SF"},   {false, 4, "?", "Yes"},
        {false, 5, "?", "No"},   {false, 4, "sim", "sim"}, {false, 1, "?a", "?A"}, {false, 4, "?x", "?x"},
        {true, 7, "?", "FS"},    {true, 10, "?", "SF"},  {true, 8, "ii", "II"},   {true, 9, "", ""},
    };
    for (const auto& c : cases) {
        TestApp t;
        ui::TextBox& box = c.ps ? t->frelationps().TextProj(c.box) : t->fcustom().TextCustom(c.box);
        box.UserType(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
    }
}

TEST(RelationWords, FocusSelectsEveryBox)
{
    TestApp t;
    t->settings.tipoFS = QStringLiteral("TI");
    t->settings.flagNo = QStringLiteral("Nao");
    fcustom& f = t->fcustom();
    // Focus on one box selects the text in the others too: two characters of "TI" in box 0 and
    // three of "Nao" in box 5.
    f.TextCustom(2).UserFocus();
    EXPECT_EQ(f.TextCustom(0).SelLength(), 2);
    EXPECT_EQ(f.TextCustom(5).SelLength(), 3);
}

TEST(RelationWords, OkStoresTheWordsAndClosingWithoutOkKeepsThem)
{
    TestApp t;
    Settings& s = t->settings;
    // Words other than the standard ones, so a word that was kept can be told from one that was
    // filled in.
    s.tipoSS = QStringLiteral("II");
    s.pstipoFF = QStringLiteral("EE");
    fcustom& c = t->fcustom();
    EXPECT_EQ(c.Label1.Caption(), QStringLiteral("Language-dependent used in MSProject"));
    EXPECT_EQ(c.TextCustom(1).Text(), QStringLiteral("II"));
    c.TextCustom(1).UserType(QString());
    c.TextCustom(4).UserType(QStringLiteral("Sim"));
    c.cok.UserClick();
    EXPECT_FALSE(c.Loaded());
    EXPECT_EQ(s.tipoSS, QString()) << "fcustom accepts empty words";
    EXPECT_EQ(s.flagYes, QStringLiteral("Sim"));

    frelationps& r = t->frelationps();
    EXPECT_EQ(r.TextProj(8).ToolTipText(), QStringLiteral("RelationType configured in PS module"));
    r.TextProj(9).UserType(QStringLiteral("xx"));
    // Closing discards the "xx" just typed, and the setting keeps "EE". The same dialog object is
    // used again below.
    r.UserClose();
    EXPECT_EQ(s.pstipoFF, QStringLiteral("EE"));
    // An empty box is stored as its standard word, "FF", not as an empty text and not as the
    // former "EE".
    r.TextProj(9).UserType(QString());
    r.TextProj(7).UserType(QStringLiteral("ae"));
    r.cok.UserClick();
    EXPECT_EQ(s.pstipoFF, QStringLiteral("FF")) << "frelationps never stores an empty word";
    EXPECT_EQ(s.pstipoFS, QStringLiteral("AE"));
    EXPECT_EQ(s.pstipoSS, QStringLiteral("SS"));
}
