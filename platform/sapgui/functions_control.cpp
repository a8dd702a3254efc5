// SPDX-License-Identifier: MIT
#include "platform/sapgui/functions_control.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"
#include "platform/sapgui/connection.h"

namespace sapgui {

// Builds function objects from the interface the transport describes and runs their calls. The
// caller fills Exports and Tables, then Call packs them into a CallFrame, sends it and stores the
// results in the Imports. Parameters are made on first use and kept under upper-case names, so a
// pointer obtained before a call shows its results afterwards. Kinds are seen from the function's
// side: what the caller exports is an Import parameter.
ScalarParameter::ScalarParameter(FieldDef field, LocalePtr locale)
    : field_(std::move(field)), locale_(std::move(locale)), internal_(InitialValue(field_))
{
}

QVariant ScalarParameter::Value() const
{
    return FromInternal(field_, internal_);
}

void ScalarParameter::SetValue(const QVariant& value)
{
    internal_ = ToInternal(field_, value, *locale_);
}

Function::Function(std::weak_ptr<Control> control, const Interface& iface, LocalePtr locale)
    : control_(std::move(control)), iface_(iface), locale_(std::move(locale))
{
}

const ParameterDef& Function::Find(const QString& name, ParameterDef::Kind kind) const
{
    const ParameterDef* p = iface_.Find(name);
    // A parameter of another kind counts as missing, so Exports raises for one the function
    // returns.
    if (!p || p->kind != kind)
        rt::Raise(rt::kInvalidCall, QStringLiteral("Function %1 has no parameter %2").arg(iface_.name, name));
    return *p;
}

ScalarParameterPtr Function::Scalar(const QString& name, ParameterDef::Kind kind)
{
    const ParameterDef& p = Find(name, kind);
    auto& slot = scalars_[p.name.toUpper()];
    if (!slot)
        slot = std::make_shared<ScalarParameter>(p.scalar, locale_);
    return slot;
}

ScalarParameterPtr Function::Exports(const QString& name)
{
    return Scalar(name, ParameterDef::Import);
}

ScalarParameterPtr Function::Imports(const QString& name)
{
    return Scalar(name, ParameterDef::Export);
}

TablePtr Function::Tables(const QString& name)
{
    const ParameterDef& p = Find(name, ParameterDef::Table);
    auto& slot = tables_[p.name.toUpper()];
    if (!slot)
        slot = std::make_shared<Table>(p.layout, locale_);
    return slot;
}

bool Function::Call()
{
    exception.clear();
    CallFrame frame;
    frame.name = iface_.name;
    frame.locale = locale_;
    for (const auto& p : iface_.parameters) {
        const QString key = p.name.toUpper();
        // A scalar the caller never asked for is left out of the frame, whereas a table is always
        // sent and is created empty here if need be.
        if (p.kind == ParameterDef::Import && scalars_.contains(key))
            frame.scalars.insert(key, scalars_.value(key)->Internal());
        else if (p.kind == ParameterDef::Table)
            frame.tables.insert(key, Tables(p.name));
    }
    try {
        // The lock keeps the control alive during the call. If it is already gone, the error
        // raised below is caught like a lost logon and becomes SYSTEM_FAILURE; other errors go on
        // to the caller.
        auto control = control_.lock();
        if (!control)
            rt::Raise(rt::kSapLoggedOff);
        control->Connection().Transport().Call(frame);
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::kSapLoggedOff)
            throw;
        exception = QStringLiteral("SYSTEM_FAILURE");
        return false;
    }
    // Results that name no Export parameter are skipped. The rest are stored even when the frame
    // carries an exception.
    for (auto it = frame.results.constBegin(); it != frame.results.constEnd(); ++it)
        if (const ParameterDef* p = iface_.Find(it.key()); p && p->kind == ParameterDef::Export)
            Imports(p->name)->SetInternal(it.value().toString());
    exception = frame.exception;
    return exception.isEmpty();
}

FunctionPtr FunctionsControl::Add(const QString& name)
{
    RfcTransport& transport = Connection().KnownTransport();
    // The control owns its functions, so they point back weakly; a shared pointer would keep both
    // alive forever.
    auto function = std::make_shared<Function>(weak_from_this(), transport.Describe(name), context_->config.locale);
    functions_.append(function);
    return function;
}

} // namespace sapgui
