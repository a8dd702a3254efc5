// SPDX-License-Identifier: MIT
#include "platform/sapsim/session.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/business_objects.h"
#include "platform/sapsim/system.h"

namespace sapsim {

// Runs one caller's logon session against a System that other sessions may share. Logon has the
// System check the credentials and, once accepted, keeps the caller's identity and the System's
// generation number; the session counts as connected only while that number is unchanged. Call
// refuses when not connected, then records the call, then looks for an injected fault, and only
// then dispatches the call to the table reader or the business objects.
Session::Session(std::shared_ptr<System> system) : system_(std::move(system)) {}

Session::~Session()
{
    Logoff();
}

QString Session::Logon(const sapgui::LogonData& data)
{
    // A repeated logon first gives up the old session, so a refusal below leaves this object
    // logged off.
    Logoff();
    const QString refusal = system_->CheckLogon(data.client, data.user, data.password);
    if (!refusal.isEmpty())
        return refusal;
    // The user is trimmed and upper-cased just as CheckLogon does it, because Logoff hands this
    // name to EndSession, which must find the same key.
    caller_ = Caller{data.client, data.user.trimmed().toUpper(), data.language.trimmed().toUpper()};
    systemId_ = data.systemId;
    host_ = data.hostName;
    generation_ = system_->generation();
    loggedOn_ = true;
    return {};
}

void Session::Logoff()
{
    // The flag makes a second Logoff harmless: without it the destructor would end a session
    // already ended and lower the user's count twice.
    if (loggedOn_)
        system_->EndSession(caller_.client, caller_.user);
    loggedOn_ = false;
}

bool Session::IsConnected() const
{
    return loggedOn_ && generation_ == system_->generation();
}

const sapgui::Interface& Session::Describe(const QString& name)
{
    const sapgui::Interface* iface = system_->FindInterface(name);
    if (!iface)
        rt::Raise(rt::kInvalidCall, QStringLiteral("Object or function %1 not found in the Business Object Repository")
                                        .arg(name));
    return *iface;
}

void Session::Call(sapgui::CallFrame& frame)
{
    if (!IsConnected())
        rt::Raise(rt::kSapLoggedOff);
    system_->Record(frame, caller_.client, caller_.user);
    // Recorded first, so a call that is made to fail still shows up in the recorder. A fault
    // carries one outcome, tested in this order: run-time error, return message, exception name.
    if (auto fault = system_->TakeFault(frame.name)) {
        if (fault->errorNumber != 0) {
            // SAP's logged-off error leaves the session logged off.
            if (fault->errorNumber == rt::kSapLoggedOff)
                loggedOn_ = false;
            rt::Raise(fault->errorNumber, fault->errorText);
        }
        if (!fault->returnMessage.isEmpty()) {
            OutputTable(*system_, frame, QStringLiteral("EMessageTable"));
            const sapgui::StructurePtr result = OutputStructure(*system_, frame, QStringLiteral("return"));
            result->SetValue(QStringLiteral("TYPE"), QStringLiteral("E"));
            result->SetValue(QStringLiteral("MESSAGE"), fault->returnMessage);
            return;
        }
        frame.exception = fault->exception;
        return;
    }
    Dispatch(frame);
}

void Session::Dispatch(sapgui::CallFrame& frame)
{
    if (frame.name.compare(QLatin1String("RFC_READ_TABLE"), Qt::CaseInsensitive) == 0) {
        RfcReadTable(*system_, caller_, frame);
        return;
    }
    CallBusinessObject(*system_, caller_, frame);
}

QString Session::SystemInformation() const
{
    return QStringLiteral("System: %1\nClient: %2\nUser: %3\nLanguage: %4\nHost: %5\nSAP Release: %6\nDatabase: SQLite")
        .arg(systemId_, caller_.client, caller_.user, caller_.language, host_, Release());
}

} // namespace sapsim
