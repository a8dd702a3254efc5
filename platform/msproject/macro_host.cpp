// SPDX-License-Identifier: MIT
#include "platform/msproject/macro_host.h"

namespace msp
{

// Keeps macro functions in nested maps under upper-cased module and macro names; registering the
// same pair again replaces the function, and a failed lookup adds no entry.
void MacroHost::Register(const QString& module, const QString& macro, MacroFunction function)
{
    modules_[module.toUpper()][macro.toUpper()] = std::move(function);
}

const MacroFunction* MacroHost::Find(const QString& module, const QString& macro) const
{
    const auto m = modules_.find(module.toUpper());
    if (m == modules_.end())
        return nullptr;
    const auto f = m->second.find(macro.toUpper());
    return f == m->second.end() ? nullptr : &f->second;
}

} // namespace msp
