// SPDX-License-Identifier: MIT
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text.h"

#include <QStringList>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

using namespace rt;

// Pins down the runtime's text and number functions with small tables of inputs. Formatting, print
// forms, positions and Val are held against literal results. AppendPrintNumber, Trimmed and
// PlainDouble are instead compared with a second route to the same answer, PrintNumber or Qt, over
// many texts. AppendPrintNumber and PlainDouble may also decline a text, and the lists of forms
// they must decline are as much a part of the contract as the values they give.
TEST(Text, FormatPatterns)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A value that rounds to zero
    // loses its sign, as -0.001 does. Digits beyond the pattern are kept, so 1234567 under 0000 is
    // not cut, while # prints nothing for a zero. Other characters, such as R or a trailing blank,
    // are copied.
    const struct {
        double v;
        const char* pattern;
        const char* out;
    } cases[] = {
        {42, "000000", "000042"},
        {7, "0000", "0007"},
        {1234567, "0000", "1234567"},
        {3, "00 ", "03 "},
        {12, "000 ", "012 "},
        {5, "R000", "R005"},
        {1234.5, "###0.00", "1234.50"},
        {0.125, "#0.00", "0.13"},
        {0, "###0.00", "0.00"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0.00"},
        {37.25, "0.0", "37.3"},
        {12, "###", "12"},
        {0, "###", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.out))
            << c.v << " with " << c.pattern;
    // The pattern still marks its decimals with a point; the last argument changes only the
    // character written.
    EXPECT_EQ(Format(1.5, QStringLiteral("0.00"), QLatin1Char(',')), QStringLiteral("1,50"));
}

TEST(Text, StrAndPrintForm)
{
    // The first column belongs to the sign, a blank when the number is not negative. PrintNumber
    // adds a blank at the end as well.
    EXPECT_EQ(Str(qint64(5)), QStringLiteral(" 5"));
    EXPECT_EQ(Str(qint64(-5)), QStringLiteral("-5"));
    EXPECT_EQ(Str(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(Str(-2.25), QStringLiteral("-2.25"));
    EXPECT_EQ(PrintNumber(qint64(5)), QStringLiteral(" 5 "));
    EXPECT_EQ(PrintNumber(qint64(-5)), QStringLiteral("-5 "));
    EXPECT_EQ(PrintNumber(qint64(0)), QStringLiteral(" 0 "));
}

TEST(Text, PositionsCountFromOne)
{
    EXPECT_EQ(InStr(QStringLiteral("A > B"), QStringLiteral(" > ")), 2);
    // The search starts at the third character, but the result still counts from the start of the
    // text, hence 4 and not 2.
    EXPECT_EQ(InStr(3, QStringLiteral("abcabc"), QStringLiteral("a")), 4);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    // An empty search text is found right where the search starts; 0 is kept for not found.
    EXPECT_EQ(InStr(2, QStringLiteral("abc"), QString()), 2);
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 5), QString());
    // Starting past the end gives an empty text, but 0 is no position at all and raises.
    EXPECT_THROW(Mid(QStringLiteral("abc"), 0), RuntimeError);
    EXPECT_EQ(Trim(QStringLiteral("\t a b  ")), QStringLiteral("\t a b")) << "only blanks are trimmed";
    EXPECT_EQ(Replace(QStringLiteral("a;b"), QString(), QStringLiteral("x")), QStringLiteral("a;b"));
    EXPECT_EQ(PadRight(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(PadRight(QStringLiteral("abcdef"), 5), QStringLiteral("abcde"));
}

TEST(Text, ValReadsTheLeadingNumber)
{
    // Blanks are skipped even between digits, so 12 and 34 join to 1234 before the a ends the
    // number.
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("  12 34abc")), 1234);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("-3.5x")), -3.5);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("abc")), 0);
    EXPECT_TRUE(IsNumeric(QStringLiteral(" 12 ")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("12a")));
}

// The print form read off plain decimal text is the one the double gives; texts it cannot read that way
// are left to the double.
TEST(Text, PrintNumberOfDecimalTextIsThePrintNumberOfItsValue)
{
    QStringList texts = {QStringLiteral("0"),
                         QStringLiteral("0.000"),
                         QStringLiteral("-0.000"),
                         QStringLiteral("12.500"),
                         QStringLiteral("-12.50"),
                         QStringLiteral("0.5"),
                         QStringLiteral("-0.5"),
                         QStringLiteral(".5"),
                         QStringLiteral("5."),
                         QStringLiteral("+3"),
                         QStringLiteral("007"),
                         QStringLiteral("0.0005"),
                         QStringLiteral("-0.001"),
                         QStringLiteral("100000"),
                         QStringLiteral("123456789012345"),
                         QStringLiteral("12345678901234.5"),
                         QStringLiteral("0.123456789012345"),
                         QStringLiteral("-0.000123456789012345")};
    // Every length of digits before and after the point, with zeros at both ends.
    for (int whole = 0; whole <= 16; ++whole)
        for (int fraction = 0; fraction <= 16 - whole; ++fraction) {
            // With 3 whole and 4 fraction digits this gives 908.0354: the first third of the
            // fraction is zeros, the rest comes from the end of the digits. With both counts 0 the
            // text is empty, one of the forms the reader declines.
            const QString digits = QStringLiteral("9081726354").repeated(2);
            QString text = digits.left(whole);
            if (fraction > 0)
                text += QLatin1Char('.') + QStringLiteral("0").repeated(fraction / 3) +
                        digits.right(fraction - fraction / 3);
            texts << text << QLatin1Char('-') + text << text + QStringLiteral("00");
        }
    int read = 0;
    for (const QString& text : texts) {
        QString fast;
        if (AppendPrintNumber(fast, text)) {
            ++read;
            EXPECT_EQ(fast, PrintNumber(text.toDouble())) << text.toStdString();
        }
    }
    // Without this count the loop would also pass if the fast reader declined every text.
    EXPECT_GT(read, texts.size() / 2);
    for (const char* other : {"1e5", "0.00005", "1234567890123456", "12.3.4", " 5", "", "-", ".", "1,5"}) {
        QString out;
        EXPECT_FALSE(AppendPrintNumber(out, QString::fromLatin1(other))) << other;
        // A declined text must leave the output untouched, with no half-written number in it.
        EXPECT_TRUE(out.isEmpty());
    }
}

// The plain reading agrees with Qt's to the bit wherever it reads a text, and leaves it every other form.
// Trimmed takes off what QStringView::trimmed does, whatever mix of blanks and other white space stands
// around the text.
TEST(Text, TrimmedAsQtTrims)
{
    // Some of the white space lies outside ASCII, such as the no-break space, while é lies there
    // too and must stay.
    for (const char16_t* text : {u"", u"x", u" 5 ", u"   ", u"  -2.5", u"a b ", u" \t x\n ", u"\t 5 \t", u"\u00a0 7 ",
                                 u" \u3000", u"\r\n", u"  \u00e9 ", u" \u0085y"}) {
        const QStringView t(text);
        EXPECT_EQ(Trimmed(t), t.trimmed()) << t.toString().toStdString();
    }
}

TEST(Text, PlainDoubleReadsAsQtDoes)
{
    for (const char* text : {"0", "-0", "12.5", "-12.50", "0.1", "007", "123456789012345678", "0.30000000000000004",
                             "1.7976931348623157", "9007199254740993", "4.9406564584124654", "-0.000123456789012345",
                             "2.2250738585072011", "100000000000000000000000000000000000000"}) {
        const QString t = QString::fromLatin1(text);
        const std::optional<double> v = PlainDouble(t);
        ASSERT_TRUE(v) << text;
        bool ok = false;
        const double qt = t.toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        // Comparing bits tells -0 from 0, which == on doubles does not.
        EXPECT_EQ(std::bit_cast<uint64_t>(*v), std::bit_cast<uint64_t>(qt)) << text;
    }
    // Short texts take a road of their own: every length up to and past it, the point anywhere, a sign.
    uint64_t seed = 12345;
    for (int k = 0; k < 20000; ++k) {
        // A fixed seed and wrapping unsigned arithmetic give the same 20000 texts on each run, so
        // a failure can be repeated.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int length = 1 + int((seed >> 33) % 18);
        QString t = (seed >> 20) % 4 == 0 ? QStringLiteral("-") : QString();
        uint64_t digits = seed;
        for (int i = 0; i < length; ++i, digits /= 7)
            t += QLatin1Char(char('0' + digits % 10));
        const int point = int((seed >> 40) % uint64_t(length + 1));
        // The point is counted from the end: -1234 with point 1 becomes -123.4. The two outer
        // positions are left out because they would give forms like .5 or 5., which PlainDouble
        // declines.
        if (point > 0 && point < length)
            t.insert(t.size() - point, QLatin1Char('.'));
        const std::optional<double> v = PlainDouble(t);
        ASSERT_TRUE(v) << qPrintable(t);
        EXPECT_EQ(std::bit_cast<uint64_t>(*v), std::bit_cast<uint64_t>(t.toDouble())) << qPrintable(t);
    }
    // The last text is plain digits, 41 of them, so it is declined for its length alone.
    for (const char* other : {"", "-", ".", "5.", ".5", "-.5", "+3", " 5", "5 ", "1e5", "12.3.4", "1,5", "0x10", "inf",
                              "nan", "1-2", "12345678901234567890123456789012345678901"})
        EXPECT_FALSE(PlainDouble(QString::fromLatin1(other))) << other;
}
