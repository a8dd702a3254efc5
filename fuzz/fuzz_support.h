// SPDX-License-Identifier: MIT
#pragma once
// Shared by the entry points: bytes as text, and the end of a run whose property broke.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace vekfuzz
{

inline QString Utf8(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Prints what broke and aborts, so that the fuzzer keeps the input and a replay fails.
[[noreturn]] void Breach(const char* property, const QString& detail = {});

} // namespace vekfuzz
