// SPDX-License-Identifier: MIT
#include "core/table_query.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "platform/runtime/text.h"

namespace
{

// Checks the index itself because QStringList does not raise a runtime error for a bad one.
// GetData relies on the raise to turn a wrong field or option range into a reported error.
const QString& Element(const QStringList& buffer, int index)
{
    if (index < 0 || index >= buffer.size())
        rt::Raise(rt::kSubscript);
    return buffer[index];
}

// Raises when there is no functions control, so GetFields passes the error to its caller while
// GetData traps and shows it.
sapgui::FunctionsControl& Functions(App& app)
{
    if (!app.sap.gFunctions)
        rt::Raise(rt::kObjectNotSet);
    return *app.sap.gFunctions;
}

// Every read starts a new function object; the previous one and its tables go.
sapgui::Function& NewReadTable(App& app)
{
    // Binds only what both readers use. The other parameters and tables in TableQuery keep
    // pointing at the earlier function's objects until GetFields or GetData fetches its own.
    TableQuery& q = app.query;
    sapgui::FunctionsControl& functions = Functions(app);
    functions.RemoveAll();
    q.gRfcReadTable = functions.Add(QStringLiteral("RFC_READ_TABLE"));
    q.gQueryTable = q.gRfcReadTable->Exports(QStringLiteral("QUERY_TABLE"));
    q.gFields = q.gRfcReadTable->Tables(QStringLiteral("FIELDS"));
    return *q.gRfcReadTable;
}

} // namespace

// The bound is inclusive: an upper of 3 gives four elements, 0 gives one and -1 gives none.
// Earlier contents are lost.
void Redim(QStringList& buffer, int upper)
{
    buffer = QStringList();
    for (int i = 0; i <= upper; ++i)
        buffer.append(QString());
}

// For example, O'Neil becomes O''Neil. The surrounding quotes are left to the caller.
QString SelectionValue(const QString& value)
{
    QString quoted = value;
    return quoted.replace(QLatin1Char('\''), QLatin1String("''"));
}

bool GetFields(App& app, const QString& table)
{
    TableQuery& q = app.query;
    app.ui.cursor().Hourglass();
    NewReadTable(app);
    q.gNoData = q.gRfcReadTable->Exports(QStringLiteral("NO_DATA"));
    q.gQueryTable->SetValue(table);
    // Any non-blank NO_DATA makes RFC_READ_TABLE return the field descriptions without rows.
    q.gNoData->SetValue(QStringLiteral("x"));
    const bool result = q.gRfcReadTable->Call();
    if (!result)
        app.ui.MsgBox(q.gRfcReadTable->exception);
    app.ui.cursor().Restore();
    return result;
}

bool GetData(App& app, const QString& table, int32_t rowCount, const QString& delimiter, int16_t firstField,
             int16_t lastField, int16_t firstOption, int16_t lastOption)
{
    TableQuery& q = app.query;
    q.gTableRowCount = 0;
    app.err.Clear();
    try {
        app.ui.cursor().Hourglass();
        SetStatusMessage(app, QStringLiteral("Processing RFC for ") + table);
        // InStr counts from 1 and gives 0 when there is no "-", so the position doubles as the
        // length to cut: "PROJ-PSPNR" gives 5 and leaves "PSPNR", while a bare name is kept whole.
        // Only the first field is measured, so all fields and selection lines of one call need a
        // prefix of the same length. Being ahead of NewReadTable, a bad firstField raises before
        // the previous result is dropped.
        const int pos = rt::InStr(Element(q.gQueryFields, firstField), QStringLiteral("-"));
        NewReadTable(app);
        q.gRowcount = q.gRfcReadTable->Exports(QStringLiteral("ROWCOUNT"));
        q.gDelimiter = q.gRfcReadTable->Exports(QStringLiteral("DELIMITER"));
        q.gOptions = q.gRfcReadTable->Tables(QStringLiteral("OPTIONS"));
        q.gData = q.gRfcReadTable->Tables(QStringLiteral("DATA"));
        q.gQueryTable->SetValue(table);
        q.gRowcount->SetValue(qint32(rowCount));
        q.gDelimiter->SetValue(delimiter);
        for (int i = firstField; i <= lastField; ++i) {
            const int row = q.gFields->AppendRow();
            q.gFields->SetValue(row, QStringLiteral("FIELDNAME"), Element(q.gQueryFields, i).mid(pos));
        }
        for (int j = firstOption; j <= lastOption; ++j) {
            const int row = q.gOptions->AppendRow();
            q.gOptions->SetValue(row, QStringLiteral("TEXT"), Element(q.gQueryOptions, j).mid(pos));
        }
        const bool result = q.gRfcReadTable->Call();
        app.ui.cursor().Restore();
        if (result)
            return true;
        const QString exception = q.gRfcReadTable->exception;
        app.ui.MsgBox(exception);
        // This exception also drops the SAP connection; after others the session stays open for
        // the next read.
        if (exception == QLatin1String("SYSTEM_FAILURE"))
            DisconnectR3(app);
        return false;
    } catch (const rt::RuntimeError& e) {
        app.err.Set(e);
        app.ui.cursor().Restore();
        app.ui.MsgBox(QStringLiteral("Error %1: %2 on GetData ").arg(e.number()).arg(e.description()));
        return false;
    }
}
