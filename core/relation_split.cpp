// SPDX-License-Identifier: MIT
#include "core/relation_split.h"

#include "core/settings.h"
#include "platform/runtime/text.h"

namespace
{

// InStr's position (from 1, 0 when absent; an empty word is found at once) in a view.
qsizetype Position(QStringView text, const QString& word)
{
    return word.isEmpty() ? 1 : text.indexOf(word) + 1;
}

bool Ascii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 127)
            return false;
    return true;
}

// Cuts the unit letter off the lag: everything from its first occurrence in capitals on goes. Capitals of
// other than ASCII letters may be longer than the letter, and the position counts in them.
void TakeUnit(RelationParts& out, QStringView& lag, char16_t letter, const QString& unit)
{
    qsizetype u = 0;
    if (Ascii(lag)) {
        for (qsizetype i = 0; i < lag.size() && u == 0; ++i)
            if (QChar::toUpper(lag[i].unicode()) == letter)
                u = i + 1;
    } else {
        u = rt::InStr(rt::UCase(lag.toString()), QString(QChar(letter)));
    }
    if (u > 0) {
        lag = lag.left(u - 1);
        out.gRelLagUnit = unit;
    }
}

} // namespace

RelationSplitter::RelationSplitter(const Settings& s)
{
    if (s.OptPT)
        project_ = {QStringLiteral("TI"), QStringLiteral("II"), QStringLiteral("TT"), QStringLiteral("IT")};
    else if (s.OptCT)
        project_ = {s.tipoFS, s.tipoSS, s.tipoFF, s.tipoSF};
    else
        project_ = {QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"), QStringLiteral("SF")};
    translations_ = {{
        {{QStringLiteral("FS"), QStringLiteral("TI"), s.tipoFS}, s.pstipoFS},
        {{QStringLiteral("SS"), QStringLiteral("II"), s.tipoSS}, s.pstipoSS},
        {{QStringLiteral("FF"), QStringLiteral("TT"), s.tipoFF}, s.pstipoFF},
        {{QStringLiteral("SF"), QStringLiteral("IT"), s.tipoSF}, s.pstipoSF},
    }};
}

void RelationSplitter::Split(RelationParts& out, const QString& item) const
{
    out.gRelLagUnit.clear();

    // Views into the item: only the parts kept become texts of their own.
    qsizetype p = item.indexOf(QLatin1Char('+'));
    if (p < 0)
        p = item.indexOf(QLatin1Char('-'));
    const QStringView type = p < 0 ? QStringView(item) : QStringView(item).left(p);

    // The finish-start word is looked for in the whole item, the others before the lag only; the position
    // found counts in the type either way.
    qsizetype q = Position(item, project_[0]);
    for (size_t w = 1; w < project_.size() && q == 0; ++w)
        q = Position(type, project_[w]);
    // The type as the item writes it (null when the position lies past it), until a translation takes it.
    const QString* translated = q > 0 ? nullptr : &translations_[0].ps;
    QStringView current = q > 0 ? (q > type.size() ? QStringView() : type.sliced(q - 1)) : QStringView(*translated);
    for (const Translation& t : translations_) {
        for (const QString& word : t.words) {
            if (current == word) {
                translated = &t.ps;
                current = t.ps;
                break;
            }
        }
    }
    if (translated)
        out.gRelType = *translated;
    else if (q > type.size())
        out.gRelType = QString();
    else if (current.size() == item.size())
        out.gRelType = item;
    else
        out.gRelType = current.toString();

    if (p < 0) {
        out.gRelLag.clear();
        return;
    }
    QStringView lag = QStringView(item).sliced(p);
    TakeUnit(out, lag, u'D', QStringLiteral("DAY"));
    TakeUnit(out, lag, u'H', QStringLiteral("H"));
    TakeUnit(out, lag, u'%', QStringLiteral("%"));
    out.gRelLag = lag.toString();
}
