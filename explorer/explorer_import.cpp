// SPDX-License-Identifier: MIT
// Import of My Table into a file: the rows of every chunk are read with the list separator as delimiter,
// merged line by line, and only then written (cp1252, CR LF): line 1 the field names, line 2 their texts,
// then one line per row. An existing file is replaced only after the user agreed.

#include "core/app.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/progress.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/table_query.h"
#include "explorer/fqtable.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/csv_cell.h"
#include "platform/runtime/integer.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace
{

// Window events are let through every this many lines: often enough to keep the window responsive,
// seldom enough not to cost more than the lines themselves.
constexpr int kEventsEvery = 256;

void ReportFileError(App& app, const rt::RuntimeError& e, const QString& file)
{
    app.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    if (e.number() == rt::kPermissionDenied)
        app.ui.MsgBox(QStringLiteral("Please, close your ") + file + QStringLiteral(" table and try again!"));
}

} // namespace

void fqtable::ImportMyTable()
{
    gMyTableLines = QStringList(21);
    lineSeparators_ = QList<int32_t>(21, 0);
    gMyTableRows = 0;
    if (!EnsureConnected(app_))
        return;
    if (ListView2.Count() == 0)
        return;
    const int32_t maxRows = MaxRows();
    if (maxRows < 0) {
        app_.ui.MsgBox(
            QStringLiteral("The maximum rows box holds %1: enter 0 for all rows or a positive number").arg(maxRows));
        return;
    }
    QString tableName = ListView2.ListItems(1).Text().section(QLatin1Char('-'), 0, 0);
    if (!SaveMyTableAs(tableName))
        return;
    Running running(running_);
    TakeStartTime(app_);
    StartWork(app_, QStringLiteral("Import"));
    try {
        AdvanceWork(app_, 1);
        if (!ReadLIMytable()) {
            StopWork(app_);
            return;
        }
        const QString& separator = app_.startup.gListSep;
        bool anyRead = false;
        for (int16_t k = 1; k <= gChunkCount; ++k) {
            if (!ReadChunk(k, maxRows, separator))
                continue;
            anyRead = true;
            AdvanceWork(app_, rt::CInt(9.0 / gChunkCount));
            gChunks[k].rows = app_.query.gData->RowCount();
            if (gChunks[k].rows > gMyTableRows) {
                gMyTableRows = gChunks[k].rows;
                gMyTableLines.resize(gMyTableRows + 1);
                lineSeparators_.resize(gMyTableRows + 1);
            }
            WriteLineData(k);
        }
        if (!anyRead) {
            // Nothing came from SAP: the file the user chose stays as it was.
            SetStatusMessage(app_, app_.settings.MyTableF + QStringLiteral(" was not written: no rows were read"));
            StopWork(app_);
            return;
        }
        CreateMyTableFile();
        if (app_.progress.gProgress < 0.99f)
            AdvanceWork(app_, rt::CInt((0.99 - app_.progress.gProgress) * 100));
        app_.progress.gElapsed = ElapsedSinceStart(app_);
        // The file is written whether or not something opens it: a missing viewer is no failed import.
        const QString written = app_.settings.OptPT
                                    ? QStringLiteral("%1 linhas foram gravadas em %2.\nNenhum programa deste "
                                                     "computador abre arquivos .%3 para mostrá-las.")
                                    : QStringLiteral("%1 rows were written to %2.\nNo program on this computer "
                                                     "opens .%3 files to show them.");
        OpenWithProgram(
            app_, app_.settings.MyTableF,
            written.arg(gMyTableRows).arg(app_.settings.MyTableF, QFileInfo(app_.settings.MyTableF).suffix()));
        ShowMyTableResult();
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    }
    StopWork(app_);
}

bool fqtable::SaveMyTableAs(QString& tableName)
{
    Settings& s = app_.settings;
    const int p =
        int(std::max(s.MyTableF.lastIndexOf(QLatin1Char('\\')), s.MyTableF.lastIndexOf(QLatin1Char('/')))) + 1;
    tableName.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.MyTableF = s.MyTableF.left(p) + tableName;
    bool result = false;
    ui::CommonDialog& dialog = app_.fvek().CommonDialog1;
    try {
        dialog.SetDialogTitle(s.OptPT ? QStringLiteral("Salvar Minha Tabela como")
                                      : QStringLiteral("Save My Table as"));
        dialog.SetCancelError(true);
        dialog.SetFilter(QStringLiteral("Text (*.csv)|*.csv|Text (*.txt)|*.txt"));
        dialog.SetFileName(s.MyTableF);
        dialog.ShowSave();
        s.MyTableF = dialog.FileName();
        if (QFileInfo::exists(s.MyTableF) &&
            app_.ui.MsgBox(s.MyTableF + QStringLiteral(" already exists.\nDo you want to replace it?"),
                           ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
            app_.ui.cursor().Restore();
            return false;
        }
        result = CheckMyTableFile();
    } catch (const rt::RuntimeError&) {
    }
    app_.ui.cursor().Restore();
    return result;
}

// Whether the file can be written, without changing it: the rows are written only once they are read.
bool fqtable::CheckMyTableFile()
{
    const QString& file = app_.settings.MyTableF;
    SetStatusMessage(app_, QStringLiteral("Checking ") + file);
    try {
        QFile f(file);
        const bool existed = f.exists();
        if (!f.open(existed ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::NewOnly))
            rt::RaiseFileError(file, true, f.errorString());
        f.close();
        if (!existed)
            f.remove();
        return true;
    } catch (const rt::RuntimeError& e) {
        ReportFileError(app_, e, file);
        SetStatusMessage(app_, QString());
        return false;
    }
}

namespace
{

// Where a field lies in the row SAP returns.
struct Cell {
    int offset;
    int length;
    bool text; // type C: numbers and dates keep their sign and form
};

QList<Cell> CellsOfRow(const sapgui::TablePtr& fields)
{
    QList<Cell> cells;
    for (int r = 1; fields && r <= fields->RowCount(); ++r)
        cells.append({int(fields->Value(r, QStringLiteral("OFFSET")).toString().toInt()),
                      int(fields->Value(r, QStringLiteral("LENGTH")).toString().toInt()),
                      fields->Value(r, QStringLiteral("TYPE")).toString() == QLatin1String("C")});
    return cells;
}

// The fields of a row as cells a spreadsheet takes for what they are: a value that would start a formula,
// or that holds the separator, a quote or a line end, cannot run or shift the columns.
void AppendCells(QString& line, const QString& row, const QList<Cell>& cells, const QString& separator)
{
    const QChar sep = separator.isEmpty() ? QLatin1Char(';') : separator.front();
    for (qsizetype c = 0; c < cells.size(); ++c) {
        if (c > 0)
            line += separator;
        const QStringView value = QStringView(row).mid(cells[c].offset, cells[c].length);
        if (cells[c].text)
            line += rt::CsvCell(value, sep);
        else
            line += value;
    }
    // The blanks SAP leaves at the end of a row are not a value.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
}

} // namespace

// Joins chunk k's rows to the lines. The separators each line holds are counted as they are put in, so a
// value that holds the separator cannot shift the columns of later chunks.
void fqtable::WriteLineData(int16_t k)
{
    const MyTableChunk& chunk = gChunks[k];
    SetStatusMessage(app_, QStringLiteral("Preparing Data for %1 - Fields %2 to %3 with %4 rows")
                               .arg(chunk.table)
                               .arg(chunk.firstField)
                               .arg(chunk.lastField)
                               .arg(chunk.rows));
    const QString& separator = app_.startup.gListSep;
    const sapgui::TablePtr& data = app_.query.gData;
    const float step = 0.6f / (float(gMyTableRows) * float(gChunkCount));
    const int32_t inside = chunk.lastField - chunk.firstField;
    try {
        const QList<Cell> cells = CellsOfRow(app_.query.gFields);
        for (int32_t n = 1; n <= gMyTableRows; ++n) {
            QString& line = gMyTableLines[n];
            int32_t& count = lineSeparators_[n];
            if (count < chunk.firstField - 1) {
                line += separator.repeated(chunk.firstField - 1 - count);
                count = chunk.firstField - 1;
            }
            if (n <= chunk.rows) {
                AppendCells(line, data->Value(n, QStringLiteral("WA")).toString(), cells, separator);
                count += inside;
            }
            app_.progress.gProgress += step;
            if (n % kEventsEvery == 0)
                app_.ui.DoEvents();
        }
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(QStringLiteral("Error %1: %2 on WriteLineData").arg(e.number()).arg(e.description()));
    }
}

void fqtable::CreateMyTableFile()
{
    const Settings& s = app_.settings;
    const TableQuery& q = app_.query;
    SetStatusMessage(app_, QStringLiteral("Creating ") + s.MyTableF);
    if (app_.progress.gProgress < 0.7f)
        AdvanceWork(app_, rt::CInt((0.7 - app_.progress.gProgress) * 100));
    const QString& separator = app_.startup.gListSep;
    try {
        rt::AnsiWriter file(s.MyTableF, rt::AnsiWriter::Replace);
        file.WriteLine(q.gQueryFields.mid(1, s.SFI).join(separator));
        file.WriteLine(q.gQueryFieldTexts.mid(1, s.SFI).join(separator));
        const float step = 0.3f / float(gMyTableRows);
        // Lines go out in blocks: one conversion and one write per block rather than per line.
        QString block;
        for (int32_t n = 1; n <= gMyTableRows; ++n) {
            block += gMyTableLines[n];
            block += QLatin1String("\r\n");
            app_.progress.gProgress += step;
            if (n % kEventsEvery == 0 || n == gMyTableRows) {
                file.Write(block);
                block.clear();
                app_.ui.DoEvents();
            }
        }
        file.Close();
    } catch (const rt::RuntimeError& e) {
        ReportFileError(app_, e, s.MyTableF);
    }
}
