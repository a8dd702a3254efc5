// SPDX-License-Identifier: MIT
// Rows of a table past the blocks its cells are kept in: every cell stays where it was written while the
// table grows, a copy is its own, and a cleared table starts again from initial values.

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/data_object.h"

#include <QDate>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

using sapgui::AbapType;
using sapgui::FieldDef;

// What a write raised, as "number description"; empty when it raised nothing.
template <typename Write> QString Outcome(Write write)
{
    try {
        write();
    } catch (const rt::RuntimeError& e) {
        return QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
    }
    return {};
}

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

// A table of one-character fields (an update layout's flags) gives back every value as it was written,
// null and empty apart, also after a value it cannot keep a byte for has been written, and in its copies.
TEST(SapTableRows, FlagTablesKeepEveryValueAsWritten)
{
    QVector<FieldDef> fields;
    for (int f = 0; f < 9; ++f)
        fields.push_back({QStringLiteral("F%1").arg(f), AbapType::Char, 1, 0, false, {}});
    const auto layout = std::make_shared<sapgui::Layout>(QStringLiteral("ZFLAGS"), fields);
    ASSERT_TRUE(layout->OneCharacterFields());
    const QString kept[] = {QString(), QStringLiteral(""), QStringLiteral("x"), QStringLiteral("X"),
                            QStringLiteral("\u00e9")};
    const QString wider[] = {QStringLiteral("ab"), QStringLiteral("\u4e00"), QString(QChar(0)), QString(QChar(1))};
    for (const QString& late : wider) {
        SCOPED_TRACE(late.toStdString());
        sapgui::Table table(layout, nullptr);
        std::vector<QString> expected;
        const int rows = 3000;
        for (int r = 1; r <= rows; ++r) {
            ASSERT_EQ(table.AppendRow(), r);
            for (int f = 0; f < 9; ++f) {
                expected.push_back((r + f) % 3 ? kept[size_t(r * 7 + f) % std::size(kept)] : QString());
                if (!expected.back().isNull())
                    table.SetCell(r, f, expected.back());
            }
        }
        table.SetText(7, table.FieldHandle("F3"), QStringLiteral("y"));
        expected[6 * 9 + 3] = QStringLiteral("y");
        table.SetValue(8, QStringLiteral("F4"), QStringLiteral("long"));
        expected[7 * 9 + 4] = QStringLiteral("l");
        ASSERT_EQ(table.AppendCopy(7), rows + 1);
        expected.insert(expected.end(), expected.begin() + 6 * 9, expected.begin() + 7 * 9);
        const auto check = [&](const sapgui::Table& t, const char* when) {
            ASSERT_EQ(size_t(t.RowCount()) * 9, expected.size()) << when;
            for (int r = 1; r <= t.RowCount(); ++r)
                for (int f = 0; f < 9; ++f) {
                    const QString& want = expected[size_t(r - 1) * 9 + size_t(f)];
                    ASSERT_EQ(t.Cell(r, f), want) << when << " row " << r << " field " << f;
                    ASSERT_EQ(t.Cell(r, f).isNull(), want.isNull()) << when << " row " << r << " field " << f;
                }
        };
        check(table, "kept");
        const sapgui::TablePtr before = table.Clone();
        ASSERT_EQ(expected[2500 * 9 + 5], QStringLiteral("x"));
        table.SetCell(2501, 5, late);
        expected[2500 * 9 + 5] = late;
        check(table, "widened");
        ASSERT_EQ(table.AppendRow(), rows + 2);
        expected.insert(expected.end(), 9, QString());
        table.SetCell(rows + 2, 0, QStringLiteral("x"));
        expected[size_t(rows + 1) * 9] = QStringLiteral("x");
        check(table, "grown");
        EXPECT_EQ(before->Cell(2501, 5), QStringLiteral("x"));
        table.Clear();
        ASSERT_EQ(table.AppendRow(), 1);
        EXPECT_TRUE(table.Cell(1, 8).isNull());
        table.SetCell(1, 8, QStringLiteral("x"));
        EXPECT_EQ(table.Cell(1, 8), QStringLiteral("x"));
    }
}

// Writing through a field's handle, and a text without its variant, lands the cell (or raises) as writing
// by name does; reading a cell as text gives its value's text.
TEST(SapTableRows, HandlesAndTextsWriteAsNamesDo)
{
    const QVector<FieldDef> fields{{QStringLiteral("NAME"), AbapType::Char, 4, 0, false, {}},
                                   {QStringLiteral("START"), AbapType::Dats, 8, 0, false, {}},
                                   {QStringLiteral("WORK"), AbapType::Quan, 5, 1, false, {}},
                                   {QStringLiteral("COUNT"), AbapType::Numc, 3, 0, false, {}},
                                   {QStringLiteral("KEY"), AbapType::Char, 4, 0, true, {}}};
    const auto layout = std::make_shared<sapgui::Layout>(QStringLiteral("ZHANDLES"), fields);
    sapgui::Table byName(layout, nullptr), byHandle(layout, nullptr);
    const struct {
        const char* field;
        const char* text;
    } writes[] = {{"NAME", "ab"},       {"NAME", "longer"},   {"NAME", "ab  "},     {"name", "x"},
                  {"KEY", "longer"},    {"START", "20260228"}, {"START", "20260230"}, {"START", ""},
                  {"WORK", "12.5"},     {"WORK", "1234.5"},    {"WORK", "99999"},    {"WORK", " 5 "},
                  {"COUNT", "7"},       {"COUNT", "007"},      {"COUNT", "1234"},    {"COUNT", "x1"},
                  {"NONE", "1"}};
    for (const auto& w : writes) {
        for (sapgui::Table* t : {&byName, &byHandle})
            t->AppendRow();
        const int row = byName.RowCount();
        const QString text = QString::fromLatin1(w.text);
        const QString named = Outcome([&] { byName.SetValue(row, QString::fromLatin1(w.field), text); });
        const QString handled = Outcome([&] { byHandle.SetText(row, byHandle.FieldHandle(w.field), text); });
        EXPECT_EQ(handled, named) << w.field << " \"" << w.text << "\"";
        for (int f = 0; f < layout->size(); ++f) {
            EXPECT_EQ(byHandle.Cell(row, f), byName.Cell(row, f)) << w.field << " \"" << w.text << "\"";
            EXPECT_EQ(byHandle.Text(row, f), byName.Value(row, layout->field(f).name).toString());
        }
    }
    // A buffer that names another field later finds that field, not the one it named before.
    char buffer[8] = "NAME";
    EXPECT_EQ(byHandle.FieldHandle(buffer), 0);
    std::strcpy(buffer, "work");
    EXPECT_EQ(byHandle.FieldHandle(buffer), 2);
    EXPECT_EQ(Outcome([&] { byHandle.SetValue(byHandle.RowCount() + 1, 0, 1); }).section(QLatin1Char(' '), 0, 0),
              QString::number(rt::kSubscript));
}

// A date or a number written without its variant lands the cell (or raises) as its variant does; a packed
// number's cell is its value rounded to the field's decimals in fixed form.
TEST(SapTableRows, DatesAndNumbersWriteAsTheirVariantsDo)
{
    const QVector<FieldDef> fields{{QStringLiteral("NAME"), AbapType::Char, 12, 0, false, {}},
                                   {QStringLiteral("START"), AbapType::Dats, 8, 0, false, {}},
                                   {QStringLiteral("WORK"), AbapType::Quan, 13, 3, false, {}},
                                   {QStringLiteral("AMOUNT"), AbapType::Curr, 17, 2, false, {}},
                                   {QStringLiteral("WHOLE"), AbapType::Dec, 3, 0, false, {}},
                                   {QStringLiteral("COUNT"), AbapType::Numc, 3, 0, false, {}},
                                   {QStringLiteral("COUNTER"), AbapType::Int4, 10, 0, false, {}},
                                   {QStringLiteral("FLOAT"), AbapType::Fltp, 16, 16, false, {}}};
    const auto layout = std::make_shared<sapgui::Layout>(QStringLiteral("ZTYPED"), fields);
    for (const rt::LocaleProfile& locale : {rt::LocaleProfile::EnglishUS(), rt::LocaleProfile::PortugueseBrazil()}) {
        const auto profile = std::make_shared<rt::LocaleProfile>(locale);
        sapgui::Table byVariant(layout, profile), typed(layout, profile);
        const auto compare = [&](int f, const QVariant& value, auto write) {
            for (sapgui::Table* t : {&byVariant, &typed})
                t->AppendRow();
            const int row = typed.RowCount();
            const QString expected = Outcome([&] { byVariant.SetValue(row, f, value); });
            EXPECT_EQ(Outcome([&] { write(row); }), expected) << f << " " << value.toString().toStdString();
            EXPECT_EQ(typed.Cell(row, f), byVariant.Cell(row, f)) << f << " " << value.toString().toStdString();
            return expected.isEmpty();
        };
        for (int f = 0; f < layout->size(); ++f) {
            // Days far apart and near, again after others, and none.
            for (const QDate& d : {QDate(2026, 1, 5), QDate(2026, 1, 6), QDate(2026, 9, 18), QDate(2026, 1, 5),
                                   QDate(1999, 12, 31), QDate(9999, 12, 31), QDate(1, 1, 1), QDate()})
                compare(f, d, [&](int row) { typed.SetDate(row, f, d); });
            for (const double v : {0.0, -0.0, 1.5, -1.5, 2.25, 0.125, -0.004, 0.0005, 2.675, 1234.5, 99999.0, 1e14 / 3,
                                   123456789012.345, -987654321.987, 4503599627370.495, 1e20, 7.5 / 8}) {
                const bool written = compare(f, v, [&](int row) { typed.SetNumber(row, f, v); });
                const FieldDef& field = layout->field(f);
                if (written &&
                    (field.type == AbapType::Quan || field.type == AbapType::Curr || field.type == AbapType::Dec)) {
                    const double scale = std::pow(10.0, field.decimals);
                    QString fixed = QString::number(std::round(v * scale) / scale, 'f', field.decimals);
                    if (std::round(v * scale) == 0 && fixed.startsWith(QLatin1Char('-')))
                        fixed.remove(0, 1);
                    EXPECT_EQ(typed.Cell(typed.RowCount(), f), fixed) << v;
                }
            }
        }
    }
}

} // namespace
