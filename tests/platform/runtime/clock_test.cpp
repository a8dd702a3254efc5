// SPDX-License-Identifier: MIT
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

using namespace rt;

// Checks that elapsed time keeps counting when the time of day restarts at midnight, and that a
// fake clock sleeps without waiting.
TEST(Clock, ElapsedTimeAcrossMidnightIsNotNegative)
{
    FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 50)));
    Stopwatch watch(clock);
    EXPECT_FLOAT_EQ(watch.startTimer(), 86390.0f);
    // 23:59:50 is second 86390 of the day; 25 seconds later the timer reads 86415 - 86400 = 15.
    clock.Advance(25);
    EXPECT_LT(clock.Timer(), watch.startTimer()) << "the time of day wrapped";
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 25.0);
}

TEST(Clock, FakeSleepAdvancesWithoutWaiting)
{
    FakeClock clock;
    Stopwatch watch(clock);
    clock.Sleep(2000);
    EXPECT_EQ(clock.sleptMilliseconds(), 2000);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 2.0);
}

TEST(Clock, SystemClockMovesForward)
{
    SystemClock clock;
    const double a = clock.Monotonic();
    clock.Sleep(5);
    EXPECT_GT(clock.Monotonic(), a);
    EXPECT_GE(clock.Timer(), 0.0f);
    EXPECT_LT(clock.Timer(), 86400.0f);
}
