// SPDX-License-Identifier: MIT
#pragma once
// The run-time errors the planning application raises through its object model. Callers see them as
// rt::RuntimeError with these numbers, as they would see the automation errors of the real thing.

#include "platform/runtime/runtime_error.h"

namespace msp
{

enum ErrorNumber : int {
    kMethodFailed = 1004,       // a method could not do its work (file refused, item missing ...)
    kMethodNotAvailable = 1100, // no active plan, no selection ...
    kArgumentNotValid = 1101,   // a value the field or method refuses
};

[[noreturn]] void RaiseInvalid(const QString& description);
[[noreturn]] void RaiseFailed(const QString& description);
[[noreturn]] void RaiseNotAvailable(const QString& description);

} // namespace msp
