// SPDX-License-Identifier: MIT
#pragma once
// The RFC control: function objects with their export, import and table parameters, a Call that
// answers false with SAP's exception name ("TABLE_NOT_AVAILABLE", "SYSTEM_FAILURE" ...).

#include "platform/sapgui/front_end.h"

#include <QHash>

namespace sapgui {

// A scalar parameter; Value converts as a cell of its field does.
class ScalarParameter {
public:
    ScalarParameter(FieldDef field, LocalePtr locale);
    QVariant Value() const;
    void SetValue(const QVariant& value);
    const QString& Internal() const { return internal_; }
    void SetInternal(QString internal) { internal_ = std::move(internal); }
    const FieldDef& field() const { return field_; }

private:
    FieldDef field_;
    LocalePtr locale_;
    QString internal_;
};

using ScalarParameterPtr = std::shared_ptr<ScalarParameter>;

class Function {
public:
    Function(std::weak_ptr<Control> control, const Interface& iface, LocalePtr locale);

    ScalarParameterPtr Exports(const QString& name); // what the caller sends
    ScalarParameterPtr Imports(const QString& name); // what the function returns
    TablePtr Tables(const QString& name);
    bool Call();
    QString exception;
    const QString& Name() const { return iface_.name; }

private:
    const ParameterDef& Find(const QString& name, ParameterDef::Kind kind) const;
    ScalarParameterPtr Scalar(const QString& name, ParameterDef::Kind kind);

    std::weak_ptr<Control> control_;
    Interface iface_;
    LocalePtr locale_;
    QHash<QString, ScalarParameterPtr> scalars_;
    QHash<QString, TablePtr> tables_;
};

using FunctionPtr = std::shared_ptr<Function>;

class FunctionsControl : public Control {
public:
    using Control::Control;
    void RemoveAll() { functions_.clear(); }
    FunctionPtr Add(const QString& name);

private:
    QList<FunctionPtr> functions_;
};

} // namespace sapgui
