// SPDX-License-Identifier: MIT
#include "platform/msproject/errors.h"

namespace msp
{

namespace
{
// Each function pairs one error number with the caller's description and the shared source name,
// then leaves through rt::Raise, which must not return.
const QString kSource = QStringLiteral("MSProject");
}

void RaiseInvalid(const QString& description)
{
    rt::Raise(kArgumentNotValid, description, kSource);
}
void RaiseFailed(const QString& description)
{
    rt::Raise(kMethodFailed, description, kSource);
}
void RaiseNotAvailable(const QString& description)
{
    rt::Raise(kMethodNotAvailable, description, kSource);
}

} // namespace msp
