// SPDX-License-Identifier: MIT
#pragma once
// SAP's table factory: tables and structures whose cells are typed by a dictionary layout. Names of
// fields match without regard to case; rows count from 1. A bad row or field raises run-time error 9.

#include "platform/runtime/locale_profile.h"
#include "platform/sapgui/layout.h"

#include <QDate>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace sapgui {

using LocalePtr = std::shared_ptr<const rt::LocaleProfile>;

class DataObject {
public:
    DataObject(LayoutPtr layout, LocalePtr locale);
    virtual ~DataObject() = default;

    const Layout& layout() const { return *layout_; }
    const LayoutPtr& layoutPtr() const { return layout_; }
    const LocalePtr& locale() const { return locale_; }
    // The field's index; raises 9 when the layout has no such field.
    int FieldIndex(const QString& field) const;

protected:
    LayoutPtr layout_;
    LocalePtr locale_;
};

class Table;
using TablePtr = std::shared_ptr<Table>;

// One row of a table, as `Rows` hands them out.
class RowRef {
public:
    RowRef(Table* table, int row) : table_(table), row_(row) {}
    QVariant Value(const QString& field) const;
    QVariant operator()(const QString& field) const { return Value(field); }
    void SetValue(const QString& field, const QVariant& value) const;
    int Index() const { return row_; }

private:
    Table* table_;
    int row_;
};

class Table : public DataObject {
public:
    Table(LayoutPtr layout, LocalePtr locale);

    int RowCount() const { return rows_; }
    // A new row of initial values at the end; answers its number.
    int AppendRow();
    // A new row at the end holding the cells of another; answers its number. Raises 9 for a bad row.
    int AppendCopy(int row);
    int appendrow() { return AppendRow(); }
    std::vector<RowRef> Rows();
    void Clear();
    void Refresh() { Clear(); }

    QVariant Value(int row, const QString& field) const;
    QVariant operator()(int row, const QString& field) const { return Value(row, field); }
    void SetValue(int row, const QString& field, const QVariant& value);

    // Value(row, field).toString() by the field's index, without a variant for a field read as text.
    QString Text(int row, int field) const;

    // The index of a field named in Latin-1, kept per table by the name's address and checked against the
    // name: the export writes many rows of the same few fields. Raises 9 as FieldIndex does.
    int FieldHandle(const char* name)
    {
        // The common case inline: the slot of the name's address holds it, confirmed by its spelling.
        if (!handles_.empty()) {
            const auto& [address, index] = handles_[HandleSlot(name)];
            if (address == name) {
                const QByteArray& spelt = layout_->Latin1Name(index);
                if (!spelt.isEmpty() && std::strcmp(name, spelt.constData()) == 0)
                    return index;
            }
        }
        return FindFieldHandle(name);
    }
    void SetValue(int row, int field, const QVariant& value);
    // SetValue of a text; a text that already is the field's internal form is shared, not copied.
    void SetText(int row, int field, const QString& text);
    // SetValue of a date and of a number, the same cell without a variant.
    void SetDate(int row, int field, const QDate& date);
    void SetNumber(int row, int field, double value);

    // Internal forms, for the transport and the simulated system (index from 0, row from 1).
    const QString& Cell(int row, int field) const { return CellAt(row, field); }
    void SetCell(int row, int field, QString internal)
    {
        if (compact_)
            SetCode(row, field, std::move(internal));
        else
            TextAt(row, field) = std::move(internal);
    }
    void Reserve(int rows);
    // A deep copy (the call recorder keeps what was passed).
    TablePtr Clone() const;

private:
    void CheckRow(int row) const
    {
        if (row < 1 || row > rows_)
            RaiseNoRow(row);
    }
    [[noreturn]] void RaiseNoRow(int row) const;
    size_t HandleSlot(const char* name) const
    {
        return (reinterpret_cast<uintptr_t>(name) >> 3) & (handles_.size() - 1);
    }
    int FindFieldHandle(const char* name);
    // Blocks sized for the cells the table keeps now.
    void ShapeBlocks();
    // The block the next row goes into, its room reserved.
    std::vector<QString>& NextRowBlock();
    std::vector<uint8_t>& NextCodeBlock();
    size_t Offset(int row, int field) const
    {
        return (size_t(row - 1) & chunkMask_) * size_t(layout_->size()) + size_t(field);
    }
    const QString& CellAt(int row, int field) const
    {
        const size_t block = size_t(row - 1) >> chunkShift_;
        if (compact_)
            return CodeText(codes_[block][Offset(row, field)]);
        return chunks_[block][Offset(row, field)];
    }
    QString& TextAt(int row, int field) { return chunks_[size_t(row - 1) >> chunkShift_][Offset(row, field)]; }
    // A compact cell's text: 0 the initial (null) text, 1 an empty one, any other code that Latin-1 character.
    static const QString& CodeText(uint8_t code);
    void SetCode(int row, int field, QString internal);
    // Leaves the compact form for texts in every cell, for a value no code holds.
    void Expand();

    // The cells row after row in blocks of a power of two rows, each below the allocator's threshold for a
    // mapping of its own: a block per row made the allocator gather its free memory at every row, and one
    // block for the whole table was moved at every growth and mapped afresh (and unmapped) by every large
    // table, so that its pages faulted in again each time.
    std::vector<std::vector<QString>> chunks_;
    // A table of flags (every field one character) keeps a byte a cell instead: most cells of an update
    // row stay initial, and a text a cell made the large update tables of an export cost more than their
    // data rows.
    std::vector<std::vector<uint8_t>> codes_;
    bool compact_ = false;
    // Field handles by the address of their name, eight slots a field or more.
    std::vector<std::pair<const char*, int>> handles_;
    int chunkShift_ = 0;
    size_t chunkMask_ = 0;
    int rows_ = 0;
};

class Structure : public DataObject {
public:
    Structure(LayoutPtr layout, LocalePtr locale);

    QVariant Value(const QString& field) const;
    QVariant operator()(const QString& field) const { return Value(field); }
    void SetValue(const QString& field, const QVariant& value);
    void Clear();

    const QString& Cell(int field) const { return cells_[size_t(field)]; }
    void SetCell(int field, QString internal) { cells_[size_t(field)] = std::move(internal); }
    std::shared_ptr<Structure> Clone() const;

private:
    std::vector<QString> cells_;
};

using StructurePtr = std::shared_ptr<Structure>;

} // namespace sapgui
