// SPDX-License-Identifier: MIT
#include "platform/sapgui/layout.h"

#include "platform/sapgui/cell.h"

#include <algorithm>

namespace sapgui {

namespace {
// Translates between ABAP type names and AbapType through one table, and prepares what a Layout is
// asked for often. Its constructor derives the name index, the initial values, the Latin-1 names
// and the one-character flag from the field list in one go. The lists run in field order, so an
// index from IndexOf fits them all, and the fields must not change afterwards.
struct TypeName {
    AbapType type;
    const char* name;
    char letter;
};
constexpr TypeName kTypes[] = {
    {AbapType::Clnt, "CLNT", 'C'}, {AbapType::Char, "CHAR", 'C'}, {AbapType::Numc, "NUMC", 'N'}, {AbapType::Dats, "DATS", 'D'},
    {AbapType::Tims, "TIMS", 'T'}, {AbapType::Cuky, "CUKY", 'C'}, {AbapType::Unit, "UNIT", 'C'},
    {AbapType::Lang, "LANG", 'C'}, {AbapType::Quan, "QUAN", 'P'}, {AbapType::Curr, "CURR", 'P'},
    {AbapType::Dec, "DEC", 'P'},   {AbapType::Int4, "INT4", 'I'}, {AbapType::Fltp, "FLTP", 'F'},
};
} // namespace

AbapType AbapTypeFromName(const QString& name, bool* ok)
{
    const QString upper = name.trimmed().toUpper();
    for (const auto& t : kTypes) {
        if (upper == QLatin1String(t.name)) {
            if (ok)
                *ok = true;
            return t.type;
        }
    }
    if (ok)
        *ok = false;
    return AbapType::Char;
}

QString AbapTypeName(AbapType type)
{
    for (const auto& t : kTypes)
        if (t.type == type)
            return QLatin1String(t.name);
    return QStringLiteral("CHAR");
}

QChar InternalTypeLetter(AbapType type)
{
    // Several types share a letter (QUAN, CURR and DEC all give P), so a letter cannot be turned
    // back into its type.
    for (const auto& t : kTypes)
        if (t.type == type)
            return QLatin1Char(t.letter);
    return QLatin1Char('C');
}

bool IsNumeric(AbapType t)
{
    return t == AbapType::Quan || t == AbapType::Curr || t == AbapType::Dec || t == AbapType::Int4 ||
           t == AbapType::Fltp;
}

bool IsTextLike(AbapType t)
{
    return t == AbapType::Clnt || t == AbapType::Char || t == AbapType::Cuky || t == AbapType::Unit || t == AbapType::Lang;
}

int FieldDef::OutputLength() const
{
    switch (type) {
    case AbapType::Dats:
        return 8;
    case AbapType::Tims:
        return 6;
    // A packed field of 13 digits with 3 decimals is 13 + 1 + 1 = 15 wide, without decimals 14.
    case AbapType::Quan:
    case AbapType::Curr:
    case AbapType::Dec:
        // digits, the decimal point and a sign
        return length + (decimals > 0 ? 1 : 0) + 1;
    // The longest value, -2147483648, has ten digits and a sign.
    case AbapType::Int4:
        return 11;
    case AbapType::Fltp:
        return 24;
    default:
        return length;
    }
}

Layout::Layout(QString name, QVector<FieldDef> fields) : name_(std::move(name)), fields_(std::move(fields))
{
    for (int i = 0; i < fields_.size(); ++i) {
        // With a repeated name the later field takes over the index entry, while both keep their
        // place in the lists.
        index_.insert(fields_[i].name.toUpper(), i);
        initial_.push_back(InitialValue(fields_[i]));
        // Converting back and comparing reveals a name that Latin-1 cannot hold. Its empty entry
        // makes Table::FieldHandle take the slower search.
        const QByteArray latin1 = fields_[i].name.toLatin1();
        latin1_.push_back(QString::fromLatin1(latin1) == fields_[i].name ? latin1 : QByteArray());
    }
    // all_of is true for an empty list, so a layout without fields is excluded first.
    oneCharacter_ = !fields_.isEmpty() && std::all_of(fields_.begin(), fields_.end(), [](const FieldDef& f) {
        return f.type == AbapType::Char && f.length == 1 && !f.key;
    });
}

int Layout::IndexOf(const QString& fieldName) const
{
    // Most callers already spell the name in upper case.
    auto it = index_.constFind(fieldName);
    // The keys are upper case: "matnr" misses at first and is found as "MATNR", while an absent
    // name costs both searches.
    if (it == index_.constEnd())
        it = index_.constFind(fieldName.toUpper());
    return it == index_.constEnd() ? -1 : it.value();
}

} // namespace sapgui
