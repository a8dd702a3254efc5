// SPDX-License-Identifier: MIT
#include "platform/sapgui/data_object.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace sapgui {

DataObject::DataObject(LayoutPtr layout, LocalePtr locale) : layout_(std::move(layout)), locale_(std::move(locale))
{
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
    // About 64 KB of cells a block: under the 128 KB from which the allocator maps a block on its own.
    const size_t rowBytes = std::max<size_t>(1, size_t(layout_->size())) * sizeof(QString);
    while (chunkShift_ < 16 && (rowBytes << (chunkShift_ + 1)) <= 64 * 1024)
        ++chunkShift_;
    chunkMask_ = (size_t(1) << chunkShift_) - 1;
}

std::vector<QString>& Table::NextRowBlock()
{
    const size_t r = size_t(rows_);
    if ((r >> chunkShift_) == chunks_.size()) {
        chunks_.emplace_back();
        chunks_.back().reserve(size_t(layout_->size()) << chunkShift_);
    }
    return chunks_[r >> chunkShift_];
}

int Table::AppendRow()
{
    const std::vector<QString>& initial = layout_->InitialRow();
    std::vector<QString>& chunk = NextRowBlock();
    chunk.insert(chunk.end(), initial.begin(), initial.end());
    return ++rows_;
}

int Table::AppendCopy(int row)
{
    CheckRow(row);
    std::vector<QString>& chunk = NextRowBlock();
    // Cell by cell: the row copied may lie in the block being filled, whose room is reserved.
    for (int f = 0; f < layout_->size(); ++f)
        chunk.push_back(CellAt(row, f));
    return ++rows_;
}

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
    rows_ = 0;
}

void Table::CheckRow(int row) const
{
    if (row < 1 || row > RowCount())
        rt::Raise(rt::kSubscript, QStringLiteral("Row %1 does not exist in %2").arg(row).arg(layout_->name()));
}

QVariant Table::Value(int row, const QString& field) const
{
    CheckRow(row);
    const int f = FieldIndex(field);
    return FromInternal(layout_->field(f), Cell(row, f));
}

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
    return i == fieldName.size();
}

} // namespace

int Table::FieldHandle(const char* name)
{
    // Eight slots a field and more: a name seldom finds its slot taken by another.
    if (handles_.empty())
        handles_.assign(size_t(8) << std::bit_width(unsigned(layout_->size())), {nullptr, -1});
    auto& slot = handles_[(reinterpret_cast<uintptr_t>(name) >> 3) & (handles_.size() - 1)];
    // The address finds the slot, the name confirms it: a buffer may name another field later. Names are
    // mostly spelt as the layout spells them, which one byte comparison confirms.
    if (slot.first == name) {
        const QByteArray& spelt = layout_->Latin1Name(slot.second);
        if ((!spelt.isEmpty() && std::strcmp(name, spelt.constData()) == 0) ||
            SameName(name, layout_->field(slot.second).name))
            return slot.second;
    }
    const int index = FieldIndex(QString::fromLatin1(name));
    slot = {name, index};
    return index;
}

void Table::SetValue(int row, int field, const QVariant& value)
{
    CheckRow(row);
    SetCell(row, field, ToInternal(layout_->field(field), value, *locale_));
}

void Table::SetText(int row, int field, const QString& text)
{
    CheckRow(row);
    SetCell(row, field, TextCell(layout_->field(field), text, *locale_));
}

TablePtr Table::Clone() const
{
    return std::make_shared<Table>(*this);
}

Structure::Structure(LayoutPtr layout, LocalePtr locale) : DataObject(std::move(layout), std::move(locale))
{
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
