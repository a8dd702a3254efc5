// SPDX-License-Identifier: MIT
#pragma once
// The SAP front end as the program sees it: creation of the controls by ProgID ("SAP.BAPI.1",
// "SAP.Functions", "SAP.LogonControl.1"), the components that can be switched off (creation then raises
// run-time error 429), the system list, the logon windows and the transport to the systems.

#include "platform/sapgui/logon_ui.h"
#include "platform/sapgui/rfc_transport.h"
#include "platform/sapgui/system_list.h"

#include <QSet>

#include <memory>

namespace sapgui {

class BapiControl;
class FunctionsControl;
class Connection;

struct FrontEndConfig {
    TransportFactory transport;
    std::function<SystemList()> systems; // read at every logon
    LogonUi* ui = nullptr;               // not owned; outlives the front end
    LocalePtr locale;
    QString lastLogonFile; // where the logon dialog's last answer is kept; none when empty
};

// Shared by the front end and every control it made.
class FrontEndContext {
public:
    explicit FrontEndContext(FrontEndConfig config) : config(std::move(config)) {}
    FrontEndConfig config;
    QSet<QString> disabled; // upper-case ProgIDs
};

class Control : public std::enable_shared_from_this<Control> {
public:
    explicit Control(std::shared_ptr<FrontEndContext> context);
    virtual ~Control();
    sapgui::Connection& Connection() { return *connection_; }
    // The regional settings the cells of this control's tables read and write with.
    const LocalePtr& locale() const { return context_->config.locale; }

protected:
    std::shared_ptr<FrontEndContext> context_;
    std::unique_ptr<sapgui::Connection> connection_;
};

class FrontEnd {
public:
    explicit FrontEnd(FrontEndConfig config);

    void SetComponentEnabled(const QString& progId, bool enabled);
    // Raises 429 for an unknown or switched-off ProgID.
    std::shared_ptr<Control> CreateObject(const QString& progId);
    std::shared_ptr<BapiControl> CreateBapiControl();
    std::shared_ptr<FunctionsControl> CreateFunctionsControl();

    const std::shared_ptr<FrontEndContext>& context() const { return context_; }

private:
    void CheckEnabled(const QString& progId) const;
    std::shared_ptr<FrontEndContext> context_;
};

inline const QString kBapiProgId = QStringLiteral("SAP.BAPI.1");
inline const QString kFunctionsProgId = QStringLiteral("SAP.Functions");
inline const QString kLogonProgId = QStringLiteral("SAP.LogonControl.1");

} // namespace sapgui
