// SPDX-License-Identifier: MIT
#pragma once
// The dictionary's description of a table or structure row: fields in order, each with its ABAP type,
// length and decimals. Shared by the controls (typed cells) and the simulated system (storage).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace sapgui {

enum class AbapType { Clnt, Char, Numc, Dats, Tims, Cuky, Unit, Lang, Quan, Curr, Dec, Int4, Fltp };

// "CHAR", "NUMC" ... ; an unknown name gives Char and ok false.
AbapType AbapTypeFromName(const QString& name, bool* ok = nullptr);
QString AbapTypeName(AbapType t);
// The internal type letter RFC_READ_TABLE reports (C, N, D, T, P, I, F).
QChar InternalTypeLetter(AbapType t);
bool IsNumeric(AbapType t);  // QUAN, CURR, DEC, INT4, FLTP
bool IsTextLike(AbapType t); // CLNT, CHAR, CUKY, UNIT, LANG

struct FieldDef {
    QString name;     // upper case
    AbapType type = AbapType::Char;
    int length = 0;   // characters (digits for packed numbers)
    int decimals = 0;
    bool key = false;
    QString text;

    // Width of the field's internal text form in RFC_READ_TABLE's work area.
    int OutputLength() const;
};

class Layout {
public:
    Layout() = default;
    Layout(QString name, QVector<FieldDef> fields);

    const QString& name() const { return name_; }
    const QVector<FieldDef>& fields() const { return fields_; }
    int size() const { return int(fields_.size()); }
    const FieldDef& field(int i) const { return fields_[i]; }
    // Index of a field by name without regard to case; -1 when absent.
    int IndexOf(const QString& fieldName) const;
    // The initial value of every field in internal form, in field order.
    const std::vector<QString>& InitialRow() const { return initial_; }
    // The field's name in Latin-1, empty when it has a character outside Latin-1.
    const QByteArray& Latin1Name(int i) const { return latin1_[size_t(i)]; }
    // Every field a CHAR of one character that is no key: an update layout's flags.
    bool OneCharacterFields() const { return oneCharacter_; }

private:
    QString name_;
    QVector<FieldDef> fields_;
    QHash<QString, int> index_;
    std::vector<QString> initial_;
    std::vector<QByteArray> latin1_;
    bool oneCharacter_ = false;
};

using LayoutPtr = std::shared_ptr<const Layout>;

} // namespace sapgui
