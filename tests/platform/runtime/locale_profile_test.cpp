// SPDX-License-Identifier: MIT
#include "platform/runtime/locale_profile.h"
#include "tests/fixtures/desktop_locale.h"

#include <QDate>
#include <gtest/gtest.h>

namespace
{

// Checks the locale profile drawn from the desktop's locale data against literal expectations, one
// desktop at a time. Each case pairs a locale name with its date format, separators and date
// order; the parameterised test holds a DesktopLocale for that name while it compares the profile.
// A separate test checks that the default QLocale goes back to its earlier name once a
// DesktopLocale leaves scope, so that one test's locale does not leak into the next.
struct DesktopCase {
    std::string locale;
    const char* shortDate;
    const char* list;
    const char* decimal;
    rt::DateOrder order;
};

class DesktopProfile : public ::testing::TestWithParam<DesktopCase>
{
};

// The profile comes from the desktop's own locale data, with a year that reads back in every century.
TEST_P(DesktopProfile, FourDigitYearsAndTheDesktopsSeparators)
{
    const DesktopCase& c = GetParam();
    testsupport::DesktopLocale desktop(c.locale);
    const rt::LocaleProfile& p = desktop.profile();
    EXPECT_EQ(p.shortDateFormat, QString::fromLatin1(c.shortDate));
    EXPECT_EQ(p.listSeparator, QString::fromLatin1(c.list));
    EXPECT_EQ(p.decimalSeparator, QString::fromLatin1(c.decimal));
    EXPECT_EQ(p.dateOrder, c.order);
    // Qt reads a two-digit year as 19xx by default, so with yy the year 2031 would come back as
    // 1931.
    for (const QDate d : {QDate(1999, 12, 31), QDate(2031, 1, 2), QDate(2026, 1, 5)})
        EXPECT_EQ(QDate::fromString(d.toString(p.shortDateFormat), p.shortDateFormat), d) << d.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopProfile,
                         ::testing::Values(DesktopCase{"C.UTF-8", "yyyy-MM-dd", ",", ".", rt::DateOrder::YMD},
                                           DesktopCase{"en_US.UTF-8", "M/d/yyyy", ",", ".", rt::DateOrder::MDY},
                                           DesktopCase{"de_DE.UTF-8", "dd.MM.yyyy", ";", ",", rt::DateOrder::DMY},
                                           DesktopCase{"pt_BR.UTF-8", "dd/MM/yyyy", ";", ",", rt::DateOrder::DMY}),
                         [](const auto& info) { return testsupport::LocaleTestName(info.param.locale); });

TEST(DesktopLocale, TheLocaleComesBackAfterwards)
{
    const QString before = QLocale().name();
    {
        // The inner block ends the fixture's life before the last check.
        testsupport::DesktopLocale desktop("de_DE.UTF-8");
        EXPECT_EQ(QLocale().name(), QStringLiteral("de_DE"));
    }
    EXPECT_EQ(QLocale().name(), before);
}

} // namespace
