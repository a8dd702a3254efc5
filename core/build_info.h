// SPDX-License-Identifier: MIT
#pragma once
// Values of the build: the program's version numbers and its addresses.

#include <QString>

#ifndef VEK_VERSION_MAJOR
#define VEK_VERSION_MAJOR 0
#define VEK_VERSION_MINOR 0
#define VEK_VERSION_REVISION 0
#endif

namespace build
{
inline constexpr int kVersionMajor = VEK_VERSION_MAJOR;
inline constexpr int kVersionMinor = VEK_VERSION_MINOR;
inline constexpr int kVersionRevision = VEK_VERSION_REVISION;

inline QString HomePage() { return QStringLiteral("https://www.vek-planning.example/"); }
inline QString SupportPage() { return QStringLiteral("https://www.vek-planning.example/support.html"); }
inline QString ContactMail() { return QStringLiteral("support@vek-planning.example"); }
} // namespace build
