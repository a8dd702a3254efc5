// SPDX-License-Identifier: MIT
#include "core/relation_split.h"

#include "core/settings.h"
#include "platform/runtime/text.h"

#include <array>

namespace
{

struct Words {
    QString fs, ss, ff, sf;
};

Words ProjectWords(const Settings& s)
{
    if (s.OptPT)
        return {QStringLiteral("TI"), QStringLiteral("II"), QStringLiteral("TT"), QStringLiteral("IT")};
    if (s.OptCT)
        return {s.tipoFS, s.tipoSS, s.tipoFF, s.tipoSF};
    return {QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"), QStringLiteral("SF")};
}

// Cuts the unit letter off the lag: everything from its first occurrence on goes.
void TakeUnit(RelationParts& out, const QString& letter, const char* unit)
{
    const int u = rt::InStr(rt::UCase(out.gRelLag), letter);
    if (u > 0) {
        out.gRelLag = rt::Left(out.gRelLag, u - 1);
        out.gRelLagUnit = QString::fromLatin1(unit);
    }
}

} // namespace

void SplitRelation(RelationParts& out, const QString& item, const Settings& s)
{
    out.gRelLagUnit.clear();

    int p = rt::InStr(item, QStringLiteral("+"));
    if (p == 0)
        p = rt::InStr(item, QStringLiteral("-"));
    if (p == 0) {
        out.gRelType = item;
        out.gRelLag.clear();
    } else {
        out.gRelType = rt::Left(item, p - 1);
        out.gRelLag = rt::Mid(item, p);
    }

    // The finish-start word is looked for in the whole item, the others before the lag only.
    const Words w = ProjectWords(s);
    int q = rt::InStr(item, w.fs);
    for (const QString* word : {&w.ss, &w.ff, &w.sf}) {
        if (q > 0)
            break;
        q = rt::InStr(out.gRelType, *word);
    }
    out.gRelType = q > 0 ? rt::Mid(out.gRelType, q) : s.pstipoFS;

    const std::array<std::pair<std::array<QString, 3>, const QString*>, 4> translations = {{
        {{QStringLiteral("FS"), QStringLiteral("TI"), s.tipoFS}, &s.pstipoFS},
        {{QStringLiteral("SS"), QStringLiteral("II"), s.tipoSS}, &s.pstipoSS},
        {{QStringLiteral("FF"), QStringLiteral("TT"), s.tipoFF}, &s.pstipoFF},
        {{QStringLiteral("SF"), QStringLiteral("IT"), s.tipoSF}, &s.pstipoSF},
    }};
    for (const auto& [words, ps] : translations) {
        for (const QString& word : words) {
            if (out.gRelType == word) {
                out.gRelType = *ps;
                break;
            }
        }
    }

    if (!out.gRelLag.isEmpty()) {
        TakeUnit(out, QStringLiteral("D"), "DAY");
        TakeUnit(out, QStringLiteral("H"), "H");
        TakeUnit(out, QStringLiteral("%"), "%");
    }
}
