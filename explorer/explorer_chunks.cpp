// SPDX-License-Identifier: MIT
// My Table cut into chunks: runs of fields of one table whose RFC_READ_TABLE line fits into 512
// characters, each read by one call; the callers join the chunks' rows by row number.

#include "core/app.h"
#include "core/table_query.h"
#include "explorer/fqtable.h"
#include "platform/runtime/integer.h"

#include <QRegularExpression>

namespace
{

// Copies the rows of ListView2 and ListView3 into the query arrays of app_.query, then describes
// the fields as index ranges in gChunks, one range for each run of neighbouring fields of the same
// table. Ranges that are too wide are halved until they fit or hold a single field. The arrays and
// gChunks count from 1, with entry 0 unused. ReadLIMytable has to run before ReadChunk, which
// works on the ranges and condition lines it leaves behind.
constexpr int kLineWidth = 512;
// OLE colours keep blue in the high byte (0xBBGGRR).
constexpr ui::OleColor kBlue = 0xFF0000;

QString TableOf(const QString& field)
{
    const int dash = field.indexOf(QLatin1Char('-'));
    return dash < 0 ? field : field.left(dash);
}

} // namespace

bool fqtable::ReadLIMytable()
{
    Settings& s = app_.settings;
    TableQuery& q = app_.query;
    try {
        s.SFI = rt::CInt(ListView2.Count());
        s.SOP = rt::CInt(ListView3.Count());
        Redim(q.gQueryFields, s.SFI);
        Redim(q.gQueryFieldTexts, s.SFI);
        Redim(q.gQueryFieldAux, s.SFI);
        q.gQueryFieldLengths = QList<int16_t>(s.SFI + 1, 0);
        Redim(q.gQueryOptions, s.SOP);
        for (int i = 1; i <= s.SFI; ++i) {
            const ui::ListItem row = ListView2.ListItems(i);
            q.gQueryFields[i] = row.Text();
            q.gQueryFieldAux[i] = row.SubItems(1);
            q.gQueryFieldLengths[i] = rt::CInt(row.SubItems(2).toDouble());
            q.gQueryFieldTexts[i] = row.ToolTipText();
        }
        for (int j = 1; j <= s.SOP; ++j)
            q.gQueryOptions[j] = ListView3.ListItems(j).Text();

        int runs = 0;
        // Counts the runs first to size gChunks. A table that comes back after another one starts
        // a new run: fields of A, A, B, A make 3 runs and leave room for 30 chunks.
        for (int i = 1; i <= s.SFI; ++i)
            if (i == 1 || TableOf(q.gQueryFields[i]) != TableOf(q.gQueryFields[i - 1]))
                ++runs;
        gChunkCount = 0;
        gChunks = QList<MyTableChunk>(runs * 10 + 1);
        for (int i = 1; i <= s.SFI; ++i) {
            if (i != 1 && TableOf(q.gQueryFields[i]) == TableOf(q.gQueryFields[i - 1]))
                continue;
            ++gChunkCount;
            gChunks[gChunkCount].table = TableOf(q.gQueryFields[i]);
            gChunks[gChunkCount].firstField = int16_t(i);
            // A chunk ends just before the next one starts; the last chunk has no successor and is
            // closed after the loop.
            if (gChunkCount > 1)
                gChunks[gChunkCount - 1].lastField = int16_t(i - 1);
        }
        if (gChunkCount > 0)
            gChunks[gChunkCount].lastField = s.SFI;
        // Each call splits one chunk at most, so it is repeated until nothing is left to split.
        while (AdjustMyTable()) {
        }

        QList<bool> marked(s.SOP + 1, false);
        for (int k = 1; k <= gChunkCount; ++k) {
            const QString prefix = gChunks[k].table + QLatin1Char('-');
            for (int j = 1; j <= s.SOP; ++j) {
                if (!q.gQueryOptions[j].contains(prefix))
                    continue;
                if (gChunks[k].firstOption == 0)
                    gChunks[k].firstOption = int16_t(j);
                gChunks[k].lastOption = int16_t(j);
                marked[j] = true;
            }
        }
        // Condition lines that mention the table of some chunk turn blue and the others go back to
        // 0; without chunks the colours stay as they are.
        if (gChunkCount > 0)
            for (int j = 1; j <= s.SOP; ++j)
                ListView3.ListItems(j).SetForeColor(marked[j] ? kBlue : 0);
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(QStringLiteral("Error %1: %2 on ReadLIMytable").arg(e.number()).arg(e.description()));
        return false;
    }
    return s.SFI > 0;
}

// A chunk of a single field cannot be split; it is read as it is and SAP reports a line that is too wide.
bool fqtable::AdjustMyTable()
{
    int f = 0;
    for (int k = 1; k <= gChunkCount && !f; ++k)
        if (TotalBuffer(int16_t(k)) > kLineWidth && gChunks[k].lastField > gChunks[k].firstField)
            f = k;
    if (!f)
        return false;
    // Room is limited to ten chunks per run on average; beyond that the error ends ReadLIMytable
    // with a message and false.
    if (gChunkCount + 1 >= gChunks.size())
        rt::Raise(rt::kSubscript);
    ++gChunkCount;
    // Moves the later chunks up from the end, so that each is copied before it is overwritten.
    for (int k = gChunkCount; k > f + 1; --k)
        gChunks[k] = gChunks[k - 1];
    MyTableChunk& chunk = gChunks[f];
    MyTableChunk& next = gChunks[f + 1];
    // Takes over the old end of the range, so this must come before chunk.lastField is cut back.
    next = MyTableChunk{chunk.table, 0, chunk.lastField};
    // Fields 1 to 9 give 1 + 8 / 2 = 5: the chunk keeps 1 to 4 and the new one gets 5 to 9.
    int16_t split = rt::CInt(chunk.firstField + (chunk.lastField - chunk.firstField) / 2.0);
    // With two fields the middle can round down to the first one; without this step the chunk
    // would be left with no field.
    if (split == chunk.firstField)
        ++split;
    next.firstField = split;
    chunk.lastField = int16_t(split - 1);
    return true;
}

int16_t fqtable::TotalBuffer(int16_t k) const
{
    const MyTableChunk& chunk = gChunks[k];
    // Starts with one character for each delimiter between fields: lengths 10, 20 and 30 make 2 +
    // 60 = 62.
    int32_t width = chunk.lastField - chunk.firstField;
    for (int i = chunk.firstField; i <= chunk.lastField; ++i)
        width += app_.query.gQueryFieldLengths.value(i);
    return rt::CInt(width);
}

QStringList fqtable::ChunkOptions(int16_t k) const
{
    static const QRegularExpression trailing(QStringLiteral("\\s+(AND|OR)\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString prefix = gChunks[k].table + QLatin1Char('-');
    QStringList lines;
    const QStringList& options = app_.query.gQueryOptions;
    // Chunks of the same table get the same lines and so ask for the same rows, which joining them
    // by row number relies on.
    for (int j = 1; j <= app_.settings.SOP && j < options.size(); ++j)
        if (options[j].startsWith(prefix))
            lines.append(options[j]);
    // Nothing follows the last line any more, so an AND or OR at its end would leave the condition
    // incomplete.
    if (!lines.isEmpty())
        lines.last().remove(trailing);
    return lines;
}

bool fqtable::ReadChunk(int16_t k, int32_t maxRows, const QString& delimiter)
{
    TableQuery& q = app_.query;
    const QStringList own = ChunkOptions(k);
    QStringList all = q.gQueryOptions;
    // The empty entry in front keeps the chunk's lines counted from 1, matching the range 1 to
    // last passed below; without lines the range is 0 to 0.
    q.gQueryOptions = QStringList(QString()) + own;
    const int16_t last = int16_t(own.size());
    const MyTableChunk& chunk = gChunks[k];
    const bool read =
        GetData(app_, chunk.table, maxRows, delimiter, chunk.firstField, chunk.lastField, last ? 1 : 0, last);
    // The next chunk picks its lines from the full list again.
    q.gQueryOptions = std::move(all);
    return read;
}
