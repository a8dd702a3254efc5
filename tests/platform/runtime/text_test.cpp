// SPDX-License-Identifier: MIT
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(Text, FormatPatterns)
{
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
    EXPECT_EQ(Format(1.5, QStringLiteral("0.00"), QLatin1Char(',')), QStringLiteral("1,50"));
}

TEST(Text, StrAndPrintForm)
{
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
    EXPECT_EQ(InStr(3, QStringLiteral("abcabc"), QStringLiteral("a")), 4);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(InStr(2, QStringLiteral("abc"), QString()), 2);
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 5), QString());
    EXPECT_THROW(Mid(QStringLiteral("abc"), 0), RuntimeError);
    EXPECT_EQ(Trim(QStringLiteral("\t a b  ")), QStringLiteral("\t a b")) << "only blanks are trimmed";
    EXPECT_EQ(Replace(QStringLiteral("a;b"), QString(), QStringLiteral("x")), QStringLiteral("a;b"));
    EXPECT_EQ(PadRight(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(PadRight(QStringLiteral("abcdef"), 5), QStringLiteral("abcde"));
}

TEST(Text, ValReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("  12 34abc")), 1234);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("-3.5x")), -3.5);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("abc")), 0);
    EXPECT_TRUE(IsNumeric(QStringLiteral(" 12 ")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("12a")));
}
