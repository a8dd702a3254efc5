// SPDX-License-Identifier: MIT
#include "core/app.h"
#include "core/settings_file.h"
#include "core/testing/app_fixture.h"
#include "platform/runtime/ansi_file.h"
#include "tests/fixtures/golden.h"

#include <gtest/gtest.h>

using testsupport::MatchesGolden;
using testsupport::ReadBytes;
using testsupport::TempFolder;

namespace
{

// Checks the text form of the settings in both directions: WriteSettings and SettingsLines turn a
// Settings into lines of a padded key followed by the value, and ReadSettings and
// ApplySettingsLines put such lines back into a Settings. The reader does not stop at a bad line;
// it returns a problem for it and goes on, and the field keeps its default in these tests.
// FilledSettings feeds both the golden file test and the round trip, so a value changed in it also
// changes what core/golden/Vek.ini must contain.
Settings FilledSettings()
{
    Settings s;
    s.sSapLogon = QStringLiteral("C:\\Arquivos de programas\\SAP\\saplogon.exe");
    s.FolderTable = QStringLiteral("D:\\Projetos");
    s.Project = QStringLiteral("Subestação Norte");
    s.ProjDef = QStringLiteral("P-1001");
    // The blanks at both ends are deliberate: values must be written and read without trimming.
    s.ProjDesc = QStringLiteral("  Ampliação da subestação  ");
    s.PerfilProj = QStringLiteral("ZPS0001");
    s.CoArea = QStringLiteral("1000");
    s.SGlobal = QStringLiteral("1.0.0");
    s.ChWbs = true;
    s.ChNet = true;
    s.MaskID = QStringLiteral("2");
    s.OptPT = true;
    s.OptELNew = true;
    s.OptELMed = true;
    s.Tool = true;
    s.Status = true;
    s.UserField[0] = QStringLiteral("Text1");
    // 14 is the last index the reader takes for this list; the reader cases below show 15 being
    // dropped.
    s.UserField[14] = QStringLiteral("Flag2");
    s.UfKey = QStringLiteral("0000001");
    s.JoVenture[2] = QStringLiteral("Text5");
    s.OtherFiel[0] = QStringLiteral("Flag3");
    s.OtherFiel[16] = QStringLiteral("Text30");
    s.MatlGroup = QStringLiteral("001");
    s.pstipoFS = QStringLiteral("NF");
    s.pstipoSS = QStringLiteral("AA");
    s.pstipoFF = QStringLiteral("FF");
    s.pstipoSF = QStringLiteral("IF");
    s.tipoFS = QStringLiteral("TI");
    s.flagYes = QStringLiteral("Sim");
    s.flagNo = QStringLiteral("Não");
    s.TWbs = true;
    s.TRel = true;
    s.LowNet = QStringLiteral("4000001");
    s.WCPlant = QStringLiteral("1000");
    s.fvekTop = -120;
    s.fvekLeft = 0;
    s.fvekHeight = 9000;
    s.fvekWidth = 12000;
    // SAT is the number of ssAddTab entries, which count from 1. It has to match the entries set
    // below, because the reader ignores those beyond it.
    s.SAT = 2;
    s.ssAddTab[1] = QStringLiteral("PS");
    s.ssAddTab[2] = QStringLiteral("PS\\PROJ");
    s.MyTableF = QStringLiteral("C:\\temp\\proj.csv");
    s.ChRow = true;
    // Does not fit in 16 bits, unlike the window's measures.
    s.sRows = 100000;
    s.SOP = 1;
    s.ssOption[1] = QStringLiteral("PSPID LIKE 'P-%' ");
    return s;
}

} // namespace

TEST(SettingsFile, WritesTheGoldenFile)
{
    coretest::TestApp t;
    App& app = t.app;
    app.settings = FilledSettings();
    WriteSettings(app);
    // The comparison is on bytes, so line ends and the encoding of the accented letters count too.
    EXPECT_TRUE(MatchesGolden(ReadBytes(SettingsPath(app)), QStringLiteral("core/golden/Vek.ini")));
}

TEST(SettingsFile, RoundTripKeepsEveryField)
{
    coretest::TestApp t;
    App& app = t.app;
    Settings s = FilledSettings();
    s.AlterarDe = QStringLiteral("OptEN        True"); // a text that looks like a line of the file
    s.AlterarPara = QStringLiteral(" ");
    s.UserField[5] = QStringLiteral("   ");
    s.JoVenture[3] = QStringLiteral("x  ");
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal.
    s.sRows = -2147483647 - 1;
    s.fvekLeft = -32768;
    // Entry 2 is left empty on purpose: the count is 3, and entry 3 must come back in its own
    // place.
    s.SFI = 3;
    s.ssField[1] = QStringLiteral("PSPID");
    s.ssField[3] = QStringLiteral("POST1");
    s.SOP = 999;
    s.ssOption[999] = QStringLiteral("last");
    app.settings = s;
    WriteSettings(app);

    Settings reread;
    EXPECT_TRUE(ReadSettings(reread, SettingsPath(app)).isEmpty());
    EXPECT_TRUE(reread == s);
    EXPECT_EQ(reread.AlterarDe, s.AlterarDe);
    // OptEN is off in FilledSettings, so it would be on here if the text in AlterarDe had been
    // read as a line of its own.
    EXPECT_FALSE(reread.OptEN);
}

TEST(SettingsFile, LineBreaksInsideAValueAreRemovedBeforeWriting)
{
    Settings s;
    s.ProjDesc = QStringLiteral("two\r\nlines\n");
    const QStringList lines = SettingsLines(s);
    Settings back;
    EXPECT_TRUE(ApplySettingsLines(back, lines).isEmpty());
    // The breaks are dropped, not replaced by a blank.
    EXPECT_EQ(back.ProjDesc, QStringLiteral("twolines"));
    // A break that got through would raise this count. So does a new setting with a line of its
    // own, and then the number has to be adapted.
    EXPECT_EQ(lines.size(), 153);
}

TEST(SettingsFile, ReaderCases)
{
    // Pads the key with blanks to the fixed width at which the value starts. The lines with an
    // index are spelled out instead: "ssAddTab 001 " takes up the same 13 characters as "OptEN"
    // with its blanks.
    const auto key = [](const char* k, const QString& v = {}) {
        return QString::fromLatin1(k).leftJustified(kSettingsKeyWidth, QLatin1Char(' ')) + v;
    };
    // One input and its outcome: the lines go into a fresh Settings, check looks at the fields,
    // and errors lists the numbers of the reported problems. In the cases below 13 stands for a
    // value of the wrong kind, 6 for an overflow and 9 for an index out of range.
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void(const Settings&)> check;
        QList<int> errors; // error numbers, in order
    };
    const std::vector<Case> cases = {
        {"empty file", {}, [](const Settings& s) { EXPECT_TRUE(s == Settings{}); }, {}},
        {"key in other letter case is ignored",
         {key("optEN", "True")},
         [](const Settings& s) { EXPECT_FALSE(s.OptEN); },
         {}},
        {"Boolean as a number",
         {key("ChWbs", "1"), key("ChNet", "0"), key("ChRel", " -1 "), key("ChRec", "true")},
         [](const Settings& s) {
             // A number other than 0 counts as True, blanks around it do no harm, and the word is
             // accepted in small letters.
             EXPECT_TRUE(s.ChWbs);
             EXPECT_FALSE(s.ChNet);
             EXPECT_TRUE(s.ChRel);
             EXPECT_TRUE(s.ChRec);
         },
         {}},
        {"Boolean line with the key alone is skipped and reading goes on",
         {key("OptEN", "True"), QStringLiteral("ChWbs"), key("Tool", "True")},
         [](const Settings& s) {
             EXPECT_TRUE(s.OptEN);
             // A missing value is an error for a Boolean, whereas a text field takes it as empty.
             EXPECT_FALSE(s.ChWbs);
             EXPECT_TRUE(s.Tool);
         },
         {13}},
        {"16-bit overflow",
         {key("fvekWidth", " 40000 "), key("fvekHeight", " 5000 ")},
         [](const Settings& s) {
             // 40000 is above 32767, the 16-bit limit, so the width stays 0; the next line shows
             // that the blanks were not the cause.
             EXPECT_EQ(s.fvekWidth, 0);
             EXPECT_EQ(s.fvekHeight, 5000);
         },
         {6}},
        {"number that is no number", {key("sRows", "many")}, [](const Settings& s) { EXPECT_EQ(s.sRows, 0); }, {13}},
        {"duplicate key: the last decides",
         {key("Project", "A"), key("Project", "B")},
         [](const Settings& s) { EXPECT_EQ(s.Project, QStringLiteral("B")); },
         {}},
        {"short lines give empty texts",
         {key("Project", "X"), QStringLiteral("Project"), QString()},
         [](const Settings& s) { EXPECT_EQ(s.Project, QString()); },
         {}},
        {"a line sets only its own field",
         {key("pstipoFS", "NF")},
         [](const Settings& s) {
             EXPECT_EQ(s.pstipoFS, QStringLiteral("NF"));
             // tipoFS is contained in pstipoFS, and pstipoSS starts with the same letters, so the
             // key has to be compared as a whole.
             EXPECT_EQ(s.tipoFS, QString());
             EXPECT_EQ(s.pstipoSS, QString());
         },
         {}},
        {"Explorer entries beyond the count and before it are ignored",
         {QStringLiteral("ssAddTab 001 early"), key("SAT", " 3 "), QStringLiteral("ssAddTab 001 a"),
          QStringLiteral("ssAddTab 002 b"), QStringLiteral("ssAddTab 003 c"), QStringLiteral("ssAddTab 004 d"),
          QStringLiteral("ssAddTab 005 e")},
         [](const Settings& s) {
             EXPECT_EQ(s.SAT, 3);
             EXPECT_EQ(s.ssAddTab[1], QStringLiteral("a"));
             EXPECT_EQ(s.ssAddTab[3], QStringLiteral("c"));
             // Entries 4 and 5 lie beyond the count of 3 and vanish without an error. The count
             // applies from its line onwards, so it has to stand before its entries in the file.
             EXPECT_EQ(s.ssAddTab[4], QString());
             EXPECT_EQ(s.ssAddTab[5], QString());
         },
         {}},
        {"an index above 999 is a bad value",
         {key("SOP", " 999 "), QStringLiteral("ssOption 1000x"), QStringLiteral("ssOption 999 ok")},
         [](const Settings& s) { EXPECT_EQ(s.ssOption[999], QStringLiteral("ok")); },
         {9}},
        {"fixed lists: key forms and ranges",
         {QStringLiteral("JoVenture  2 Text5"), QStringLiteral("UserField 14 Flag2"),
          QStringLiteral("UserField 15 lost"), QStringLiteral("OtherFiel 16 Text30"),
          QStringLiteral("ssField  002 ignored")},
         [](const Settings& s) {
             EXPECT_EQ(s.JoVenture[2], QStringLiteral("Text5"));
             EXPECT_EQ(s.UserField[14], QStringLiteral("Flag2"));
             EXPECT_EQ(s.OtherFiel[16], QStringLiteral("Text30"));
             // No count line for ssField came before, so its entry is ignored. Index 15 of
             // UserField is dropped silently as well, unlike index 1000 of ssOption, which is
             // reported.
             EXPECT_EQ(s.ssField[2], QString());
         },
         {}},
        {"text keeps its blanks",
         {key("ProjDesc", "  a b  ")},
         [](const Settings& s) { EXPECT_EQ(s.ProjDesc, QStringLiteral("  a b  ")); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        const auto problems = ApplySettingsLines(s, c.lines);
        QList<int> numbers;
        for (const auto& p : problems)
            numbers << p.number();
        // Compares number, order and count, so an additional problem fails the case too.
        EXPECT_EQ(numbers, c.errors);
        c.check(s);
    }
}

TEST(SettingsFile, BadLineIsReportedWithItsPlace)
{
    Settings s;
    // The line has one blank more than the key needs; it goes to the value and does not disturb
    // the number.
    const auto problems = ApplySettingsLines(s, {QStringLiteral("fvekWidth     40000")});
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].description(), QStringLiteral("Overflow in Vek.ini, line 1 (fvekWidth)"));
}

TEST(SettingsFile, MissingFileRaisesFileNotFound)
{
    coretest::TestApp t;
    App& app = t.app;
    try {
        ReadSettings(app);
        // Reached when nothing was thrown; without it the test would pass in that case.
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kFileNotFound);
    }
}
