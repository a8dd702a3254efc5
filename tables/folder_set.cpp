// SPDX-License-Identifier: MIT
#include "tables/folder_set.h"

#include "platform/runtime/runtime_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tables
{

namespace
{

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void Fail(int number, const QString& what)
{
    rt::Raise(number, rt::ErrorText(number) + QStringLiteral(": ") + what);
}

int ErrorOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return rt::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return rt::kPermissionDenied;
    case ENOENT:
        return rt::kPathNotFound;
    default:
        return rt::kPathFileAccess;
    }
}

// The names in a folder, "." and ".." left out.
QStringList Entries(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(Native(folder).constData());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    ::closedir(dir);
    return names;
}

bool IsRealFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(Native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

void SyncFolder(const QString& path)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Empties and removes a staging folder: its subfolders go into folder where folder has no entry of that
// name (a killed run may have left them there), the rest is removed. Never follows a link.
void ClearStaging(const QString& staging, const QString& folder)
{
    if (!IsRealFolder(staging))
        return;
    for (const QString& name : Entries(staging)) {
        const QString path = staging + QLatin1Char('/') + name;
        const QString home = folder + QLatin1Char('/') + name;
        struct stat info {};
        if (IsRealFolder(path) && IsRealFolder(folder) && ::lstat(Native(home).constData(), &info) != 0 &&
            ::rename(Native(path).constData(), Native(home).constData()) == 0)
            continue;
        if (IsRealFolder(path))
            QDir(path).removeRecursively();
        else
            ::unlink(Native(path).constData());
    }
    ::rmdir(Native(staging).constData());
}

} // namespace

FolderSet::FolderSet(const QString& folder)
{
    QFileInfo info(folder);
    // The user's own link to a project folder stays a link: the folder it leads to is written.
    folder_ = info.isSymLink() && info.isDir() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QFileInfo real(folder_);
    staging_ = real.absolutePath() + QStringLiteral("/.") + real.fileName() + QStringLiteral(".writing");
    ClearStaging(staging_, folder_);
    if (::mkdir(Native(staging_).constData(), 0777) != 0)
        Fail(ErrorOf(errno), staging_);
}

FolderSet::~FolderSet()
{
    if (!committed_)
        ClearStaging(staging_, QString());
}

QString FolderSet::Path(const QString& name) const
{
    // A folder the user may not change is not replaced behind its back.
    if (IsRealFolder(folder_) && ::faccessat(AT_FDCWD, Native(folder_).constData(), W_OK, AT_EACCESS) != 0)
        Fail(rt::kPermissionDenied, folder_ + QLatin1Char('/') + name);
    return staging_ + QLatin1Char('/') + name;
}

void FolderSet::Commit()
{
    const bool exists = IsRealFolder(folder_);
    if (!exists && QFileInfo(folder_).isSymLink())
        Fail(rt::kPathFileAccess, folder_);
    if (exists) {
        // The files this writing leaves alone stay: linked into the new set (copied where the file
        // system has no links).
        for (const QString& name : Entries(folder_)) {
            const QString staged = Path(name);
            const QString old = folder_ + QLatin1Char('/') + name;
            struct stat info {};
            if (::lstat(Native(staged).constData(), &info) == 0)
                continue;
            if (IsRealFolder(old))
                continue;
            if (::link(Native(old).constData(), Native(staged).constData()) != 0 && !QFile::copy(old, staged))
                Fail(ErrorOf(errno), old);
        }
    }
    SyncFolder(staging_);
    if (!exists) {
        if (::rename(Native(staging_).constData(), Native(folder_).constData()) != 0)
            Fail(ErrorOf(errno), folder_);
    } else if (::renameat2(AT_FDCWD, Native(staging_).constData(), AT_FDCWD, Native(folder_).constData(),
                           RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            Fail(ErrorOf(errno), folder_);
        // A file system without the exchange: each file replaced on its own, by rename.
        for (const QString& name : Entries(staging_)) {
            const QString staged = Path(name);
            if (IsRealFolder(staged))
                continue;
            if (::rename(Native(staged).constData(), Native(folder_ + QLatin1Char('/') + name).constData()) != 0)
                Fail(ErrorOf(errno), folder_ + QLatin1Char('/') + name);
        }
    }
    committed_ = true;
    SyncFolder(QFileInfo(folder_).absolutePath());
    // The old set now sits in the staging folder; its subfolders come back, the rest goes.
    ClearStaging(staging_, folder_);
}

} // namespace tables
