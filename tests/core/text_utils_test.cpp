// SPDX-License-Identifier: MIT
#include "core/relation_split.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "tests/fixtures/qt_printers.h"

#include <gtest/gtest.h>

namespace
{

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
    Settings ct = Words(false, false, true);
    ct.tipoFS = QStringLiteral("AB");
    ct.tipoSS = QStringLiteral("AA");
    Settings ctEmpty = Words(false, false, true);
    ctEmpty.tipoSS = QStringLiteral("AA");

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
    };
    for (const auto& c : cases) {
        RelationParts r;
        r.gRelLagUnit = QStringLiteral("DAY"); // left over from an earlier item
        SplitRelation(r, QString::fromLatin1(c.item), *c.s);
        EXPECT_EQ(r.gRelType, QString::fromLatin1(c.type)) << c.item;
        EXPECT_EQ(r.gRelLag, QString::fromLatin1(c.lag)) << c.item;
        EXPECT_EQ(r.gRelLagUnit, QString::fromLatin1(c.unit)) << c.item;
    }
}

TEST(TextUtils, ReplaceText)
{
    EXPECT_EQ(ReplaceText(QStringLiteral("a;b;c"), QStringLiteral(";"), QStringLiteral("-")), QStringLiteral("a-b-c"));
    EXPECT_EQ(ReplaceText(QStringLiteral("a;b;c"), QStringLiteral(";"), QStringLiteral(";;")),
              QStringLiteral("a;;b;;c"));
    EXPECT_EQ(ReplaceText(QStringLiteral("2\" pipe"), QStringLiteral("\""), QStringLiteral(" in")),
              QStringLiteral("2 in pipe"));
    EXPECT_EQ(ReplaceText(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(TextUtils, FormatElapsed)
{
    const auto us = rt::LocaleProfile::EnglishUS();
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
