// SPDX-License-Identifier: MIT
#include "platform/msproject/plan_date.h"
#include "platform/runtime/locale_profile.h"

#include <gtest/gtest.h>

namespace
{

// Minutes from midnight for a text without a time: 480, which is 8:00.
constexpr int kDefault = 8 * 60;

// The last number is counted in minutes from midnight, so 9:05 pm is 21 * 60 + 5 = 1265. For a
// refused text or NA the numbers after the year are not looked at.
struct DateCase {
    const char16_t* text;
    int y, m, d, minute; // y 0: refused; y -1: NA
};

void Check(const rt::LocaleProfile& locale, std::initializer_list<DateCase> cases)
{
    for (const DateCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The result starts as a date no case expects, so a parser that returned true without
        // setting it would fail.
        msp::PlanDate out = msp::PlanDate::FromMinutes(1);
        const bool read = msp::ParsePlanDate(text, locale, kDefault, out);
        // NA counts as read: its year is -1, not 0, so the parser must return true for it.
        EXPECT_EQ(read, c.y != 0) << text.toStdString();
        if (c.y == -1) {
            EXPECT_TRUE(out.IsNA()) << text.toStdString();
        } else if (c.y > 0) {
            EXPECT_EQ(out, msp::PlanDate::FromDate(QDate(c.y, c.m, c.d), c.minute)) << text.toStdString();
        }
    }
}

} // namespace

// The local form is read by hand before the regular expressions; both must read every text alike.
TEST(PlanDates, LocalAndIsoFormsWithTimesAndWhatIsRefused)
{
    // Two-digit years fall on both sides of 2000: 24 is 2024 and 99 is 1999. Seconds are accepted
    // and dropped, so 10:30:59 gives 630. 12:00 AM is minute 0 and 12:30PM is 750. Minutes and
    // seconds need two digits, which is why 7:3 and 7:30:1 are refused.
    Check(rt::LocaleProfile::EnglishUS(),
          {{u"1/5/2024", 2024, 1, 5, kDefault},
           {u"01/05/24", 2024, 1, 5, kDefault},
           {u"01/05/99", 1999, 1, 5, kDefault},
           {u"2024/01/05", 2024, 1, 5, kDefault},
           {u"2024-1-05", 2024, 1, 5, kDefault},
           {u"1.5.2024", 2024, 1, 5, kDefault},
           {u"1\u00b75\u00b72024", 2024, 1, 5, kDefault},
           {u"2024-01-05", 2024, 1, 5, kDefault},
           {u"2024-01-05 10:30", 2024, 1, 5, 630},
           {u"2024-01-05T10:30:59", 2024, 1, 5, 630},
           {u"1/5/2024 9:05 pm", 2024, 1, 5, 21 * 60 + 5},
           {u"1/5/2024 12:00 AM", 2024, 1, 5, 0},
           {u"1/5/2024 12:30PM", 2024, 1, 5, 750},
           {u"1/5/2024  7:30:15", 2024, 1, 5, 450},
           {u"1/5/2024\t7:30", 2024, 1, 5, 450},
           {u"  1/5/2024 7:30  ", 2024, 1, 5, 450},
           {u"NA", -1, 0, 0, 0},
           {u" na ", -1, 0, 0, 0},
           {u"1/5/2024 7:3", 0, 0, 0, 0},
           {u"1/5/2024 7:30:1", 0, 0, 0, 0},
           {u"1/5/2024 7:30:", 0, 0, 0, 0},
           {u"1/5/2024 7:30 xm", 0, 0, 0, 0},
           {u"1/5/2024 7:30 p", 0, 0, 0, 0},
           {u"1/5/2024x", 0, 0, 0, 0},
           {u"1/5/2024 123:30", 0, 0, 0, 0},
           {u"1/5/2024 25:00", 0, 0, 0, 0},
           {u"12345/1/5", 0, 0, 0, 0},
           {u"1/123/2024", 0, 0, 0, 0},
           {u"13/5/2024", 0, 0, 0, 0},
           {u"1//2024", 0, 0, 0, 0},
           {u"1/5", 0, 0, 0, 0},
           {u"", 0, 0, 0, 0}});
    // Here the day comes first, so 05/01/2024 is 5 January, where the English locale reads 1 May.
    // A text that begins with a four-digit year means the same in both.
    Check(rt::LocaleProfile::PortugueseBrazil(), {{u"05/01/2024", 2024, 1, 5, kDefault},
                                                  {u"5/1/24 10:00", 2024, 1, 5, 600},
                                                  {u"2024/01/05", 2024, 1, 5, kDefault}});
}
