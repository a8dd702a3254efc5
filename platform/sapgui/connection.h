// SPDX-License-Identifier: MIT
#pragma once
// The logon connection that each control owns. The properties are the logon data the program reads
// and copies; the password stays in memory only and is wiped at log-off.

#include "platform/sapgui/rfc_transport.h"

#include <memory>

namespace sapgui {

class FrontEndContext;

class Connection {
public:
    explicit Connection(std::shared_ptr<FrontEndContext> context);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // 1 (tloRfcConnected) when logged on, else 0.
    int IsConnected() const;
    // silent false shows the logon dialog prefilled with the properties; silent true logs on with them.
    bool Logon(qintptr window, bool silent);
    void Logoff();
    void SystemInformation();
    QString saprelease() const;

    QString User;
    QString System;
    QString client;
    QString Language;
    QString SystemID;
    QString SystemNumber;
    QString HostName;
    QString Password;
    bool UseDefaultSystem = false;

    // The transport of a logged-on connection; raises 8793 when SAP has logged the user off.
    RfcTransport& Transport();
    // The transport of a connection that logged on, also after SAP cut it (its metadata stays known, so a
    // function object can still be made; its call then fails with SYSTEM_FAILURE). 8793 when never logged on.
    RfcTransport& KnownTransport();

private:
    void WipePassword();

    std::shared_ptr<FrontEndContext> context_;
    std::unique_ptr<RfcTransport> transport_;
};

} // namespace sapgui
