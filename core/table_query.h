// SPDX-License-Identifier: MIT
#pragma once
// The SAP table reader over RFC_READ_TABLE. One set of buffers serves every reader of the program
// (value lists, resources window, import, Tables Explorer): the caller fills the request buffers, calls
// GetFields or GetData, and copies what it needs from the result buffers before the next read, because
// each read starts a new function object.

#include "platform/sapgui/functions_control.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct App;

struct TableQuery {
    // Request buffers, used from index 1 (index 0 is the empty selection line of a read without one).
    QStringList gQueryFields;
    QStringList gQueryOptions;
    // Kept beside gQueryFields by the resources window and the Tables Explorer; the reader leaves them.
    QStringList gQueryFieldTexts;
    QList<int16_t> gQueryFieldLengths;
    QStringList gQueryFieldAux;

    sapgui::FunctionPtr gRfcReadTable;
    sapgui::ScalarParameterPtr gQueryTable;
    sapgui::ScalarParameterPtr gNoData;
    sapgui::ScalarParameterPtr gRowcount;
    sapgui::ScalarParameterPtr gDelimiter;
    sapgui::TablePtr gOptions;
    sapgui::TablePtr gFields; // field list after GetFields, requested fields after GetData
    sapgui::TablePtr gData;   // rows of GetData (field WA)
    int32_t gTableRowCount = 0;

    // The chart of accounts of the controlling area, as the last company-code or cost-element list found it.
    QString gPlanodeContas;
};

// Re-creates a buffer with the empty elements 0 to upper.
void Redim(QStringList& buffer, int upper);

// A value pasted into a selection line as an ABAP literal: single quotes doubled, so a value cannot end
// the literal and change the condition.
QString SelectionValue(const QString& value);

// The field list of a table into gFields. Errors are not trapped; a failed call shows SAP's exception.
bool GetFields(App& app, const QString& table);

// Rows of a table into gData: fields firstField..lastField of gQueryFields, selection lines
// firstOption..lastOption of gQueryOptions. A table prefix ("TABLE-FIELD") is cut from the fields and,
// by the same length, from the selection lines. Errors are reported here; the answer is false then.
bool GetData(App& app, const QString& table, int32_t rowCount, const QString& delimiter, int16_t firstField,
             int16_t lastField, int16_t firstOption, int16_t lastOption);
