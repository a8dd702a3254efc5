// SPDX-License-Identifier: MIT
#pragma once
// The one link between the front-end controls and an SAP system: log on, describe a function's or a
// business-object method's parameters, call it. The controls never see how the system stores its
// data; the simulated system implements this interface, and a link to a real system could too.

#include "platform/sapgui/data_object.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace sapgui {

struct SystemEntry;

struct LogonData {
    QString system; // the system list's description
    QString systemId;
    QString hostName;
    QString systemNumber;
    QString client;
    QString user;
    QString password;
    QString language;
};

// A parameter of a function module or business-object method. Scalars carry their one field.
struct ParameterDef {
    enum Kind { Import, Export, Table, Structure };
    QString name;      // as the interface spells it
    Kind kind = Import; // Import: the caller passes it; Export: the system returns it
    bool output = false; // for tables and structures: the system fills or replaces it
    LayoutPtr layout;  // tables and structures
    FieldDef scalar;   // scalars
};

struct Interface {
    QString name;
    QVector<ParameterDef> parameters;
    // By name without regard to case; nullptr when absent.
    const ParameterDef* Find(const QString& name) const;
};

// One call: scalar values in, scalar results out, tables and structures both ways. Keys are upper case.
struct CallFrame {
    QString name; // "RFC_READ_TABLE" or "WorkBreakdownStruct.Getinfo"
    QHash<QString, QVariant> scalars;
    QHash<QString, QVariant> results;
    QHash<QString, TablePtr> tables;
    QHash<QString, StructurePtr> structures;
    QStringList passedNames; // a business object's parameters as the caller spelled them, in order
    QString exception; // set by a function module that ended in an exception
    LocalePtr locale;  // for the tables the system makes
};

class RfcTransport {
public:
    virtual ~RfcTransport() = default;

    // Empty text when logged on; otherwise SAP's reason ("Name or password is incorrect ...").
    virtual QString Logon(const LogonData& data) = 0;
    virtual void Logoff() = 0;
    virtual bool IsConnected() const = 0;
    virtual QString Release() const = 0;
    // A function module's or "Object.Method"'s interface; raises a run-time error when unknown.
    virtual const Interface& Describe(const QString& name) = 0;
    // Raises rt::RuntimeError for failures of the connection or of a business-object method.
    virtual void Call(CallFrame& frame) = 0;
    // The text of SAP's system-information dialog.
    virtual QString SystemInformation() const = 0;
};

using TransportFactory = std::function<std::unique_ptr<RfcTransport>(const SystemEntry& system)>;

} // namespace sapgui
