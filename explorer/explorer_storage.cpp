// SPDX-License-Identifier: MIT
// The Explorer between runs: its tree as full paths, My Table as field lines ("C010 A-F1 Purchase order":
// type, length, blank, name, blank, text) and the option lines, numbered lines of the settings.

#include "core/app.h"
#include "core/table_query.h"
#include "explorer/fqtable.h"
#include "platform/runtime/integer.h"

#include <algorithm>

namespace
{

constexpr int kMaxLines = Settings::kExplorerListSize - 1;

} // namespace

void fqtable::SaveTree()
{
    Settings& s = app_.settings;
    s.SAT = int16_t(std::min(TreeView1.Count(), kMaxLines));
    for (int i = 1; i <= s.SAT; ++i)
        s.ssAddTab[i] = TreeView1.Nodes(i).FullPath();
}

void fqtable::SaveTablesExplorer()
{
    Settings& s = app_.settings;
    const TableQuery& q = app_.query;
    s.SFI = int16_t(std::min<int>(s.SFI, kMaxLines));
    s.SOP = int16_t(std::min<int>(s.SOP, kMaxLines));
    for (int i = 1; i <= s.SFI; ++i)
        s.ssField[i] = q.gQueryFieldAux.value(i) +
                       QStringLiteral("%1 ").arg(q.gQueryFieldLengths.value(i), 3, 10, QLatin1Char('0')) +
                       q.gQueryFields.value(i) + QLatin1Char(' ') + q.gQueryFieldTexts.value(i);
    for (int j = 1; j <= s.SOP; ++j)
        s.ssOption[j] = q.gQueryOptions.value(j);
}

// The length is read up to the first blank, so lines with a four-digit length read back as well as the
// three-digit ones.
void fqtable::LoadTablesExplorer()
{
    const Settings& s = app_.settings;
    TableQuery& q = app_.query;
    const int fields = std::max<int>(s.SFI, 0);
    Redim(q.gQueryFields, fields);
    Redim(q.gQueryFieldTexts, fields);
    Redim(q.gQueryFieldAux, fields);
    q.gQueryFieldLengths = QList<int16_t>(fields + 1, 0);
    Redim(q.gQueryOptions, std::max<int>(s.SOP, 0));
    try {
        for (int i = 1; i <= fields; ++i) {
            if (i > kMaxLines)
                rt::Raise(rt::kSubscript);
            const QString& line = s.ssField[i];
            const int lengthEnd = line.indexOf(QLatin1Char(' '), 1);
            bool number = lengthEnd > 1;
            const int length = number ? line.mid(1, lengthEnd - 1).toInt(&number) : 0;
            if (!number)
                rt::Raise(rt::kTypeMismatch);
            const int nameEnd = line.indexOf(QLatin1Char(' '), lengthEnd + 1);
            if (nameEnd < 0)
                rt::Raise(rt::kInvalidCall);
            q.gQueryFieldAux[i] = line.left(1);
            q.gQueryFieldLengths[i] = rt::CInt(length);
            q.gQueryFields[i] = line.mid(lengthEnd + 1, nameEnd - lengthEnd - 1);
            q.gQueryFieldTexts[i] = line.mid(nameEnd + 1);
        }
        for (int j = 1; j <= s.SOP; ++j) {
            if (j > kMaxLines)
                rt::Raise(rt::kSubscript);
            q.gQueryOptions[j] = s.ssOption[j];
        }
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(QStringLiteral("Error %1: %2 on LoadTablesExplorer").arg(e.number()).arg(e.description()));
    }
}
