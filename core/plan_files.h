// SPDX-License-Identifier: MIT
#pragma once
// The files the commands start from: the plan open dialog and opening the plan in a new planning
// application, the table dialogs, opening a file with its associated program, and two file-name
// routines. The dialogs use the main window's CommonDialog1; callers set its title first.

#include <QString>

struct App;

// Plans are XML files of the planning application here, listed beside its own extension.
inline const QString kPlanFilter =
    QStringLiteral("Project (*.mpp;*.xml)|*.mpp;*.xml|Template (*.mpt)|*.mpt|MPX (*.mpx)|*.mpx|Excel (*.xls)|*.xls|"
                   "CSV (*.csv)|*.csv");
inline const QString kTableFilter =
    QStringLiteral("Text (*.csv)|*.csv|Text (*.txt)|*.txt|Excel (*.xls)|*.xls|All Files (*.*)|*.*");

// What opening a plan that is already open shows: the open copy as it is, or the file read again (after
// asking when the copy holds unsaved changes; a plan a road runs on always stays).
enum class OpenCopy { Keep, ReadAgain };
// 1 when a plan was chosen and opened (its first task gives ProjDef and ProjDesc), 0 otherwise.
int OpenProject(App& app, OpenCopy openCopy = OpenCopy::Keep);
// 1 when a plan file was chosen (Project and ProjFile then name it), 0 when cancelled.
int ShowOpenProject(App& app);
// 1 when a table was chosen (TableFile then holds it), 0 when cancelled.
int ShowOpenTable(App& app);
// 1 when a file was chosen (CommonDialog1's FileName then holds it), 0 when cancelled.
int ShowOpenFile(App& app, const QString& startName);
// Starts the file's associated program on it; says so when it cannot (failure, when given, is what is said).
void OpenWithProgram(App& app, const QString& file, const QString& failure = {});

// The text before its first "."; "" without one.
QString CutExtension(const QString& text);
// The part after the last folder separator ("\" or "/"); the whole text without one.
QString FileNameOnly(const QString& path);
