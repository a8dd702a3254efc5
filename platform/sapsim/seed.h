// SPDX-License-Identifier: MIT
#pragma once
// The seed shipped with the program: the dictionary, the interfaces of the functions and business
// objects, customizing and demo data in text form, and the settings of the demo system (its user and
// password among them, so that no password is written in code).

#include "platform/sapsim/dictionary.h"

#include <QString>
#include <QStringList>

namespace sapsim {

class System;

struct SeedSettings {
    QString systemId;
    QString description;
    QString hostName;
    QString systemNumber;
    QString client;
    QString clientText;
    QString user;
    QString password;
    QString language;
};

Dictionary SeedDictionary();
QStringList SeedInterfaceLines();
SeedSettings DemoSettings();

// What a client gets from the seed: SAP's customizing with the demo project, or the customizing alone
// (a client that holds no project, into which an export creates everything).
enum class SeedContent { CustomizingAndDemo, CustomizingOnly };

// Loads the customizing and demo rows into a client (and the cross-client tables when they are empty).
// Rows the client has already (its number ranges, a changed customizing row) stay as they are.
// Answers the number of seed rows read.
int LoadSeed(System& system, const QString& client, SeedContent content = SeedContent::CustomizingAndDemo);
// Whether a table holds Project System objects (projects, WBS, networks ...) rather than customizing.
bool IsProjectTable(const QString& table);

// Loads rows from "TABLE.csv"-style text: a header line of field names, then ';'-separated values in
// their external form (dates YYYYMMDD). The client goes into MANDT. A row whose key exists replaces
// it, or, with keepExisting, is passed over.
int LoadRows(System& system, const QString& table, const QStringList& lines, const QString& client,
             bool keepExisting = false);

} // namespace sapsim
