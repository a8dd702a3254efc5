// SPDX-License-Identifier: MIT
// The import's value conversions, one table of cases per function, and the closing line.

#include "core/app.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "import/conversions.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Settings with the given language switches. The PS words are the same in every case, and the
// custom words are filled in whatever the language, so a test also sees that they stay out of
// English and Portuguese results.
Settings Language(bool en, bool pt, bool ct)
{
    Settings s;
    s.OptEN = en;
    s.OptPT = pt;
    s.OptCT = ct;
    s.pstipoFS = QStringLiteral("NF");
    s.pstipoSS = QStringLiteral("AA");
    s.pstipoFF = QStringLiteral("EE");
    s.pstipoSF = QStringLiteral("AF");
    coretest::TypeCustomWords(s);
    return s;
}

} // namespace

TEST(ImportConversions, ConstraintTypes)
{
    // The finish code wins when both are given: 2 and 3 give 7, the same as finish 3 alone. The
    // start code is compared as a number, so " 1" and "1.0" count as 1; the finish code is
    // compared as text, so " 1" matches nothing and gives 0, as unknown codes do.
    const struct {
        const char* start;
        const char* finish;
        int16_t code;
    } cases[] = {{"", "", 0},   {"1", "", 2},   {"2", "", 4},  {"3", "", 5},  {"", "1", 3},
                 {"", "2", 6},  {"", "3", 7},   {"2", "3", 7}, {"1", "1", 3}, {"4", "", 0},
                 {" 1", "", 2}, {"1.0", "", 2}, {"", " 1", 0}, {"x", "", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ConstraintTypeToMSP(QString::fromLatin1(c.start), QString::fromLatin1(c.finish)), c.code)
            << c.start << "|" << c.finish;
}

TEST(ImportConversions, RelationWordsAndFlagsInEachLanguage)
{
    // The last row has no language switched on: every word and both flags then come out empty.
    const struct {
        Settings s;
        const char* words[4];
        const char* yes;
        const char* no;
    } cases[] = {{Language(true, false, false), {"FS", "SS", "FF", "SF"}, "Yes", "No"},
                 {Language(false, true, false), {"TI", "II", "TT", "IT"}, "Sim", "N\u00e3o"},
                 {Language(false, false, true), {"ea", "aa", "ee", "ae"}, "Ja", "Nein"},
                 {Language(false, false, false), {"", "", "", ""}, "", ""}};
    // In the order of the words in each case, FS, SS, FF, SF, since both are indexed by the same
    // k.
    const QString ps[] = {QStringLiteral("NF"), QStringLiteral("AA"), QStringLiteral("EE"), QStringLiteral("AF")};
    for (const auto& c : cases) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(RelationTypeToMSP(c.s, ps[k]), QString::fromUtf8(c.words[k])) << c.words[0];
        EXPECT_EQ(RelationTypeToMSP(c.s, QStringLiteral("FS")), QString()) << "FS is no PS word here";
        EXPECT_EQ(FlagToYesNo(c.s, QStringLiteral("X")), QString::fromUtf8(c.yes));
        EXPECT_EQ(FlagToYesNo(c.s, QString()), QString::fromUtf8(c.no));
    }
}

TEST(ImportConversions, DatesAndPercent)
{
    EXPECT_EQ(DateOrNA(QStringLiteral("00000000")), QStringLiteral("NA"));
    EXPECT_EQ(DateOrNA(QStringLiteral("00/00/0000")), QStringLiteral("NA"));
    EXPECT_EQ(DateOrNA(QStringLiteral("1/5/2026")), QStringLiteral("1/5/2026"));
    // An empty date stays empty; only the two zero forms become NA.
    EXPECT_EQ(DateOrNA(QString()), QString());
    // The second argument decides whether the date counts at all. Even when it is set, a zero date
    // is still NA.
    EXPECT_EQ(DateOrNAIfSet(QStringLiteral("1/5/2026"), QStringLiteral("X")), QStringLiteral("1/5/2026"));
    EXPECT_EQ(DateOrNAIfSet(QStringLiteral("1/5/2026"), QString()), QStringLiteral("NA"));
    EXPECT_EQ(DateOrNAIfSet(QStringLiteral("00000000"), QStringLiteral("X")), QStringLiteral("NA"));
    // A finish date means 100 whatever the work says: 20 of 40 would be 50. Without one the share
    // is not capped, so 50 of 40 gives 125, and a total of 0 gives 0 instead of a division by
    // zero.
    const struct {
        double part, total;
        const char* finish;
        double percent;
    } cases[] = {
        {30, 40, "NA", 75}, {50, 40, "NA", 125}, {0, 0, "1/5/2026", 100}, {10, 0, "NA", 0}, {20, 40, "1/5/2026", 100}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CompletionPercent(c.part, c.total, QString::fromLatin1(c.finish)), c.percent) << c.part;
}

TEST(ImportConversions, Durations)
{
    const auto en = rt::LocaleProfile::EnglishUS();
    const auto pt = rt::LocaleProfile::PortugueseBrazil();
    // Months are the one unit that is calculated, at 30 days each: 1.5 gives 45, and 0,3 read with
    // a decimal comma gives 9. Hours, weeks and minutes keep their number and get a letter, and
    // days stay a bare number. The unit's letter case does not matter.
    const struct {
        const char* duration;
        const char* unit;
        const rt::LocaleProfile* locale;
        const char* text;
    } cases[] = {{"2", "MON", &en, "60"},  {"1.5", "mon", &en, "45"}, {"1,5", "MON", &pt, "45"},
                 {"0,3", "MON", &pt, "9"}, {"8", "H", &en, "8H"},     {"8", "HUR", &en, "8H"},
                 {"3", "WK", &en, "3W"},   {"3", "WEE", &en, "3W"},   {"30", "MIN", &en, "30M"},
                 {"5", "DAY", &en, "5"},   {"5", "", &en, "5"},       {"0.5", "DAY", &en, "0.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvertDuration(QString::fromLatin1(c.duration), QString::fromLatin1(c.unit), *c.locale),
                  QString::fromLatin1(c.text))
            << c.duration << " " << c.unit;
    // A month has to be multiplied, so a text that is no number in the locale throws.
    EXPECT_THROW(ConvertDuration(QStringLiteral("two"), QStringLiteral("MON"), en), rt::RuntimeError);
}

TEST(ImportConversions, SummaryLineInBothLanguagesStopsTheProgress)
{
    for (bool pt : {false, true}) {
        TestApp t;
        ui::Load(t->fvek());
        t->settings.OptPT = pt;
        t->settings.OptEN = !pt;
        t->transfer.gObjectCount = 120;
        t->transfer.gTaskCount = 50;
        // 65.5 seconds read as 1 min 5.50 s, and 120 / 65.5 = 1.83 objects per second, with a
        // decimal point in both languages.
        t->progress.gElapsed = 65.5;
        t->progress.gProgress = 0.5f;
        const QString text = ImportSummaryText(t.app);
        EXPECT_EQ(text,
                  pt ? QStringLiteral("Importa\u00e7\u00e3o de 120 objetos - 50 tasks conclu\u00edda com sucesso em "
                                      "1 min 5.50 s \u00e0 taxa de 1.83 objetos/s")
                     : QStringLiteral("Importation of 120 objects - 50 tasks was completed successfully in 1 min "
                                      "5.50 s at 1.83 objects/s"));
        // Making the text also moves the progress from 0.5 past 1, which is what ends it.
        EXPECT_GT(t->progress.gProgress, 1.0f);
    }
    TestApp t;
    t->settings.OptEN = true;
    t->transfer.gObjectCount = 7;
    // No time elapsed: the rate reads 0.00 instead of dividing by zero.
    t->progress.gElapsed = 0;
    EXPECT_TRUE(ImportSummaryText(t.app).endsWith(QStringLiteral(" at 0.00 objects/s")));
}
