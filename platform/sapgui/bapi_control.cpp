// SPDX-License-Identifier: MIT
#include "platform/sapgui/bapi_control.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/connection.h"

namespace sapgui {

namespace {
// Creates business objects and their table and structure parameters from the interface
// descriptions the transport supplies, and runs methods on them. A BusinessObject holds its
// control weakly and locks it for each call. Call checks every argument against the description,
// collects them in a CallFrame, hands that to the transport and then passes output tables and
// structures back through the arguments.
constexpr int kNamedArgumentNotFound = 448;

// Raises for an unknown name, so callers can use the reference without a null test.
const ParameterDef& FindParameter(const Interface& iface, const QString& name)
{
    const ParameterDef* p = iface.Find(name);
    if (!p)
        rt::Raise(kNamedArgumentNotFound, QStringLiteral("Named argument not found: %1 (%2)").arg(name, iface.name));
    return *p;
}
} // namespace

BusinessObjectPtr BapiControl::GetSAPObject(const QString& typeName, const QString& key)
{
    // A business object needs a live connection, as SAP's BOR lookup does.
    const Interface& iface = Connection().Transport().Describe(typeName);
    // The object takes the name from the description, not the caller's spelling, and later method
    // lookups are built on it.
    return std::make_shared<BusinessObject>(weak_from_this(), iface.name, key);
}

std::shared_ptr<DataObject> BapiControl::DimAs(const BusinessObjectPtr& object, const QString& method,
                                              const QString& parameter)
{
    if (!object)
        rt::Raise(rt::kObjectNotSet);
    const Interface& iface = Connection().Transport().Describe(object->TypeName() + QLatin1Char('.') + method);
    const ParameterDef* p = iface.Find(parameter);
    if (!p || !(p->kind == ParameterDef::Table || p->kind == ParameterDef::Structure))
        rt::Raise(rt::kInvalidCall,
                  QStringLiteral("Parameter %1 of method %2 is unknown or not a table or structure")
                      .arg(parameter, iface.name));
    // The layout comes from the described parameter, so the new object has the fields that method
    // declares.
    if (p->kind == ParameterDef::Table)
        return std::make_shared<Table>(p->layout, locale());
    return std::make_shared<Structure>(p->layout, locale());
}

TablePtr BapiControl::DimAsTable(const BusinessObjectPtr& object, const QString& method, const QString& parameter)
{
    // DimAs returns either kind; the cast gives null for a structure, which becomes a type
    // mismatch.
    auto table = std::dynamic_pointer_cast<Table>(DimAs(object, method, parameter));
    if (!table)
        rt::Raise(rt::kTypeMismatch);
    return table;
}

StructurePtr BapiControl::DimAsStructure(const BusinessObjectPtr& object, const QString& method,
                                         const QString& parameter)
{
    auto structure = std::dynamic_pointer_cast<Structure>(DimAs(object, method, parameter));
    if (!structure)
        rt::Raise(rt::kTypeMismatch);
    return structure;
}

void BusinessObject::Call(const QString& method, const QList<Arg>& args)
{
    // The locked pointer keeps the control, and with it the connection in use, alive until the
    // call returns.
    auto control = control_.lock();
    if (!control)
        rt::Raise(rt::kSapLoggedOff);
    RfcTransport& transport = control->Connection().Transport();
    const Interface& iface = transport.Describe(typeName_ + QLatin1Char('.') + method);
    CallFrame frame;
    frame.name = iface.name;
    frame.locale = control->locale();
    for (const Arg& arg : args) {
        const ParameterDef& p = FindParameter(iface, arg.name());
        // Frame entries are keyed by the declared name in upper case, so storing and fetching
        // agree however the caller spelled it.
        const QString key = p.name.toUpper();
        frame.passedNames << arg.name();
        if (arg.table()) {
            if (p.kind != ParameterDef::Table)
                rt::Raise(rt::kTypeMismatch, QStringLiteral("%1 is not a table").arg(p.name));
            // An empty pointer is still checked for its kind but sends no entry.
            if (*arg.table())
                frame.tables.insert(key, *arg.table());
        } else if (arg.structure()) {
            if (p.kind != ParameterDef::Structure)
                rt::Raise(rt::kTypeMismatch, QStringLiteral("%1 is not a structure").arg(p.name));
            if (*arg.structure())
                frame.structures.insert(key, *arg.structure());
        } else {
            if (p.kind == ParameterDef::Table || p.kind == ParameterDef::Structure)
                rt::Raise(rt::kTypeMismatch, QStringLiteral("%1 needs a table or structure").arg(p.name));
            frame.scalars.insert(key, arg.value());
        }
    }
    transport.Call(frame);
    for (const Arg& arg : args) {
        const ParameterDef& p = FindParameter(iface, arg.name());
        if (!p.output)
            continue;
        const QString key = p.name.toUpper();
        // The caller's pointer is replaced only if the frame holds an entry under that key;
        // otherwise it keeps its old object. This also fills a pointer that was empty before the
        // call.
        if (arg.table() && frame.tables.contains(key))
            *arg.table() = frame.tables.value(key);
        else if (arg.structure() && frame.structures.contains(key))
            *arg.structure() = frame.structures.value(key);
    }
}

} // namespace sapgui
