// SPDX-License-Identifier: MIT
#pragma once
// The program's routines over the desktop services: associated programs, opening documents and
// addresses, the user name, file search, and the Help menu's web commands.

#include <QString>

struct App;

// The program that opens document, or "" when there is none.
QString FindExecutableFor(App& app, const QString& document);
// True when the desktop accepted the document or address.
bool OpenDocument(App& app, const QString& document);
// The user's account name, "" when it cannot be read.
QString WindowsUserName(App& app);
// The first file named fileName below root, "" when there is none.
QString FindFile(App& app, const QString& root, const QString& fileName);
// Opens the address with the desktop's handler for web pages; says so when there is none.
void OpenBrowser(App& app, const QString& address);

// The Help menu's about box, home page and online support commands, and their wiring onto the items.
void msobrevek_Click(App& app);
void mhomepage_Click(App& app);
void msupport_Click(App& app);
void WireHelpCommands(App& app);
