// SPDX-License-Identifier: MIT
#pragma once
// setup.lst, the list the setup bootstrapper of the installation package reads: its sections, the
// program's files and, when SAP's front end is not on the machine yet, SAP's controls and RFC library.
// The file values are those of the package's own files and go out unchanged, blanks around "=" included.

#include <QString>
#include <QStringList>

namespace installer
{

// The program's titles, shown in the installer's window and written into the list.
QString ShortTitle();
QString FullTitle();

QStringList SetupListLines(bool sapFrontEndFound);

// Replaces the file at path (Windows-1252, CR LF); a failure raises the run-time error of the write.
void WriteSetupListFile(const QString& path, bool sapFrontEndFound);

} // namespace installer
