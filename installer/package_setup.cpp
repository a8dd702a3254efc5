// SPDX-License-Identifier: MIT
#include "installer/package_setup.h"

#include "installer/install_pictures.h"
#include "installer/setup_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace installer
{
namespace
{

// A string value of a desktop entry: a backslash is written twice.
QString EntryString(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

// The program in Exec, quoted so that a folder with blanks stays one argument.
QString ExecArgument(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Quoting comes first and the entry's own escaping second, so the backslashes multiply:
    // /a$b/vek is quoted as "/a\$b/vek" and written as "/a\\$b/vek", and a backslash in the path
    // ends up as four.
    return EntryString(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

bool CopyReplacing(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so an older file has to go first. The result of remove is
    // not needed: a missing file is normal, and one that could not be removed makes the copy fail.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

// InstallPackage goes through this list twice, to check and to copy, so a name added here is also
// required of the package.
QStringList PackageFiles()
{
    return {QStringLiteral("vek"),     QStringLiteral("sapsim"),   QStringLiteral("saplogon"),
            QStringLiteral("Vek.mpp"), QStringLiteral("vek.html"), QStringLiteral("Vek.ini")};
}

QString DefaultInstallFolder(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("Vek"));
}

QString DesktopEntry(const QString& folder)
{
    const QDir dir(folder);
    // One arg call with all the values fills the places in a single pass, so a folder whose name
    // contains %1 is not taken for a place to fill.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Vek\n"
                          "GenericName=%1\n"
                          "Comment=%2\n"
                          "Exec=%3\n"
                          "Path=%4\n"
                          "Icon=%5\n"
                          "Terminal=false\n"
                          "Categories=Office;ProjectManagement;\n")
        .arg(ShortTitle(), FullTitle(), ExecArgument(dir.filePath(QStringLiteral("vek"))), EntryString(folder),
             EntryString(dir.filePath(QString::fromLatin1(kIconName))));
}

QString InstallPackage(const QString& packageFolder, const QString& folder, const QString& applicationsFolder)
{
    const QDir from(packageFolder);
    const QDir to(folder);
    // The whole package is checked before anything is created or removed, so an incomplete one
    // leaves an earlier installation as it was.
    for (const QString& name : PackageFiles())
        if (!QFileInfo(from.filePath(name)).isFile())
            return QStringLiteral("The package has no %1 in %2").arg(name, packageFolder);
    // mkpath also succeeds when the folder already exists, which lets a repeated installation
    // through.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot create the folder %1").arg(folder);
    for (const QString& name : PackageFiles()) {
        // The settings of an earlier installation are the user's.
        if (name == QLatin1String("Vek.ini") && QFileInfo::exists(to.filePath(name)))
            continue;
        if (!CopyReplacing(from.filePath(name), to.filePath(name)))
            return QStringLiteral("Cannot copy %1 into %2").arg(name, folder);
    }
    // The icon is drawn here and is not in PackageFiles; DesktopEntry builds the same path from
    // kIconName.
    const QString icon = to.filePath(QString::fromLatin1(kIconName));
    if (!ProgramPicture().image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(icon, "PNG"))
        return QStringLiteral("Cannot write %1").arg(icon);
    if (!QDir().mkpath(applicationsFolder))
        return QStringLiteral("Cannot create the folder %1").arg(applicationsFolder);
    // Desktop entries are UTF-8 with LF line ends, unlike the program's own text files.
    QSaveFile entry(QDir(applicationsFolder).filePath(QString::fromLatin1(kDesktopEntryName)));
    // The entry comes last, so it is not written for an installation that failed earlier.
    // QSaveFile puts the text under the final name only at commit, so a failed write leaves no
    // half-written entry there.
    if (!entry.open(QIODevice::WriteOnly) || entry.write(DesktopEntry(folder).toUtf8()) < 0 || !entry.commit())
        return QStringLiteral("Cannot write %1").arg(entry.fileName());
    return {};
}

} // namespace installer
