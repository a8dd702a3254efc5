// SPDX-License-Identifier: MIT
#pragma once
// The BAPI control: business objects by type name, parameter objects made to a method parameter's
// layout (DimAs), and method calls with named arguments. Tables and structures go in and out by
// reference: an output parameter replaces what the caller's variable held.

#include "platform/sapgui/front_end.h"

#include <QList>

namespace sapgui {

// One named argument of a method call.
class Arg {
public:
    Arg(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}
    Arg(QString name, const char* value) : name_(std::move(name)), value_(QString::fromUtf8(value)) {}
    Arg(QString name, TablePtr& table) : name_(std::move(name)), table_(&table) {}
    Arg(QString name, StructurePtr& structure) : name_(std::move(name)), structure_(&structure) {}

    const QString& name() const { return name_; }
    const QVariant& value() const { return value_; }
    TablePtr* table() const { return table_; }
    StructurePtr* structure() const { return structure_; }

private:
    QString name_;
    QVariant value_;
    TablePtr* table_ = nullptr;
    StructurePtr* structure_ = nullptr;
};

class BapiControl;

class BusinessObject {
public:
    BusinessObject(std::weak_ptr<Control> control, QString typeName, QString key)
        : control_(std::move(control)), typeName_(std::move(typeName)), key_(std::move(key))
    {
    }
    const QString& TypeName() const { return typeName_; }
    const QString& Key() const { return key_; }

    // Calls a method; raises 448 for a named argument the method does not have, 8793 when SAP has logged
    // the user off, and whatever run-time error the method raises.
    void Call(const QString& method, const QList<Arg>& args);

private:
    std::weak_ptr<Control> control_;
    QString typeName_;
    QString key_;
};

using BusinessObjectPtr = std::shared_ptr<BusinessObject>;

class BapiControl : public Control {
public:
    using Control::Control;

    BusinessObjectPtr GetSAPObject(const QString& typeName, const QString& key = {});
    // A new, empty table or structure of the layout of that method parameter.
    std::shared_ptr<DataObject> DimAs(const BusinessObjectPtr& object, const QString& method, const QString& parameter);
    // DimAs for a parameter the caller knows to be a table (structure); 13 when it is not.
    TablePtr DimAsTable(const BusinessObjectPtr& object, const QString& method, const QString& parameter);
    StructurePtr DimAsStructure(const BusinessObjectPtr& object, const QString& method, const QString& parameter);
};

} // namespace sapgui
