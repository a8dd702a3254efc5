// SPDX-License-Identifier: MIT
// Rows of a table past the blocks its cells are kept in: every cell stays where it was written while the
// table grows, a copy is its own, and a cleared table starts again from initial values.

#include "platform/sapgui/data_object.h"

#include <gtest/gtest.h>

namespace
{

using sapgui::AbapType;
using sapgui::FieldDef;

sapgui::Table MakeTable(int width)
{
    QVector<FieldDef> fields;
    for (int f = 0; f < width; ++f)
        fields.push_back({QStringLiteral("F%1").arg(f), f % 2 ? AbapType::Numc : AbapType::Char, 8, 0, false, {}});
    return sapgui::Table(std::make_shared<sapgui::Layout>(QStringLiteral("ZROWS"), fields), nullptr);
}

QString Written(int row, int field)
{
    return QStringLiteral("%1").arg(row * 100 + field, 8, 10, QLatin1Char('0'));
}

TEST(SapTableRows, CellsStayAcrossBlocksCopiesAndClearing)
{
    // A narrow table has many rows to a block, a wide one few; 3,000 rows pass many blocks of either.
    for (const int width : {1, 7, 65, 3000}) {
        SCOPED_TRACE(width);
        sapgui::Table table = MakeTable(width);
        const int rows = width == 3000 ? 40 : 3000;
        for (int r = 1; r <= rows; ++r) {
            if (r == rows / 2)
                table.Reserve(rows); // midway, as a reader that learns the size late
            ASSERT_EQ(table.AppendRow(), r);
            table.SetCell(r, r % width, Written(r, r % width));
        }
        for (int r = 1; r <= rows; ++r)
            for (int f : {0, r % width, width - 1})
                EXPECT_EQ(table.Cell(r, f), f == r % width ? Written(r, f) : table.layout().InitialRow()[size_t(f)])
                    << "row " << r << " field " << f;
        const sapgui::TablePtr copy = table.Clone();
        table.SetCell(rows, 0, QStringLiteral("changed"));
        EXPECT_EQ(copy->RowCount(), rows);
        EXPECT_EQ(copy->Cell(rows, rows % width), Written(rows, rows % width));
        EXPECT_NE(copy->Cell(rows, 0), QStringLiteral("changed"));
        table.Clear();
        EXPECT_EQ(table.RowCount(), 0);
        ASSERT_EQ(table.AppendRow(), 1);
        EXPECT_EQ(table.Cell(1, width - 1), table.layout().InitialRow()[size_t(width - 1)]);
    }
}

} // namespace
