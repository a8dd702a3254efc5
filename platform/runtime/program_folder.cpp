// SPDX-License-Identifier: MIT
#include "platform/runtime/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace rt
{

namespace
{

// Picks the folder the program works in: the executable's own when it can be written, else a data
// folder filled from it.
bool IsWritableFolder(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

} // namespace

ProgramFolder ProgramFolder::Resolve(const QString& exeDir, const QString& dataDir)
{
    const QString exe = QDir::fromNativeSeparators(QDir(exeDir).absolutePath());
    if (IsWritableFolder(exe))
        return ProgramFolder(exe);

    QString data = dataDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : dataDir;
    data = QDir::fromNativeSeparators(data);
    QDir().mkpath(data);
    // Seed with the shipped data files (not the programs) that the user's folder lacks.
    const QDir src(exe);
    for (const QFileInfo& f : src.entryInfoList(QDir::Files)) {
        if (f.isExecutable())
            continue;
        const QString target = data + QLatin1Char('/') + f.fileName();
        // A file already there is kept, so a later start does not overwrite what the user changed.
        if (!QFileInfo::exists(target))
            QFile::copy(f.absoluteFilePath(), target);
    }
    ProgramFolder folder(data);
    // The constructor set both paths to the data folder, so the install path has to be pointed
    // back at the executable's folder.
    folder.installPath_ = exe;
    return folder;
}

} // namespace rt
