// SPDX-License-Identifier: MIT
// Rows grouped by one key field or two joined: table order within a group, keys found by their parts however
// the parts divide the joined text, keys too long for the stack, and tables absent or empty.

#include "import/row_groups.h"

#include <gtest/gtest.h>

namespace
{

using sapgui::AbapType;

// Checks that rows are grouped by the text of one field, or of two fields joined, over small
// tables built in memory. KeyTable makes a table of two character columns and appends the given
// rows; the tests hand it to RowGroups and then ask for groups by key parts or by row number. Rows
// are numbered from 1 and come back in table order, and a key without rows gives an empty span.
// RowsByGroup takes the group numbers of one table and lists another table's rows under them.
sapgui::TablePtr KeyTable(std::initializer_list<std::pair<QString, QString>> rows)
{
    const QVector<sapgui::FieldDef> fields = {
        {QStringLiteral("NETWORK"), AbapType::Char, 100, 0, false, {}},
        {QStringLiteral("ACTIVITY"), AbapType::Char, 100, 0, false, {}},
    };
    auto table = std::make_shared<sapgui::Table>(std::make_shared<sapgui::Layout>(QStringLiteral("ZKEYS"), fields),
                                                 std::make_shared<rt::LocaleProfile>(rt::LocaleProfile::EnglishUS()));
    for (const auto& [network, activity] : rows) {
        const int r = table->AppendRow();
        table->SetValue(r, QStringLiteral("NETWORK"), network);
        table->SetValue(r, QStringLiteral("ACTIVITY"), activity);
    }
    return table;
}

std::vector<int> Rows(std::span<const int> rows)
{
    // std::span has no equality of its own, so the rows are copied into a vector that gtest can
    // compare.
    return {rows.begin(), rows.end()};
}

} // namespace

TEST(RowGroups, JoinedKeysFindTheirRowsInTableOrder)
{
    const QString longNetwork(70, QLatin1Char('N'));
    const auto table = KeyTable({{"N1", "0010"},
                                 {"N2", "0010"},
                                 {"N10", "010"}, // the same joined text as the first row
                                 {"N1", "0020"},
                                 {longNetwork, "0010"},
                                 {"", ""},
                                 {"N1", "0010"}});
    const RowGroups groups(table, "NETWORK", "ACTIVITY");
    // Seven rows make five groups: "N10010" holds rows 1, 3 and 7, while row 2, row 4, the long
    // key and the empty key have one each.
    EXPECT_EQ(groups.Count(), 5);
    const struct {
        QString a, b;
        std::vector<int> rows;
    } cases[] = {
        {"N1", "0010", {1, 3, 7}},  {"N10", "010", {1, 3, 7}}, {"N10010", "", {1, 3, 7}}, {"", "N10010", {1, 3, 7}},
        {"N2", "0010", {2}},        {"N1", "0020", {4}},       {longNetwork, "0010", {5}}, {longNetwork + "0010", "", {5}},
        {"", "", {6}},              {"N1", "001", {}},         {"N3", "0010", {}},         {longNetwork, "0020", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(groups.RowsOf(c.a, c.b)), c.rows) << c.a.toStdString() << "|" << c.b.toStdString();
    EXPECT_EQ(groups.GroupOf(3), groups.GroupOf(1));
    // "N100" and "10" join to "N10010" too, a split that no row has, so the lookup cannot depend
    // on where the parts meet.
    EXPECT_EQ(groups.GroupOf(7), groups.Find(QStringLiteral("N100"), QStringLiteral("10")));

    const RowGroups byNetwork(table, "NETWORK");
    EXPECT_EQ(Rows(byNetwork.RowsOf(QStringLiteral("N1"))), std::vector<int>({1, 4, 7}));
    EXPECT_EQ(byNetwork.Find(QStringLiteral("N"), QStringLiteral("1")), byNetwork.GroupOf(1));
}

TEST(RowGroups, AbsentAndEmptyTablesHaveNoGroups)
{
    for (const RowGroups& groups : {RowGroups(), RowGroups(nullptr, "NETWORK"), RowGroups(KeyTable({}), "NETWORK")}) {
        EXPECT_TRUE(groups.IsEmpty());
        EXPECT_EQ(groups.Find(QStringLiteral("N1")), -1);
        // An empty key is a real key when a row has it, as row 6 above shows, but here there is no
        // row to find.
        EXPECT_TRUE(groups.RowsOf(QString()).empty());
    }
}

TEST(RowGroups, ManyKeysEachFindTheirOwnRow)
{
    const auto table = KeyTable({});
    for (int i = 0; i < 5000; ++i) {
        const int r = table->AppendRow();
        // The network repeats every 97 rows, but the activity is i itself, so the 5000 joined keys
        // differ: i = 100 gives "000000000003" and "0100".
        table->SetValue(r, QStringLiteral("NETWORK"), QStringLiteral("%1").arg(i % 97, 12, 10, QLatin1Char('0')));
        table->SetValue(r, QStringLiteral("ACTIVITY"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    const RowGroups groups(table, "NETWORK", "ACTIVITY");
    ASSERT_EQ(groups.Count(), 5000);
    for (int r = 1; r <= 5000; ++r)
        ASSERT_EQ(Rows(groups.RowsOf(table->Cell(r, 0), table->Cell(r, 1))), std::vector<int>({r})) << r;
}

TEST(RowGroups, AnotherTablesRowsByTheGroupOfTheirKey)
{
    const auto keys = KeyTable({{"N1", "0010"}, {"N2", "0010"}, {"N1", "0020"}});
    const auto other = KeyTable({{"N2", "0010"}, {"N10", "010"}, {"N9", "0010"}, {"N1", "0010"}, {"N2", "0010"}});
    const RowGroups groups(keys, "NETWORK", "ACTIVITY");
    const RowsByGroup rows(groups, other, "NETWORK", "ACTIVITY");
    EXPECT_EQ(Rows(rows.Rows(groups.GroupOf(1))), std::vector<int>({2, 4})) << "the same joined key, however divided";
    EXPECT_EQ(Rows(rows.Rows(groups.GroupOf(2))), std::vector<int>({1, 5}));
    // The other table has no row that joins to "N10020", so this group exists but is empty there.
    EXPECT_TRUE(rows.Rows(groups.GroupOf(3)).empty());
    EXPECT_TRUE(RowsByGroup(groups, nullptr, "NETWORK").Rows(0).empty());
}
