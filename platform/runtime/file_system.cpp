// SPDX-License-Identifier: MIT
#include "platform/runtime/file_system.h"

#include "platform/runtime/runtime_error.h"

#include <QFile>
#include <QFileInfo>

namespace rt
{

// Deletes one file and raises when it cannot; a dangling symbolic link fails exists() but still
// counts as present.
void Kill(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        Raise(kFileNotFound);
    if (info.isDir() || !QFile::remove(path))
        Raise(kPathFileAccess);
}

} // namespace rt
