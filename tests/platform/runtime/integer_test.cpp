// SPDX-License-Identifier: MIT
#include "platform/runtime/integer.h"

#include <gtest/gtest.h>

using namespace rt;

// Checks number types and conversions with rules of their own: halves round to the even neighbour,
// a result that does not fit 16 or 32 bits raises an error instead of wrapping, and so does a zero
// divisor.
TEST(Rounding, CIntAndCLngRoundHalvesToEven)
{
    const struct {
        double in;
        int out;
    } cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},         {-0.5, 0},          {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {32766.5, 32766}, {-32768.4, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
    }
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
}

TEST(Overflow, SixteenBitCounterRaisesSixAt32768)
{
    Integer i = 32766;
    ++i;
    EXPECT_EQ(i.value(), 32767);
    try {
        ++i;
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kOverflow);
    }
    EXPECT_EQ(i.value(), 32767) << "a failed step leaves the counter as it was";
    EXPECT_THROW(Integer(-32769), RuntimeError);
    // Rounding comes before the range check, as -32768.4 being accepted above shows: 32767.5 goes
    // to the even 32768, one too many for 16 bits.
    EXPECT_THROW(CInt(32767.5), RuntimeError);
    EXPECT_NO_THROW(Long(32768));
    Long l = 2147483647;
    EXPECT_THROW(l += 1, RuntimeError);
}

TEST(Division, ZeroDivisorRaisesEleven)
{
    // The unary plus turns each lambda into a plain function pointer, which gives the list one
    // element type.
    for (auto f : {+[] { Divide(1, 0); }, +[] { IntDivide(1, 0); }, +[] { Mod(1, 0); }}) {
        try {
            f();
            FAIL();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kDivisionByZero);
            EXPECT_EQ(e.description(), QStringLiteral("Division by zero"));
        }
    }
    EXPECT_EQ(IntDivide(7, 2), 3);
    EXPECT_DOUBLE_EQ(Divide(7, 2), 3.5);
}
