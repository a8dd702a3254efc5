// SPDX-License-Identifier: MIT
#pragma once
// Deleting a file with the run-time errors a program of this kind reports: 53 when the file does not
// exist, 75 when it may not be removed.

#include <QString>

namespace rt
{

void Kill(const QString& path);

} // namespace rt
