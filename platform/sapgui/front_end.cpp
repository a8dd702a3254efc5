// SPDX-License-Identifier: MIT
#include "platform/sapgui/front_end.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/bapi_control.h"
#include "platform/sapgui/connection.h"
#include "platform/sapgui/functions_control.h"

namespace sapgui {

// Creates controls by ProgID and ties them to one shared FrontEndContext. FrontEnd fills in the
// locale and keeps the switched-off ProgIDs there; each creation checks that set, and the new
// control makes its own Connection from the same context. Switching a component off therefore
// stops later creations and leaves existing controls in place.
Control::Control(std::shared_ptr<FrontEndContext> context)
    : context_(std::move(context)), connection_(std::make_unique<sapgui::Connection>(context_))
{
}

Control::~Control() = default;

FrontEnd::FrontEnd(FrontEndConfig config) : context_(std::make_shared<FrontEndContext>(std::move(config)))
{
    // Done before any control exists, since controls read the locale from this shared
    // configuration.
    if (!context_->config.locale)
        context_->config.locale = std::make_shared<rt::LocaleProfile>(rt::LocaleProfile::System());
}

void FrontEnd::SetComponentEnabled(const QString& progId, bool enabled)
{
    if (enabled)
        context_->disabled.remove(progId.toUpper());
    else
        context_->disabled.insert(progId.toUpper());
}

void FrontEnd::CheckEnabled(const QString& progId) const
{
    if (context_->disabled.contains(progId.toUpper()))
        rt::Raise(rt::kCannotCreateObject);
}

std::shared_ptr<Control> FrontEnd::CreateObject(const QString& progId)
{
    // The first two branches leave the check for switched-off components to the methods they call;
    // the logon control has no such method and is checked here.
    if (progId.compare(kBapiProgId, Qt::CaseInsensitive) == 0)
        return CreateBapiControl();
    if (progId.compare(kFunctionsProgId, Qt::CaseInsensitive) == 0)
        return CreateFunctionsControl();
    if (progId.compare(kLogonProgId, Qt::CaseInsensitive) == 0) {
        CheckEnabled(progId);
        return std::make_shared<Control>(context_);
    }
    rt::Raise(rt::kCannotCreateObject);
}

std::shared_ptr<BapiControl> FrontEnd::CreateBapiControl()
{
    CheckEnabled(kBapiProgId);
    return std::make_shared<BapiControl>(context_);
}

std::shared_ptr<FunctionsControl> FrontEnd::CreateFunctionsControl()
{
    CheckEnabled(kFunctionsProgId);
    return std::make_shared<FunctionsControl>(context_);
}

} // namespace sapgui
