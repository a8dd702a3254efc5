// SPDX-License-Identifier: MIT
#pragma once
// What the fuzzers feed bytes to, and what the tests replay every corpus file and every crash
// reproducer through. Each entry takes any bytes; it may refuse them with the run-time error its
// subsystem raises, and must never crash, hang or leak. Where a property must hold (a selection that
// parses must run; a plan that was read must save and read back; settings written and read again
// must not change), a breach aborts, so that the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>

namespace vekfuzz
{

// The RFC_READ_TABLE selection grammar, run against a table of every field type.
void Selection(const uint8_t* data, size_t size);
// A plan file in the interchange format.
void Mspdi(const uint8_t* data, size_t size);
// A Successors text, parsed, formatted and set on a plan that is then scheduled.
void LinkText(const uint8_t* data, size_t size);
// A duration text, parsed and set on a task that is then scheduled.
void DurationText(const uint8_t* data, size_t size);
// Vek.ini.
void VekIni(const uint8_t* data, size_t size);
// The system list saplogon.ini.
void SapLogonIni(const uint8_t* data, size_t size);

struct Target {
    const char* name; // the folder of its corpus and reproducers
    void (*run)(const uint8_t*, size_t);
};
inline constexpr Target kTargets[] = {
    {"selection", Selection},        {"mspdi", Mspdi},    {"link_text", LinkText},
    {"duration_text", DurationText}, {"vek_ini", VekIni}, {"saplogon_ini", SapLogonIni},
};

} // namespace vekfuzz
