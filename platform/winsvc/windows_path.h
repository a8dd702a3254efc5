// SPDX-License-Identifier: MIT
#pragma once
// Paths the program writes the Windows way ("\" between folders) reach the services unchanged; this
// is the one place they become "/" paths.

#include <QString>

namespace winsvc {

inline QString ToSlashes(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace winsvc
