// SPDX-License-Identifier: MIT
#pragma once
// The front end's own windows, as a port: the logon dialog, its refusal message and the
// system-information dialog. The program binds them to Qt windows; tests script them.

#include "platform/sapgui/rfc_transport.h"
#include "platform/sapgui/system_list.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace sapgui {

class LogonUi {
public:
    virtual ~LogonUi() = default;
    // The logon dialog, prefilled; no value when the user cancels.
    virtual std::optional<LogonData> AskLogon(const LogonData& prefill, const SystemList& systems) = 0;
    virtual void ShowLogonError(const QString& text) = 0;
    virtual void ShowSystemInformation(const QString& text) = 0;
};

// Answers queued by a test. A dialog with nothing queued fails: it throws with the dialog's purpose, so
// no test passes on a default it never chose.
class ScriptedLogonUi : public LogonUi {
public:
    // Queue an answer: a filled logon, or std::nullopt for Cancel.
    void QueueLogon(std::optional<LogonData> answer) { answers_.push_back(std::move(answer)); }

    std::optional<LogonData> AskLogon(const LogonData& prefill, const SystemList& systems) override;
    void ShowLogonError(const QString& text) override { errors.append(text); }
    void ShowSystemInformation(const QString& text) override { systemInformation.append(text); }

    int dialogsShown = 0;
    QStringList errors;
    QStringList systemInformation;
    LogonData lastPrefill;

private:
    std::deque<std::optional<LogonData>> answers_;
};

} // namespace sapgui
