// SPDX-License-Identifier: MIT
// Typed cells of the table factory: what reads give, what writes accept and refuse.

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"
#include "platform/sapgui/data_object.h"
#include "tests/fixtures/desktop_locale.h"

#include <QDate>
#include <gtest/gtest.h>

namespace
{

using sapgui::AbapType;
using sapgui::FieldDef;

// Exercises typed cells from both ends: what a write makes of a value, what a read gives back, and
// which writes raise. MakeTable supplies a table with a single initial row and fields of several
// types, under US English rules unless a test passes another profile; ErrorOfWrite turns a raised
// error into its number. Other tests hold the text conversions against ToInternal across fields,
// texts and two locales, and write the short dates of each desktop under that desktop's own
// profile. Row numbers start at 1 in Value and SetValue.
sapgui::TablePtr MakeTable(const rt::LocaleProfile& locale = rt::LocaleProfile::EnglishUS())
{
    // The first number is the field's length, the second its decimals: TEXT, with 10, keeps ten
    // characters, and CAPACITIES, with 5 and 2, rounds to two decimals. The expected values in the
    // tests below depend on these numbers.
    QVector<FieldDef> fields = {
        {QStringLiteral("TEXT"), AbapType::Char, 10, 0, false, {}},
        {QStringLiteral("NUMBER"), AbapType::Numc, 8, 0, false, {}},
        {QStringLiteral("DAY"), AbapType::Dats, 8, 0, false, {}},
        {QStringLiteral("QTY"), AbapType::Quan, 5, 1, false, {}},
        {QStringLiteral("PCT"), AbapType::Dec, 3, 0, false, {}},
        {QStringLiteral("CAPACITIES"), AbapType::Dec, 5, 2, false, {}},
        {QStringLiteral("COUNTER"), AbapType::Int4, 10, 0, false, {}},
    };
    // The profile is copied into an object the table shares in, so the reference passed in,
    // possibly to a temporary, need not outlive this call.
    auto table = std::make_shared<sapgui::Table>(std::make_shared<sapgui::Layout>(QStringLiteral("ZTEST"), fields),
                                                 std::make_shared<rt::LocaleProfile>(locale));
    table->AppendRow();
    return table;
}

// Writes to row 1 and returns the number of the error raised, or 0 when the write was accepted.
// Exceptions of other types pass through and fail the calling test.
int ErrorOfWrite(sapgui::Table& t, const char* field, const QVariant& value)
{
    try {
        t.SetValue(1, QString::fromLatin1(field), value);
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(SapCells, InitialValuesAsTheProgramReadsThem)
{
    auto t = MakeTable();
    // An unset date reads as the text of eight zeros, not as an invalid QDate, so a reader must be
    // ready for either type from a date field.
    EXPECT_EQ(t->Value(1, QStringLiteral("DAY")), QVariant(QStringLiteral("00000000")));
    EXPECT_EQ(t->Value(1, QStringLiteral("NUMBER")), QVariant(QStringLiteral("00000000")));
    EXPECT_EQ(t->Value(1, QStringLiteral("TEXT")), QVariant(QString()));
    EXPECT_EQ(t->Value(1, QStringLiteral("QTY")).toDouble(), 0.0);
}

TEST(SapCells, WritesAndReadsBack)
{
    auto t = MakeTable();
    // Character fields lose trailing blanks but keep leading ones, and cut what is too long
    // without raising. Digit fields are filled with zeros on the left. An empty text puts a field
    // back to its initial value.
    struct Case {
        const char* field;
        QVariant written;
        QVariant read;
    } cases[] = {
        {"TEXT", QStringLiteral("  lead  "), QStringLiteral("  lead")},
        {"TEXT", QStringLiteral("longer than ten"), QStringLiteral("longer tha")},
        {"NUMBER", QStringLiteral("12"), QStringLiteral("00000012")},
        {"NUMBER", 7.0, QStringLiteral("00000007")},
        {"NUMBER", QString(), QStringLiteral("00000000")},
        {"DAY", QDate(2004, 12, 25), QDate(2004, 12, 25)},
        {"DAY", QStringLiteral("20041225"), QDate(2004, 12, 25)},
        {"DAY", QStringLiteral("12/25/2004 8:00:00 AM"), QDate(2004, 12, 25)},
        {"DAY", QString(), QStringLiteral("00000000")},
        {"DAY", QStringLiteral("00000000"), QStringLiteral("00000000")},
        {"QTY", QStringLiteral("+2 "), 2.0},
        {"QTY", QStringLiteral(" .5 "), 0.5},
        {"QTY", -2.25, -2.3},
        {"QTY", 2.25, 2.3},
        {"QTY", QString(), 0.0},
        {"PCT", 50, 50.0},
        {"CAPACITIES", 0.5, 0.5},
        {"COUNTER", QStringLiteral("42"), 42},
    };
    for (const auto& c : cases) {
        // The cases share one row, so each write must also replace what the one before left: the
        // empty text after 7 has to bring NUMBER back to eight zeros.
        t->SetValue(1, QString::fromLatin1(c.field), c.written);
        EXPECT_EQ(t->Value(1, QString::fromLatin1(c.field)), c.read)
            << c.field << " " << c.written.toString().toStdString();
    }
}

// A packed number's internal text: its decimals in full, rounded half away from zero, no sign on zero.
TEST(SapCells, PackedNumbersAsTheirInternalText)
{
    auto t = MakeTable();
    // The doubles for 0.15 and 1.005 both lie just below their decimal text, yet only the first
    // rounds up. Scaling decides it: 0.15 * 10 comes out as exactly 1.5 and gives 0.2, while 1.005
    // * 100 stays just under 100.5 and gives 1.00.
    const struct {
        const char* field;
        double written;
        const char* internal;
    } cases[] = {{"QTY", 2.25, "2.3"},
                 {"QTY", -2.25, "-2.3"},
                 {"QTY", -0.04, "0.0"},
                 {"QTY", 1e-9, "0.0"},
                 {"QTY", 9999.94, "9999.9"},
                 {"QTY", 0.15, "0.2"},
                 {"PCT", 49.5, "50"},
                 {"PCT", -0.4, "0"},
                 {"CAPACITIES", 0.125, "0.13"},
                 {"CAPACITIES", 1.005, "1.00"},
                 {"CAPACITIES", -999.994, "-999.99"},
                 {"CAPACITIES", 100, "100.00"}};
    for (const auto& c : cases) {
        t->SetValue(1, QString::fromLatin1(c.field), c.written);
        // Cell gives the stored text, where the full decimals and a stray sign would show; the
        // number from Value would hide both.
        EXPECT_EQ(t->Cell(1, t->FieldIndex(QString::fromLatin1(c.field))), QString::fromLatin1(c.internal))
            << c.field << " " << c.written;
    }
}

// Dates and packed numbers reuse the texts of earlier writes: days that fall on one kept text in turn, and
// one scaled number in fields of other decimals, each read back as written.
TEST(SapCells, RepeatedDatesAndNumbersKeepTheirOwnTexts)
{
    auto t = MakeTable();
    const int day = t->FieldIndex(QStringLiteral("DAY"));
    const QDate first(2026, 1, 1);
    for (int round = 0; round < 3; ++round)
        for (const int offset : {0, 1024, 2048, 1, 1025, 4096 * 3}) {
            const QDate d = first.addDays(offset);
            t->SetValue(1, day, d);
            ASSERT_EQ(t->Cell(1, day), d.toString(QStringLiteral("yyyyMMdd"))) << offset;
        }
    // 2.5 with one decimal, 25 with none and 0.25 with two all scale to 25 but need different
    // texts, so a text reused by scaled number alone would be wrong. The small values scale to
    // zero from both signs.
    const struct {
        const char* field;
        double written;
        const char* internal;
    } cases[] = {{"QTY", 2.5, "2.5"},   {"PCT", 25, "25"},           {"CAPACITIES", 0.25, "0.25"},
                 {"QTY", 2.5, "2.5"},   {"CAPACITIES", 2.5, "2.50"}, {"PCT", 25, "25"},
                 {"QTY", -0.04, "0.0"}, {"QTY", 0.04, "0.0"},        {"CAPACITIES", -0.001, "0.00"}};
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            const int field = t->FieldIndex(QString::fromLatin1(c.field));
            t->SetValue(1, field, c.written);
            EXPECT_EQ(t->Cell(1, field), QString::fromLatin1(c.internal)) << c.field << " " << c.written;
        }
}

TEST(SapCells, ValuesAFieldCannotHoldRaise)
{
    auto t = MakeTable();
    EXPECT_EQ(ErrorOfWrite(*t, "DAY", QStringLiteral("NA")), rt::kTypeMismatch);
    // Eight digits are not enough for a date: month 13 is refused.
    EXPECT_EQ(ErrorOfWrite(*t, "DAY", QStringLiteral("20041332")), rt::kTypeMismatch);
    EXPECT_EQ(ErrorOfWrite(*t, "QTY", QStringLiteral("2a")), rt::kTypeMismatch);
    EXPECT_EQ(ErrorOfWrite(*t, "NUMBER", QStringLiteral("A1")), rt::kTypeMismatch);
    EXPECT_EQ(ErrorOfWrite(*t, "QTY", 123456.0), rt::kOverflow);
    // Nine digits do not fit the field's eight and raise, where a character field would be cut
    // instead.
    EXPECT_EQ(ErrorOfWrite(*t, "NUMBER", QStringLiteral("123456789")), rt::kOverflow);
    EXPECT_EQ(ErrorOfWrite(*t, "NOFIELD", 1), rt::kSubscript);
    // Only row 1 exists, so the row after it and row 0 both raise.
    EXPECT_THROW(t->Value(2, QStringLiteral("TEXT")), rt::RuntimeError);
    EXPECT_THROW(t->Value(0, QStringLiteral("TEXT")), rt::RuntimeError);
}

TEST(SapCells, NamesMatchWithoutRegardToCaseAndLocaleDecimals)
{
    auto t = MakeTable(rt::LocaleProfile::PortugueseBrazil());
    // Under the Brazilian profile the comma is the decimal separator.
    t->SetValue(1, QStringLiteral("qty"), QStringLiteral("1,5"));
    EXPECT_EQ(t->Value(1, QStringLiteral("Qty")).toDouble(), 1.5);
    t->SetValue(1, QStringLiteral("Text"), QStringLiteral("x"));
    EXPECT_EQ(t->Value(1, QStringLiteral("TEXT")).toString(), QStringLiteral("x"));
    // Rows() is indexed from 0, so this is the row that Value calls 1.
    EXPECT_EQ(t->Rows()[0](QStringLiteral("text")).toString(), QStringLiteral("x"));

    // A Structure is a single record with no row number; given the table's layout and locale it
    // pads 5 to eight digits just as the table does.
    sapgui::Structure s(t->layoutPtr(), t->locale());
    s.SetValue(QStringLiteral("Number"), QStringLiteral("5"));
    EXPECT_EQ(s.Value(QStringLiteral("NUMBER")).toString(), QStringLiteral("00000005"));
}

// A text converted without the variant, or shared, gives what ToInternal gives, or raises as it does.
TEST(SapCells, TextsConvertAsTheirVariantsDo)
{
    // KEY differs from TEXT only in the flag after the decimals. ODD has more decimals than
    // digits, an edge for code that works out the whole digits by subtraction.
    const QVector<FieldDef> fields = {
        {QStringLiteral("TEXT"), AbapType::Char, 5, 0, false, {}},
        {QStringLiteral("KEY"), AbapType::Char, 5, 0, true, {}},
        {QStringLiteral("NUMBER"), AbapType::Numc, 4, 0, false, {}},
        {QStringLiteral("DAY"), AbapType::Dats, 8, 0, false, {}},
        {QStringLiteral("TIME"), AbapType::Tims, 6, 0, false, {}},
        {QStringLiteral("QTY"), AbapType::Quan, 5, 1, false, {}},
        {QStringLiteral("AMOUNT"), AbapType::Curr, 15, 2, false, {}},
        {QStringLiteral("WHOLE"), AbapType::Dec, 3, 0, false, {}},
        {QStringLiteral("ODD"), AbapType::Dec, 2, 3, false, {}},
        {QStringLiteral("COUNTER"), AbapType::Int4, 10, 0, false, {}},
        {QStringLiteral("FLOAT"), AbapType::Fltp, 16, 16, false, {}},
    };
    // Many texts sit at an edge: the ends of the 32-bit range and one past it, a 30 February, a
    // date one digit short. 1,5 also reads differently under the two locales.
    const char* texts[] = {"",
                           " ",
                           "0",
                           "00000000",
                           "20260105",
                           "20260230",
                           "2026010",
                           "01/05/2026",
                           "0012",
                           "12345",
                           "123",
                           "abc",
                           "abc  ",
                           "  abc",
                           "abcdefgh",
                           "12:30:00",
                           "123000",
                           "1.5",
                           "-1.5",
                           "+1.5",
                           ".5",
                           "5.",
                           "-0",
                           "-0.0",
                           "1.25",
                           "1.50",
                           "9999.9",
                           "10000",
                           "12345678901234.5",
                           "1234567890123.45",
                           "-1234567890123.45",
                           "2147483647",
                           "2147483648",
                           "-2147483648",
                           "999999999",
                           "1,5",
                           "1e3",
                           " 5 ",
                           "\t5",
                           "0.001"};
    for (const rt::LocaleProfile& locale : {rt::LocaleProfile::EnglishUS(), rt::LocaleProfile::PortugueseBrazil()}) {
        for (const FieldDef& f : fields) {
            for (const char* t : texts) {
                const QString text = QString::fromLatin1(t);
                // The internal form, or null with true when the conversion raised.
                const auto convert = [&](auto conversion) -> std::pair<QString, bool> {
                    // The flag carries the raise because QString treats null and empty as equal,
                    // so the text alone could not tell a failure from an empty result. Which error
                    // was raised is not compared.
                    try {
                        return {conversion(f, text, locale), false};
                    } catch (const rt::RuntimeError&) {
                        return {QString(), true};
                    }
                };
                const auto expected = convert([](auto&&... a) { return sapgui::ToInternal(a...); });
                EXPECT_EQ(convert([](auto&&... a) { return sapgui::TextToInternal(a...); }), expected)
                    << f.name.toStdString() << " \"" << t << "\"";
                EXPECT_EQ(convert([](auto&&... a) { return sapgui::TextCell(a...); }), expected)
                    << f.name.toStdString() << " \"" << t << "\"";
            }
        }
    }
}

class SapDateCells : public ::testing::TestWithParam<std::string>
{
};

// The plan's date texts, as the desktop writes them, land in SAP as the same day in every century; a text
// whose year could be another century's is refused with the field's name.
TEST_P(SapDateCells, TheDesktopsShortDateReadsBackTheSameDay)
{
    testsupport::DesktopLocale desktop(GetParam());
    auto t = MakeTable(desktop.profile());
    for (const QDate d : {QDate(1999, 12, 31), QDate(2026, 1, 5), QDate(2031, 7, 14)}) {
        // A time after the date must not change the day or cause a refusal.
        for (const QString& text : {d.toString(desktop.profile().shortDateFormat),
                                    d.toString(desktop.profile().shortDateFormat) + QStringLiteral(" 08:00")}) {
            t->SetValue(1, QStringLiteral("DAY"), text);
            EXPECT_EQ(t->Value(1, QStringLiteral("DAY")), QVariant(d)) << text.toStdString();
        }
    }
    // Turns M/d/yyyy into M/d/yy, so 14 July 2031 is written 7/14/31, which could as well mean
    // 1931. This works only while the profile's format contains yyyy; otherwise the text would
    // keep its full year. The copy is needed because replace changes the string in place.
    const QString twoDigitYear =
        QString(desktop.profile().shortDateFormat).replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    const QString twoDigits = QDate(2031, 7, 14).toString(twoDigitYear);
    try {
        t->SetValue(1, QStringLiteral("DAY"), twoDigits);
        // FAIL returns from the test, so reaching it means that the write was accepted.
        FAIL() << twoDigits.toStdString() << " was taken as "
               << t->Value(1, QStringLiteral("DAY")).toString().toStdString();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kTypeMismatch);
        EXPECT_TRUE(e.description().contains(QStringLiteral("field DAY"))) << e.description().toStdString();
    }
}

// The locales come from the fixture's list, so one added there is tested here too. GoogleTest
// allows only letters, digits and underscores in these names, hence the conversion.
INSTANTIATE_TEST_SUITE_P(Desktops, SapDateCells, ::testing::ValuesIn(testsupport::DesktopLocales()),
                         [](const auto& info) { return testsupport::LocaleTestName(info.param); });

} // namespace
