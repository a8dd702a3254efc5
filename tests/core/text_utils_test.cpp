// SPDX-License-Identifier: MIT
#include "core/relation_split.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "tests/fixtures/qt_printers.h"

#include <gtest/gtest.h>

namespace
{

// Splits relation items such as "12FS+2d" into type, lag and unit under different language
// settings, and checks two small text helpers. Words makes the base settings with the given
// language switches and the English codes as output; the tests copy or alter them to separate the
// words read from an item from the codes written in their place. RelationSplitter takes such
// settings and fills a RelationParts, which the test loads with an old unit beforehand.
Settings Words(bool en, bool pt, bool ct)
{
    Settings s;
    s.OptEN = en;
    s.OptPT = pt;
    s.OptCT = ct;
    s.pstipoFS = QStringLiteral("FS");
    s.pstipoSS = QStringLiteral("SS");
    s.pstipoFF = QStringLiteral("FF");
    s.pstipoSF = QStringLiteral("SF");
    return s;
}

} // namespace

TEST(SplitRelation, ItemsInEachLanguage)
{
    Settings en = Words(true, false, false);
    Settings enNF = en;
    enNF.pstipoFS = QStringLiteral("NF");
    Settings pt = Words(false, true, false);
    pt.pstipoFS = QStringLiteral("NF");
    pt.pstipoSS = QStringLiteral("AA");
    // With OptCT the words to recognise come from tipoFS and its siblings, and the result is the
    // pstipo code: "7AB+1d" gives "FS".
    Settings ct = Words(false, false, true);
    ct.tipoFS = QStringLiteral("AB");
    ct.tipoSS = QStringLiteral("AA");
    Settings ctEmpty = Words(false, false, true);
    ctEmpty.tipoSS = QStringLiteral("AA");
    // The finish-start word is a single "D", a letter that also occurs in "days". "3D+2 days" must
    // still yield the type "FS" and the unit "DAY".
    Settings ctD = Words(false, false, true);
    ctD.tipoFS = QStringLiteral("D");
    // A translation feeds the next: a finish-start sent as start-start is looked up again.
    Settings chain = en;
    chain.pstipoFS = QStringLiteral("SS");
    chain.pstipoSS = QStringLiteral("XX");

    // The lag runs from the sign up to the first unit letter, so "+2 days" leaves "+2 " with its
    // blank, and "+2 hd" ends at the h. Weeks, months and minutes contain no known unit letter, so
    // "+2w" stays whole and the unit is empty. A word foreign to the chosen language counts as
    // finish-start: "12SS" in Portuguese gives "NF".
    const struct {
        const Settings* s;
        const char* item;
        const char *type, *lag, *unit;
    } cases[] = {
        {&en, "12FS+2d", "FS", "+2", "DAY"},
        {&en, "12SS", "SS", "", ""},
        {&en, "12", "FS", "", ""},
        {&en, "12FF-1h", "FF", "-1", "H"},
        {&en, "12SF+50%", "SF", "+50", "%"},
        {&en, "12FS+2w", "FS", "+2w", ""},
        {&en, "12FS+2 days", "FS", "+2 ", "DAY"},
        {&en, "3SS-1.5d", "SS", "-1.5", "DAY"},
        {&enNF, "12", "NF", "", ""},
        {&enNF, "12FS", "NF", "", ""},
        {&pt, "12TI+3d", "NF", "+3", "DAY"},
        {&pt, "12II", "AA", "", ""},
        {&pt, "12SS", "NF", "", ""},
        {&ct, "12AA", "SS", "", ""},
        {&ct, "7AB+1d", "FS", "+1", "DAY"},
        {&ctEmpty, "12AA", "12AA", "", ""},
        {&ctD, "3D+2 days", "FS", "+2 ", "DAY"},
        {&chain, "1FS", "XX", "", ""},
        {&en, "12+2 days", "FS", "+2 ", "DAY"},
        {&en, "+2d", "FS", "+2", "DAY"},
        {&en, "", "FS", "", ""},
        {&en, "3SS-", "SS", "-", ""},
        // The finish-start word is found in the lag too, past the type's end.
        {&en, "12SS+1 FS", "FS", "+1 FS", ""},
        {&en, "12FF-0.5 hrs", "FF", "-0.5 ", "H"},
        {&en, "3FS+2 hd", "FS", "+2 ", "H"},
        {&en, "4SF-1 wk", "SF", "-1 wk", ""},
        {&en, "4FS+1 mon", "FS", "+1 mon", ""},
        {&en, "4FS+30 mins", "FS", "+30 mins", ""},
        {&en, "5SS+1,5 days", "SS", "+1,5 ", "DAY"},
        {&en, "6FF-25%", "FF", "-25", "%"},
        {&pt, "12II+2 days", "AA", "+2 ", "DAY"},
        // The unit letter is looked for in the lag in capitals, where a letter may become two.
        {&en, "7FS+1\u00dfd", "FS", "+1\u00dfd", "DAY"},
        {&en, "7FS+1\u00e9d", "FS", "+1\u00e9", "DAY"},
    };
    for (const auto& c : cases) {
        RelationParts r;
        // Cases that expect an empty unit, such as "12SS", pass only if Split clears this value.
        r.gRelLagUnit = QStringLiteral("DAY"); // left over from an earlier item
        RelationSplitter(*c.s).Split(r, QString::fromUtf8(c.item));
        EXPECT_EQ(r.gRelType, QString::fromUtf8(c.type)) << c.item;
        // For the sharp s, "+1ßd" in capitals is "+1SSD", where D has four characters before it;
        // the first four characters of the original are all of it, so the d stays in the lag. With
        // é the length is unchanged and the cut falls before the d.
        EXPECT_EQ(r.gRelLag, QString::fromUtf8(c.lag)) << c.item;
        EXPECT_EQ(r.gRelLagUnit, QString::fromUtf8(c.unit)) << c.item;
    }
}

TEST(TextUtils, ReplaceText)
{
    EXPECT_EQ(ReplaceText(QStringLiteral("a;b;c"), QStringLiteral(";"), QStringLiteral("-")), QStringLiteral("a-b-c"));
    // The replacement contains the text searched for, so inserted text must not be searched again.
    EXPECT_EQ(ReplaceText(QStringLiteral("a;b;c"), QStringLiteral(";"), QStringLiteral(";;")),
              QStringLiteral("a;;b;;c"));
    EXPECT_EQ(ReplaceText(QStringLiteral("2\" pipe"), QStringLiteral("\""), QStringLiteral(" in")),
              QStringLiteral("2 in pipe"));
    // An empty search text matches nothing and the input comes back unchanged.
    EXPECT_EQ(ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(TextUtils, FormatElapsed)
{
    const auto us = rt::LocaleProfile::EnglishUS();
    // Larger units appear only when needed, and minutes are kept under an hour even at zero.
    // 3725.5 is 3600 + 2 * 60 + 5.5, and 90000 stays at 25 hours because there is no unit for
    // days. A negative time gives an empty text.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0.00 s"},
        {5.123, "5.12 s"},
        {65, "1 min 5.00 s"},
        {3600, "1 h 0 min 0.00 s"},
        {3725.5, "1 h 2 min 5.50 s"},
        {90000, "25 h 0 min 0.00 s"},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatElapsed(c.seconds, us), QString::fromUtf8(c.text)) << c.seconds;
    EXPECT_EQ(FormatElapsed(65, rt::LocaleProfile::PortugueseBrazil()), QStringLiteral("1 min 5,00 s"));
}
