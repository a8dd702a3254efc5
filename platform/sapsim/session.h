// SPDX-License-Identifier: MIT
#pragma once
// A logon session with a simulated system: the transport behind one control's connection.

#include "platform/sapgui/rfc_transport.h"
#include "platform/sapsim/rfc_read_table.h"

#include <memory>

namespace sapsim {

// Declares the session that carries calls from one connection into a System it holds by shared
// pointer, so the System lives at least as long as its sessions.
class System;

class Session : public sapgui::RfcTransport {
public:
    explicit Session(std::shared_ptr<System> system);
    ~Session() override;

    QString Logon(const sapgui::LogonData& data) override;
    void Logoff() override;
    bool IsConnected() const override;
    QString Release() const override { return QStringLiteral("46C"); }
    const sapgui::Interface& Describe(const QString& name) override;
    void Call(sapgui::CallFrame& frame) override;
    QString SystemInformation() const override;

    System& system() { return *system_; }
    const Caller& caller() const { return caller_; }

private:
    void Dispatch(sapgui::CallFrame& frame);

    std::shared_ptr<System> system_;
    Caller caller_;
    QString systemId_;
    QString host_;
    bool loggedOn_ = false;
    // The System's generation at logon. CutConnections raises the System's number, which
    // disconnects each older session without touching it; loggedOn_ stays true, so Logoff still
    // ends the session in the System's count.
    quint64 generation_ = 0;
};

} // namespace sapsim
