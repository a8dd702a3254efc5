// SPDX-License-Identifier: MIT
#pragma once
// The package's setup program, which Install starts from the package folder: it copies the program's files
// into a folder of the user's (no administrator needed) and adds a desktop entry with the program's icon.
// An installation over an earlier one keeps the user's Vek.ini.

#include <QString>
#include <QStringList>

namespace installer
{

// The files of an installation, as the package folder holds them.
QStringList PackageFiles();
// Where Vek goes unless the user asks for another folder.
QString DefaultInstallFolder(const QString& home);
// The desktop entry (freedesktop.org) of an installation in folder.
QString DesktopEntry(const QString& folder);
inline constexpr const char* kDesktopEntryName = "vek.desktop";
inline constexpr const char* kIconName = "vek.png";

// Installs from packageFolder into folder and writes the desktop entry into applicationsFolder. Returns
// what went wrong, empty when Vek is installed; a failed installation leaves no desktop entry.
QString InstallPackage(const QString& packageFolder, const QString& folder, const QString& applicationsFolder);

} // namespace installer
