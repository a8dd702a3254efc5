// SPDX-License-Identifier: MIT
#include "platform/sapgui/connection.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/front_end.h"
#include "platform/sapgui/last_logon.h"

namespace sapgui
{

// Keeps one logon session: the public properties feed a logon attempt, and an accepted attempt
// gives its transport to the connection and writes the data it used back into the properties.
// Other code reaches SAP through that transport until log-off drops it. Whether a transport is
// held and whether it is still connected are separate questions, and the accessors differ in which
// one they ask.
Connection::Connection(std::shared_ptr<FrontEndContext> context) : context_(std::move(context)) {}

Connection::~Connection()
{
    Logoff();
    WipePassword();
}

int Connection::IsConnected() const
{
    return transport_ && transport_->IsConnected() ? 1 : 0;
}

// False means cancelled, no dialog available, system not found or logon refused; only a non-silent
// call shows an error. The window argument is not used.
bool Connection::Logon(qintptr, bool silent)
{
    const auto& config = context_->config;
    const SystemList systems = config.systems ? config.systems() : SystemList{};
    LogonData data{System, SystemID, HostName, SystemNumber, client, User, Password, Language};
    // A connection that never logged on offers what the dialog was last answered with.
    if (!silent && !config.lastLogonFile.isEmpty() && data.system.isEmpty() && data.systemId.isEmpty() &&
        data.client.isEmpty() && data.user.isEmpty()) {
        // The password is not taken from the file, so the user still has to type it.
        const LogonData last = ReadLastLogon(config.lastLogonFile);
        data.system = last.system;
        data.client = last.client;
        data.user = last.user;
        data.language = last.language;
    }
    if (!silent) {
        if (!config.ui)
            return false;
        auto answer = config.ui->AskLogon(data, systems);
        if (!answer)
            return false;
        data = *answer;
    }
    // After a logon System holds the ID instead of the description, so a second search by SystemID
    // follows when the first finds nothing.
    auto entry = systems.Find(data.system.isEmpty() ? data.systemId : data.system);
    if (!entry && !data.systemId.isEmpty())
        entry = systems.Find(data.systemId);
    if (!entry || !config.transport) {
        if (!silent && config.ui)
            config.ui->ShowLogonError(QStringLiteral("System %1 is not in the system list").arg(data.system));
        return false;
    }
    auto transport = config.transport(*entry);
    data.system = entry->description;
    data.systemId = entry->systemId;
    data.hostName = entry->hostName;
    data.systemNumber = entry->systemNumber;
    // An empty text means accepted; a missing transport gets a text of its own and so never passes
    // this check.
    const QString refusal = transport ? transport->Logon(data) : QStringLiteral("No connection");
    if (!refusal.isEmpty()) {
        data.password.fill(QChar(0));
        if (!silent && config.ui)
            config.ui->ShowLogonError(refusal);
        return false;
    }
    // Replaced only now, so a cancelled or refused attempt leaves the earlier transport and
    // properties as they were.
    transport_ = std::move(transport);
    // The system is known by its ID from here on (the transfer files and the status bar show it).
    System = data.systemId;
    SystemID = data.systemId;
    HostName = data.hostName;
    SystemNumber = data.systemNumber;
    client = data.client;
    User = data.user.toUpper();
    Language = data.language.toUpper();
    if (Password != data.password) {
        WipePassword();
        Password = data.password;
    }
    data.password.fill(QChar(0));
    if (!silent && !config.lastLogonFile.isEmpty())
        WriteLastLogon(config.lastLogonFile, {data.system, {}, {}, {}, client, User, {}, Language});
    return true;
}

void Connection::Logoff()
{
    if (transport_) {
        transport_->Logoff();
        transport_.reset();
    }
    WipePassword();
}

void Connection::SystemInformation()
{
    const QString text = Transport().SystemInformation();
    if (context_->config.ui)
        context_->config.ui->ShowSystemInformation(text);
}

// Still answers after SAP has cut the connection; empty once logged off.
QString Connection::saprelease() const
{
    return transport_ ? transport_->Release() : QString();
}

// The reference is good only until Logoff or the next successful Logon, which destroy the object
// behind it.
RfcTransport& Connection::Transport()
{
    if (!transport_ || !transport_->IsConnected())
        rt::Raise(rt::kSapLoggedOff);
    return *transport_;
}

RfcTransport& Connection::KnownTransport()
{
    if (!transport_)
        rt::Raise(rt::kSapLoggedOff);
    return *transport_;
}

void Connection::WipePassword()
{
    // Overwritten first, because clear() alone would let go of the buffer with the characters
    // still in it.
    Password.fill(QChar(0));
    Password.clear();
}

} // namespace sapgui
