// SPDX-License-Identifier: MIT
// A project folder under each real desktop locale: VK-1000, with dates of 1999 and 2031 among its own, read
// from SAP and written as a folder through Tables > Import PS, and read back, gives the same memory tables,
// and the same folder and tables under every locale.

#include "tests/fixtures/desktop_locale.h"
#include "tests/tables/tables_fixture.h"

#include <gtest/gtest.h>

namespace
{

class DesktopFolder : public ::testing::TestWithParam<std::string>
{
};

TEST_P(DesktopFolder, TheSameTablesComeBackUnderEveryLocale)
{
    testsupport::DesktopLocale desktop(GetParam());
    coretest::TestAppOptions options = coretest::WithSapSystem();
    options.locale = desktop.profile();
    tablestest::TablesFixture f(options);
    f.system().db().Exec(
        QStringLiteral("UPDATE AFVC SET EARLY_START_DATE_FC = '20310303', EARLY_FINISH_DATE_FC = '20310314' "
                       "WHERE MANDT = '100' AND NETWORK = 'VK1000-MONT' AND ACTIVITY = '0090'"));
    f.system().db().Exec(QStringLiteral("UPDATE PRPS SET WBS_FORECAST_START_DATE = '19991129' "
                                        "WHERE MANDT = '100' AND WBS_ELEMENT = 'VK-1000-03'"));
    const QString folder = f.ImportTablesFromTheMenu();
    const QString before = f.MemoryText();
    EXPECT_TRUE(before.contains(QStringLiteral("20310314"))) << before.toStdString();
    EXPECT_TRUE(before.contains(QStringLiteral("19991129"))) << before.toStdString();
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString after = f.MemoryText();
    // Only the folder's cleaned column (texts holding the separator or a quote) may come back otherwise.
    const QStringList was = before.split(QLatin1Char('\n')), is = after.split(QLatin1Char('\n'));
    ASSERT_EQ(is.size(), was.size());
    for (qsizetype i = 0; i < was.size(); ++i)
        if (!was[i].contains(QLatin1Char(';')) && !was[i].contains(QLatin1Char('"'))) {
            EXPECT_EQ(is[i], was[i]);
        }
    EXPECT_TRUE(testsupport::MatchesGolden(after.toUtf8(), QStringLiteral("tables/golden/desktop/memory.txt")));
    const QMap<QString, QByteArray> files = tablestest::TablesFixture::FolderBytes(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_TRUE(testsupport::MatchesGolden(it.value(), QStringLiteral("tables/golden/desktop/") + it.key()))
            << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopFolder, ::testing::ValuesIn(testsupport::DesktopLocales()),
                         [](const auto& info) { return testsupport::LocaleTestName(info.param); });

} // namespace
