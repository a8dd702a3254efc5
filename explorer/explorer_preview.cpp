// SPDX-License-Identifier: MIT
// The preview: up to 200 rows of My Table in the bottom pane, chunk by chunk, matched by row number.

#include "core/app.h"
#include "core/fvek.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/text_utils.h"
#include "explorer/fqtable.h"

#include <algorithm>

namespace
{

// Fills ListView4 with a sample of the chosen fields. The fields are read in chunks, each covering
// a run of neighbouring columns, so UpdatePreview sets up all the columns first and then lets
// AddDataPreview fill one chunk's columns at a time. Row n of every chunk lands in the same list
// row, one below the row of field texts. gData holds the chunk being shown, so it must be copied
// to the list before the next ReadChunk.
constexpr int32_t kPreviewRows = 200;

} // namespace

void fqtable::UpdatePreview()
{
    gMyTableRows = 0;
    int32_t maxRows = MaxRows();
    // A limit of 0 or less also becomes 200, so asking for all rows still gives a short sample.
    if (maxRows > kPreviewRows || maxRows <= 0)
        maxRows = kPreviewRows;
    // ClosePreview leaves a height of 30, which this test recognises as closed.
    if (ListView4.Height() < 50)
        OpenPreview();
    app_.fvek().mcloseqpreview.SetEnabled(true);
    ListView4.Clear();
    ListView4.ClearColumns();
    ListView4.AddColumn(QStringLiteral("C1"), QStringLiteral("Preview"), 10200);
    if (!ReadLIMytable())
        return;
    if (!EnsureConnected(app_))
        return;
    // Needs its name: an unnamed object would be destroyed at once instead of lasting until the
    // method returns.
    Running running(running_);
    ListView4.Clear();
    AddColumnHeadersPreview();
    TakeStartTime(app_);
    for (int16_t k = 1; k <= gChunkCount; ++k) {
        // A chunk that fails is passed over; its columns stay blank while the others are still
        // filled.
        if (!ReadChunk(k, maxRows, QStringLiteral(" ")))
            continue;
        gChunks[k].rows = app_.query.gData->RowCount();
        // Chunks share their rows, so the largest count is kept, not the sum: 200 and 180 give
        // 200.
        gMyTableRows = std::max(gMyTableRows, gChunks[k].rows);
        AddDataPreview(k, gChunks[k].firstField, gChunks[k].lastField);
    }
    app_.progress.gElapsed = ElapsedSinceStart(app_);
    ShowMyTableResult();
}

void fqtable::AddColumnHeadersPreview()
{
    const TableQuery& q = app_.query;
    const int fields = app_.settings.SFI;
    try {
        ListView4.ClearColumns();
        ListView4.SetView(ui::lvwReport);
        ListView4.SetGridLines(true);
        ListView4.SetLabelEdit(ui::lvwManual);
        ListView4.SetMultiSelect(true);
        ListView4.AddColumn(QStringLiteral("C0"), QStringLiteral("Row"), 580);
        const int n = std::min(fields, 900);
        // Columns get narrower as fields are added: the factor is about 1.33 for 10 fields and 1
        // for 260. It would reach zero near 1027, which the cap of 900 prevents.
        const double factor = 1 + 156.0 / 460 - n * 0.6 / 460;
        for (int i = 1; i <= fields; ++i) {
            double w = q.gQueryFields[i].size();
            // A name of 5 characters with length 18 counts as 14.4 characters, a width of 1785 at
            // factor 1.
            if (q.gQueryFieldLengths[i] > w)
                w = q.gQueryFieldLengths[i] * 0.8;
            ListView4.AddColumn(QStringLiteral("C%1").arg(i), q.gQueryFields[i], int(w * 124 * factor));
        }
        // Must be the first row: AddDataPreview finds data row n at position n + 1.
        ui::ListItem texts = ListView4.Add(0, QStringLiteral("R0"), QStringLiteral("0"));
        for (int i = 1; i <= fields; ++i)
            texts.SetSubItems(i, q.gQueryFieldTexts[i]);
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(QStringLiteral("Error %1: %2 on AddColumnHeaders").arg(e.number()).arg(e.description()));
    }
}

void fqtable::AddDataPreview(int16_t k, int16_t firstField, int16_t lastField)
{
    const TableQuery& q = app_.query;
    const MyTableChunk& chunk = gChunks[k];
    SetStatusMessage(app_, QStringLiteral("Preview %1 - Fields %2 to %3 with %4 rows")
                               .arg(chunk.table)
                               .arg(chunk.firstField)
                               .arg(chunk.lastField)
                               .arg(chunk.rows));
    const int rows = q.gData->RowCount();
    for (int n = 1; n <= rows; ++n) {
        // Rows R1, R2 ... follow the field-text row in order, so row n exists when the list is that long.
        if (ListView4.Count() < n + 1)
            ListView4.Add(0, QStringLiteral("R%1").arg(n), QString::number(n));
        ui::ListItem row = ListView4.ListItems(n + 1);
        const QString wa = q.gData->Value(n, QStringLiteral("WA")).toString();
        // WA packs the chunk's fields without separators. Lengths 10 and 4 are cut at 0 and 10,
        // and a row that ends early gives empty text, not an error.
        int pos = 0;
        for (int c = firstField; c <= lastField; ++c) {
            const int length = q.gQueryFieldLengths[c];
            row.SetSubItems(c, wa.mid(pos, length));
            pos += length;
        }
    }
}

void fqtable::ShowMyTableResult()
{
    const QString elapsed = FormatElapsed(app_.progress.gElapsed, app_.locale);
    const int fields = app_.settings.SFI;
    SetStatusMessage(app_, app_.settings.OptPT
                               ? QStringLiteral("Minha Tabela > %1 Campos %2 Linhas %3 Bytes/Linha concluído com "
                                                "sucesso em %4")
                                     .arg(fields)
                                     .arg(gMyTableRows)
                                     .arg(gMyTableBytes)
                                     .arg(elapsed)
                               : QStringLiteral("My Table > %1 Fields %2 Rows %3 Bytes/Row was completed "
                                                "successfully in %4")
                                     .arg(fields)
                                     .arg(gMyTableRows)
                                     .arg(gMyTableBytes)
                                     .arg(elapsed));
}
