// SPDX-License-Identifier: MIT
#pragma once
// Password hashes of the simulated users: libsodium's Argon2id strings, never the password itself.

#include <QString>

namespace sapsim {

enum class HashStrength {
    Interactive, // the library's interactive limits: for systems people use
    Minimal,     // the smallest limits: for throw-away systems of tests and benchmarks
};

QString HashPassword(const QString& password, HashStrength strength);
bool VerifyPassword(const QString& hash, const QString& password);

} // namespace sapsim
