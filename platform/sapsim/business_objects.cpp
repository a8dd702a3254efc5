// SPDX-License-Identifier: MIT
#include "platform/sapsim/business_objects.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/ps_methods.h"
#include "platform/sapsim/system.h"

#include <functional>

namespace sapsim {

namespace {

using Method = std::function<void(System&, const Caller&, sapgui::CallFrame&)>;

// Raises for an unknown method as well as an unknown parameter, so callers can use the reference
// without a check. It points into the interface the system handed out.
const sapgui::ParameterDef& Parameter(System& system, const sapgui::CallFrame& frame, const QString& name)
{
    const sapgui::Interface* iface = system.FindInterface(frame.name);
    const sapgui::ParameterDef* p = iface ? iface->Find(name) : nullptr;
    if (!p)
        rt::Raise(rt::kInvalidCall, QStringLiteral("%1 has no parameter %2").arg(frame.name, name));
    return *p;
}

void ProjectDefinitionGetlist(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    // Placed in the frame before the query runs, so a client without projects still gets an empty
    // table. The list shares ownership with the frame, so rows appended here reach the caller.
    auto list = OutputTable(system, frame, QStringLiteral("ProjectDefinitionList"));
    Statement s(system.db().handle(), QStringLiteral("SELECT PROJECT_DEFINITION, DESCRIPTION FROM PROJ WHERE MANDT = ? "
                                                     "ORDER BY PROJECT_DEFINITION"));
    s.BindAll(caller.client);
    while (s.Step()) {
        // Cells are set by position: the layout's first two fields must match the order of the
        // SELECT.
        const int row = list->AppendRow();
        list->SetCell(row, 0, s.Text(0));
        list->SetCell(row, 1, s.Text(1));
    }
}

void CompanyCodeGetlist(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    auto list = OutputTable(system, frame, QStringLiteral("CompanyCodeList"));
    // Called only for its effect: the caller finds an empty return structure in the frame.
    OutputStructure(system, frame, QStringLiteral("return"));
    Statement s(system.db().handle(), QStringLiteral("SELECT BUKRS, BUTXT FROM T001 WHERE MANDT = ? ORDER BY BUKRS"));
    s.BindAll(caller.client);
    while (s.Step()) {
        const int row = list->AppendRow();
        list->SetCell(row, 0, s.Text(0));
        list->SetCell(row, 1, s.Text(1));
    }
}

// Built at the first call and kept. Keys must be upper case, because CallBusinessObject
// upper-cases the name before the lookup; a key in mixed case would never be found.
const QHash<QString, Method>& Methods()
{
    static const QHash<QString, Method> methods = {
        {QStringLiteral("PROJECTDEFINITION.GETLIST"), ProjectDefinitionGetlist},
        {QStringLiteral("COMPANYCODE.GETLIST"), CompanyCodeGetlist},
        {QStringLiteral("PROJECTDEFINITION.CREATEFROMDATA"), ProjectDefinitionCreateFromData},
        {QStringLiteral("WORKBREAKDOWNSTRUCT.GETINFO"), WbsGetinfo},
        {QStringLiteral("WORKBREAKDOWNSTRUCT.MAINTAIN"), WbsMaintain},
        {QStringLiteral("NETWORK.GETINFO"), NetworkGetinfo},
        {QStringLiteral("NETWORK.GETLIST"), NetworkGetlist},
        {QStringLiteral("NETWORK.MAINTAIN"), NetworkMaintain},
    };
    return methods;
}

} // namespace

sapgui::TablePtr OutputTable(System& system, sapgui::CallFrame& frame, const QString& parameter)
{
    const auto& p = Parameter(system, frame, parameter);
    auto table = std::make_shared<sapgui::Table>(p.layout, frame.locale);
    // Keyed by the interface's spelling in upper case, whatever case the parameter was asked for
    // in. A table the caller passed under that key is replaced in the frame.
    frame.tables.insert(p.name.toUpper(), table);
    return table;
}

sapgui::StructurePtr OutputStructure(System& system, sapgui::CallFrame& frame, const QString& parameter)
{
    const auto& p = Parameter(system, frame, parameter);
    auto structure = std::make_shared<sapgui::Structure>(p.layout, frame.locale);
    // Replaces a structure of that name already in the frame, as OutputTable does.
    frame.structures.insert(p.name.toUpper(), structure);
    return structure;
}

void CallBusinessObject(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    // "WorkBreakdownStruct.Getinfo" is looked up as "WORKBREAKDOWNSTRUCT.GETINFO" and runs
    // WbsGetinfo.
    auto it = Methods().constFind(frame.name.toUpper());
    if (it == Methods().constEnd())
        rt::Raise(rt::kInvalidCall, QStringLiteral("Method %1 is not available in this system").arg(frame.name));
    it.value()(system, caller, frame);
}

} // namespace sapsim
