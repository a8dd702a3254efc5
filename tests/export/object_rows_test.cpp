// SPDX-License-Identifier: MIT
// The one-row-per-object check over the rows of a parameter table: the first object met twice, by the row
// where it comes again.

#include "export/object_rows.h"

#include <gtest/gtest.h>

namespace
{

using sapgui::AbapType;

sapgui::TablePtr Rows(const std::vector<std::pair<const char*, const char*>>& rows)
{
    const auto layout = std::make_shared<sapgui::Layout>(
        QStringLiteral("ZKEYS"), QVector<sapgui::FieldDef>{{QStringLiteral("TYPE"), AbapType::Char, 10, 0, false, {}},
                                                           {QStringLiteral("KEY"), AbapType::Char, 10, 0, false, {}},
                                                           {QStringLiteral("COUNT"), AbapType::Numc, 3, 0, false, {}}});
    auto table = std::make_shared<sapgui::Table>(layout, nullptr);
    for (const auto& [type, key] : rows) {
        const int r = table->AppendRow();
        table->SetValue(r, QStringLiteral("TYPE"), QString::fromLatin1(type));
        table->SetValue(r, QStringLiteral("KEY"), QString::fromLatin1(key));
    }
    return table;
}

TEST(RowsOfOneObject, FindsTheFirstObjectMetAgain)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rows;
        std::pair<int, int> expected;
    } cases[] = {
        {"every object once", {{"A", "1"}, {"A", "2"}, {"B", "1"}}, {0, 0}},
        {"values that run together alike are other objects", {{"AB", "C"}, {"A", "BC"}}, {0, 0}},
        {"a row with an empty key field names none", {{"A", ""}, {"A", ""}, {"", "1"}, {"", "1"}}, {0, 0}},
        {"one object twice", {{"A", "1"}, {"B", "2"}, {"A", "1"}}, {1, 3}},
        {"the object met again first wins, with its first row",
         {{"B", "2"}, {"A", "1"}, {"C", "3"}, {"A", "1"}, {"B", "2"}, {"A", "1"}},
         {2, 4}},
        {"three rows of one object: the first two", {{"X", "9"}, {"X", "9"}, {"X", "9"}}, {1, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowsOfOneObject(Rows(c.rows), {QStringLiteral("TYPE"), QStringLiteral("KEY")}), c.expected)
            << c.name;
    }
    // Many rows: the duplicate near the end is found among thousands of objects.
    std::vector<std::pair<const char*, const char*>> many;
    std::vector<QByteArray> keys;
    for (int i = 0; i < 5000; ++i)
        keys.push_back(QByteArray::number(i));
    for (const QByteArray& key : keys)
        many.emplace_back("K", key.constData());
    many.emplace_back("K", keys[4321].constData());
    EXPECT_EQ(RowsOfOneObject(Rows(many), {QStringLiteral("TYPE"), QStringLiteral("KEY")}), std::make_pair(4322, 5001));
    // A number field counts as named: its initial text is no empty value.
    EXPECT_EQ(RowsOfOneObject(Rows({{"A", "1"}, {"B", "2"}}), {QStringLiteral("COUNT")}), std::make_pair(1, 2));
}

} // namespace
