// SPDX-License-Identifier: MIT
#include "platform/runtime/datetime.h"

#include <gtest/gtest.h>

using namespace rt;

// Checks three ways of writing a date: day numbers counted from 30 December 1899 with the time as
// a fraction, eight-digit SAP dates, and text made from a pattern.
TEST(Dates, DayNumbersFrom18991230)
{
    EXPECT_DOUBLE_EQ(ToDayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_DOUBLE_EQ(ToDayNumber(QDate(1900, 1, 1)), 2);
    EXPECT_DOUBLE_EQ(ToDayNumber(QDate(2026, 12, 17)), 46373);
    EXPECT_DOUBLE_EQ(ToDayNumber(QDateTime(QDate(2026, 12, 17), QTime(18, 0))), 46373.75);
    EXPECT_EQ(FromDayNumber(46373.75), QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    // 8/24 has no exact binary value, so FromDayNumber has to round to hit 08:00 to the
    // millisecond.
    EXPECT_EQ(FromDayNumber(46373 + 8.0 / 24), QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
}

TEST(Dates, SapDates)
{
    EXPECT_EQ(SapDate(QDate(2026, 3, 9)), QStringLiteral("20260309"));
    EXPECT_EQ(SapDate(QDate()), QStringLiteral("00000000"));
    EXPECT_EQ(FromSapDate(QStringLiteral("20260309")), QDate(2026, 3, 9));
    EXPECT_FALSE(FromSapDate(QStringLiteral("00000000")).isValid());
    EXPECT_FALSE(FromSapDate(QStringLiteral("        ")).isValid());
    // Month 13 and day 40: eight digits alone do not make a date.
    EXPECT_FALSE(FromSapDate(QStringLiteral("20261340")).isValid());
}

TEST(Dates, FormatPatterns)
{
    const QDateTime dt(QDate(2026, 3, 9), QTime(7, 5, 3));
    EXPECT_EQ(FormatDate(dt, QStringLiteral("yyyymmdd")), QStringLiteral("20260309"));
    EXPECT_EQ(FormatDate(dt, QStringLiteral("dd Mmm yyyy")), QStringLiteral("09 Mar 2026"));
    // MM after HH means minutes, while mm after yyyy means the month; 05 and 03 tell them apart.
    EXPECT_EQ(FormatDate(dt, QStringLiteral("HH:MM")), QStringLiteral("07:05"));
    EXPECT_EQ(FormatDate(dt, QStringLiteral("hh:nn:ss")), QStringLiteral("07:05:03"));
    EXPECT_EQ(FormatDate(dt, QStringLiteral("yyyy")), QStringLiteral("2026"));
}
