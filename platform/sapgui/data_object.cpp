// SPDX-License-Identifier: MIT
#include "platform/sapgui/data_object.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace sapgui {

// Keeps rows of cells typed by a layout, each cell in its field's internal form, which Value and
// SetValue convert to and from variants. A Table call checks the row, turns the field into an
// index and finds the cell by block and offset. A table of one-character flags starts with a byte
// a cell and changes to texts at the first value that has no code. ShapeBlocks must run whenever
// the form changes and before rows are added, since cell addresses depend on the shift and mask it
// sets. Structure holds a single row under the same conversions.
DataObject::DataObject(LayoutPtr layout, LocalePtr locale) : layout_(std::move(layout)), locale_(std::move(locale))
{
    // The setters dereference locale_, so a null one is replaced here.
    if (!locale_)
        locale_ = std::make_shared<rt::LocaleProfile>(rt::LocaleProfile::EnglishUS());
}

int DataObject::FieldIndex(const QString& field) const
{
    const int i = layout_->IndexOf(field);
    if (i < 0)
        rt::Raise(rt::kSubscript, QStringLiteral("Field %1 does not exist in %2").arg(field, layout_->name()));
    return i;
}

QVariant RowRef::Value(const QString& field) const
{
    return table_->Value(row_, field);
}

void RowRef::SetValue(const QString& field, const QVariant& value) const
{
    table_->SetValue(row_, field, value);
}

Table::Table(LayoutPtr layout, LocalePtr locale) : DataObject(std::move(layout), std::move(locale))
{
    // The form is chosen before the blocks are shaped, because the bytes per cell enter the block
    // size.
    compact_ = layout_->OneCharacterFields();
    ShapeBlocks();
}

void Table::ShapeBlocks()
{
    // About 64 KB of cells a block: under the 128 KB from which the allocator maps a block on its own.
    const size_t rowBytes = std::max<size_t>(1, size_t(layout_->size())) * (compact_ ? 1 : sizeof(QString));
    chunkShift_ = 0;
    // Finds the largest power of two of rows that fits. Ten flag fields take 10 bytes a row: 10 <<
    // 12 is 40960 and fits, 10 << 13 is 81920 and does not, so the shift is 12 and the mask 4095.
    // A row wider than 32 KB leaves the shift at 0, one row a block.
    while (chunkShift_ < 16 && (rowBytes << (chunkShift_ + 1)) <= 64 * 1024)
        ++chunkShift_;
    chunkMask_ = (size_t(1) << chunkShift_) - 1;
}

void Table::Reserve(int rows)
{
    // Makes room for the block list only; the cells of a block are reserved when NextBlock opens
    // it.
    const size_t blocks = (size_t(rows) >> chunkShift_) + 1;
    if (compact_)
        codes_.reserve(blocks);
    else
        chunks_.reserve(blocks);
}

namespace
{

template <typename Cell>
std::vector<Cell>& NextBlock(std::vector<std::vector<Cell>>& blocks, int rows, int shift, int width)
{
    // The count of rows so far is also the zero-based index of the row to come. It reaches a block
    // not yet there when the table is empty or the last block is full: with shift 12, row index
    // 4096 gives 1 while one block exists.
    const size_t r = size_t(rows);
    if ((r >> shift) == blocks.size()) {
        blocks.emplace_back();
        blocks.back().reserve(size_t(width) << shift);
    }
    return blocks[r >> shift];
}

// The code of a text a compact cell can hold (see CodeText); -1 for any other.
int CodeOf(const QString& text)
{
    if (text.isNull())
        return 0;
    if (text.isEmpty())
        return 1;
    // Longer texts become 0 here and are refused together with the characters 0 and 1, whose codes
    // already mean null and empty. "A" gives 65, a character from 256 up gives -1.
    const char16_t c = text.size() == 1 ? text.front().unicode() : 0;
    return c >= 2 && c < 256 ? int(c) : -1;
}

} // namespace

std::vector<QString>& Table::NextRowBlock()
{
    return NextBlock(chunks_, rows_, chunkShift_, layout_->size());
}

std::vector<uint8_t>& Table::NextCodeBlock()
{
    return NextBlock(codes_, rows_, chunkShift_, layout_->size());
}

const QString& Table::CodeText(uint8_t code)
{
    // Texts in static storage: handing them out and copying them counts no references.
    static constexpr std::array<char16_t, 256> kLatin1 = [] {
        std::array<char16_t, 256> a{};
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = char16_t(i);
        return a;
    }();
    // Entry 0 stays a default QString, which is null and so distinct from the empty text in entry
    // 1. CodeOf draws the same line, and the two must change together.
    static const std::array<QString, 256> kTexts = [] {
        std::array<QString, 256> t;
        t[1] = QStringLiteral("");
        // fromRawData keeps the pointer and copies nothing, so kLatin1 must outlive the texts
        // handed out.
        for (size_t i = 2; i < t.size(); ++i)
            t[i] = QString::fromRawData(reinterpret_cast<const QChar*>(&kLatin1[i]), 1);
        return t;
    }();
    return kTexts[code];
}

void Table::SetCode(int row, int field, QString internal)
{
    if (const int code = CodeOf(internal); code >= 0) {
        codes_[size_t(row - 1) >> chunkShift_][Offset(row, field)] = uint8_t(code);
        return;
    }
    // One value without a code converts the whole table. The cell can be addressed only
    // afterwards, when chunks_ is filled and the new shift and mask are set.
    Expand();
    TextAt(row, field) = std::move(internal);
}

void Table::Expand()
{
    const std::vector<std::vector<uint8_t>> codes = std::move(codes_);
    // ShapeBlocks overwrites the shift and mask, but the old bytes must still be read by the
    // former ones, hence the copies.
    const int shift = chunkShift_;
    const size_t mask = chunkMask_, width = size_t(layout_->size());
    const int rows = rows_;
    codes_.clear();
    compact_ = false;
    ShapeBlocks();
    // rows_ itself counts the rebuilt rows, because NextRowBlock picks the block by it; it ends at
    // its former value.
    for (rows_ = 0; rows_ < rows;) {
        const size_t r = size_t(rows_);
        const uint8_t* row = codes[r >> shift].data() + (r & mask) * width;
        std::vector<QString>& chunk = NextRowBlock();
        for (size_t f = 0; f < width; ++f)
            chunk.push_back(CodeText(row[f]));
        ++rows_;
    }
}

int Table::AppendRow()
{
    if (compact_) {
        std::vector<uint8_t>& chunk = NextCodeBlock();
        chunk.insert(chunk.end(), size_t(layout_->size()), uint8_t(0));
        return ++rows_;
    }
    const std::vector<QString>& initial = layout_->InitialRow();
    std::vector<QString>& chunk = NextRowBlock();
    chunk.insert(chunk.end(), initial.begin(), initial.end());
    return ++rows_;
}

int Table::AppendCopy(int row)
{
    CheckRow(row);
    // Cell by cell: the row copied may lie in the block being filled, whose room is reserved.
    if (compact_) {
        // Opening a block can move the outer vector, so the source cell is looked up by index only
        // after this.
        std::vector<uint8_t>& chunk = NextCodeBlock();
        const size_t block = size_t(row - 1) >> chunkShift_;
        for (int f = 0; f < layout_->size(); ++f)
            chunk.push_back(codes_[block][Offset(row, f)]);
        return ++rows_;
    }
    std::vector<QString>& chunk = NextRowBlock();
    for (int f = 0; f < layout_->size(); ++f)
        chunk.push_back(CellAt(row, f));
    return ++rows_;
}

// Each RowRef holds a plain pointer to this table and a row number, not the cells. The table must
// outlive them, and after Clear their use raises error 9 until a row of that number exists again.
std::vector<RowRef> Table::Rows()
{
    std::vector<RowRef> rows;
    rows.reserve(size_t(rows_));
    for (int r = 1; r <= RowCount(); ++r)
        rows.emplace_back(this, r);
    return rows;
}

void Table::Clear()
{
    chunks_.clear();
    codes_.clear();
    rows_ = 0;
    // An expanded table returns to bytes here if its layout allows it. The handles stay valid, as
    // the layout is the same.
    compact_ = layout_->OneCharacterFields();
    ShapeBlocks();
}

void Table::RaiseNoRow(int row) const
{
    rt::Raise(rt::kSubscript, QStringLiteral("Row %1 does not exist in %2").arg(row).arg(layout_->name()));
}

QVariant Table::Value(int row, const QString& field) const
{
    CheckRow(row);
    const int f = FieldIndex(field);
    return FromInternal(layout_->field(f), Cell(row, f));
}

// Only dates and numeric types are converted; other cells are returned as stored. The field index
// is taken as given, so it should come from FieldIndex or FieldHandle.
QString Table::Text(int row, int field) const
{
    CheckRow(row);
    const FieldDef& f = layout_->field(field);
    if (f.type == AbapType::Dats || IsNumeric(f.type))
        return FromInternal(f, Cell(row, field)).toString();
    return Cell(row, field);
}

void Table::SetValue(int row, const QString& field, const QVariant& value)
{
    CheckRow(row);
    const int f = FieldIndex(field);
    SetCell(row, f, ToInternal(layout_->field(f), value, *locale_));
}

namespace
{

bool SameName(const char* name, const QString& fieldName)
{
    qsizetype i = 0;
    for (; name[i] != 0; ++i) {
        const char c = name[i] >= 'a' && name[i] <= 'z' ? char(name[i] - 'a' + 'A') : name[i];
        if (i >= fieldName.size() || fieldName[i] != QLatin1Char(c))
            return false;
    }
    // Refuses a name that is only the beginning of the field's: "MAT" against "MATNR" ends at 3,
    // not 5.
    return i == fieldName.size();
}

} // namespace

// HandleSlot masks the address with the size minus one, so the number of slots must be a power of
// two: 10 fields have bit width 4, which gives 8 << 4 = 128. Unused slots hold a null address, so
// their index -1 is not looked up for a real name.
int Table::FindFieldHandle(const char* name)
{
    // Eight slots a field and more: a name seldom finds its slot taken by another.
    if (handles_.empty())
        handles_.assign(size_t(8) << std::bit_width(unsigned(layout_->size())), {nullptr, -1});
    auto& slot = handles_[HandleSlot(name)];
    // The address finds the slot, the name confirms it: a buffer may name another field later. A name
    // spelt otherwise than the layout (lower case) is confirmed here.
    if (slot.first == name && SameName(name, layout_->field(slot.second).name))
        return slot.second;
    const int index = FieldIndex(QString::fromLatin1(name));
    // Reached only when FieldIndex found the field, so an unknown name leaves the slot alone. Two
    // names sharing a slot displace each other, which costs a new search but gives no wrong index.
    slot = {name, index};
    return index;
}

void Table::SetValue(int row, int field, const QVariant& value)
{
    CheckRow(row);
    SetCell(row, field, ToInternal(layout_->field(field), value, *locale_));
}

// In a compact table a single character such as "X" is stored directly as its byte, 88. Blanks,
// empty or longer texts and characters without a code pass through TextCell, and SetCell may then
// expand the table.
void Table::SetText(int row, int field, const QString& text)
{
    CheckRow(row);
    // A flag is its one character as written (TextCell only trims a blank).
    if (const int code = compact_ && text.size() == 1 && text.front() != QLatin1Char(' ') ? CodeOf(text) : -1;
        code >= 2) {
        codes_[size_t(row - 1) >> chunkShift_][Offset(row, field)] = uint8_t(code);
        return;
    }
    SetCell(row, field, TextCell(layout_->field(field), text, *locale_));
}

void Table::SetDate(int row, int field, const QDate& date)
{
    CheckRow(row);
    SetCell(row, field, DateToInternal(layout_->field(field), date, *locale_));
}

void Table::SetNumber(int row, int field, double value)
{
    CheckRow(row);
    SetCell(row, field, NumberToInternal(layout_->field(field), value, *locale_));
}

// The copy has its own cells but shares the layout and locale; RowRefs of the original keep
// pointing to the original.
TablePtr Table::Clone() const
{
    return std::make_shared<Table>(*this);
}

Structure::Structure(LayoutPtr layout, LocalePtr locale) : DataObject(std::move(layout), std::move(locale))
{
    // Gives cells_ one entry a field, which Cell and SetCell index without a check.
    Clear();
}

QVariant Structure::Value(const QString& field) const
{
    const int f = FieldIndex(field);
    return FromInternal(layout_->field(f), cells_[size_t(f)]);
}

void Structure::SetValue(const QString& field, const QVariant& value)
{
    const int f = FieldIndex(field);
    cells_[size_t(f)] = ToInternal(layout_->field(f), value, *locale_);
}

void Structure::Clear()
{
    cells_ = layout_->InitialRow();
}

std::shared_ptr<Structure> Structure::Clone() const
{
    return std::make_shared<Structure>(*this);
}

} // namespace sapgui
