// SPDX-License-Identifier: MIT
#include "platform/sapgui/logon_ui.h"

#include <stdexcept>

namespace sapgui {

// Plays back queued logon answers in order, noting each prefill for the test, and looks up
// interface parameters by name.
std::optional<LogonData> ScriptedLogonUi::AskLogon(const LogonData& prefill, const SystemList&)
{
    // Recorded before the throw below, so an unscripted dialog still shows up in the count.
    ++dialogsShown;
    lastPrefill = prefill;
    lastPrefill.password.clear();
    if (answers_.empty())
        throw std::logic_error("SAP Logon dialog shown with no scripted answer");
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

const ParameterDef* Interface::Find(const QString& name) const
{
    for (const auto& p : parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

} // namespace sapgui
