// SPDX-License-Identifier: MIT
#include "platform/sapsim/ps_maintain.h"

#include "platform/sapgui/cell.h"
#include "platform/sapsim/business_objects.h"
#include "platform/sapsim/ps_methods.h"
#include "platform/sapsim/system.h"

namespace sapsim {

namespace {

// In dependency order: a call applies its rows kind by kind in this order.
const MaintainKind kKinds[] = {
    {"ProjectDefinition", "IProjectDefinition", "IProjectDefinitionUp", "PROJ", {"PROJECT_DEFINITION"}},
    {"WBS-Element", "IWbsElementTable", "IWbsElementTableUpda", "PRPS", {"WBS_ELEMENT"}},
    {"WBS-Hierarchy", "IWbsHierarchieTable", nullptr, "PRHI", {"WBS_ELEMENT"}},
    {"WBS-Milestone", "IWbsMilestoneTable", "IWbsMilestoneTableUpdate", "MLST", {"MILESTONE_NUMBER"}},
    {"Network", "INetwork", "INetworkUpdate", "AFKO", {"NETWORK"}},
    {"NetworkActivity", "IActivity", "IActivityUpdate", "AFVC", {"NETWORK", "ACTIVITY", "ELEMENT"}},
    {"NetworkActivityElement", "IActivityElement", "IActivityElementUpdate", "AFVC", {"NETWORK", "ACTIVITY", "ELEMENT"}},
    {"ActivityMilestone", "IActivityMilestone", "IActivityMilestoneUpdate", "MLST", {"MILESTONE_NUMBER"}},
    {"NetworkRelation", "IRelation", "IRelationUpdate", "AFAB",
     {"RELATION_TYPE", "NETWORK_PREDECESSOR", "ACTIVITY_PREDECESSOR", "NETWORK_SUCCESSOR", "ACTIVITY_SUCCESSOR"}},
};

// The address of the entry serves as the identity of the kind: it is the key of `sources_` and
// what Run compares with, so callers must keep the pointer and not a copy. An unknown type gives
// nullptr.
const MaintainKind* KindOf(const QString& objectType)
{
    for (const auto& k : kKinds)
        if (objectType.compare(QLatin1String(k.objectType), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

} // namespace

// A parameter may arrive as a structure or as a table. A structure counts as one row, and a
// parameter that was not passed counts as none.
int MaintainCall::Source::Rows() const
{
    if (dataStructure)
        return 1;
    return data ? data->RowCount() : 0;
}

// Needs a `ref` from 1 to Rows(), since nothing is checked here; for a structure `ref` is ignored.
const QString& MaintainCall::Source::Get(int ref, int field) const
{
    return dataStructure ? dataStructure->Cell(field) : data->Cell(ref, field);
}

// Tells whether the caller marked a field for change with X, in either case. `field` is a column
// of the data layout, translated through `updateField` to the update layout; row `ref` of the
// update table belongs to row `ref` of the data. Without such a column or row the answer is no.
bool MaintainCall::Source::Flagged(int ref, int field) const
{
    const int u = updateField.value(field, -1);
    if (u < 0)
        return false;
    const QString* flag = nullptr;
    if (updateStructure)
        flag = &updateStructure->Cell(u);
    else if (update && ref >= 1 && ref <= update->RowCount())
        flag = &update->Cell(ref, u);
    return flag && flag->compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

// Does no work beyond binding the store to the caller's client; everything happens in Run.
MaintainCall::MaintainCall(System& system, const Caller& caller, sapgui::CallFrame& frame)
    : system_(system), caller_(caller), frame_(frame), store_(system, caller.client)
{
}

// Unlike a direct index, a column the table does not have reads as empty, so the same code can
// serve tables with different columns.
QString MaintainCall::Field(const TableDef& table, const StoredRow& row, const char* name) const
{
    const int i = table.layout->IndexOf(QString::fromLatin1(name));
    return i < 0 ? QString() : row[i];
}

// The counterpart of Field: a value for a column the table lacks is dropped silently.
void MaintainCall::SetField(const TableDef& table, StoredRow& row, const char* name, const QString& value) const
{
    const int i = table.layout->IndexOf(QString::fromLatin1(name));
    if (i >= 0)
        row[i] = value;
}

// Besides logging, a message of type E sets `failed_`, and that alone keeps Run from committing.
// `messages_` must exist already. Cells are filled by position and the text is cut to 72
// characters.
void MaintainCall::Message(const QString& method, const QString& type, const QString& internal,
                           const QString& external, const char* messageType, const char* number, const QString& text)
{
    const int r = messages_->AppendRow();
    messages_->SetCell(r, 0, method);
    messages_->SetCell(r, 1, type);
    messages_->SetCell(r, 2, internal);
    messages_->SetCell(r, 3, external);
    messages_->SetCell(r, 4, QStringLiteral("CNIF_PI"));
    messages_->SetCell(r, 5, QString::fromLatin1(number));
    messages_->SetCell(r, 6, QString::fromLatin1(messageType));
    messages_->SetCell(r, 7, text.left(72));
    if (qstrcmp(messageType, "E") == 0)
        failed_ = true;
}

// A key found in `temporaryNetworks_` is replaced by the number kept there; any other comes back
// trimmed and in upper case, so " n1 " gives "N1".
QString MaintainCall::NetworkKey(const QString& value) const
{
    const QString upper = value.trimmed().toUpper();
    return temporaryNetworks_.value(upper, upper);
}

void MaintainCall::Run()
{
    // The message table has to be set up before ReadMethods, which already reports unsupported
    // methods into it.
    messages_ = OutputTable(system_, frame_, QStringLiteral("EMessageTable"));
    return_ = OutputStructure(system_, frame_, QStringLiteral("return"));
    // Opened ahead of all rows, so that everything they write is decided by the single Commit
    // below.
    Transaction transaction(system_.db());
    ReadMethods();
    // Dependency order; within a kind the order of the method rows. A pass per kind, not a sort: a call
    // carries tens of thousands of rows and only a handful of kinds.
    for (const auto& kind : kKinds) {
        // An error does not stop the loops: the remaining rows are still applied, so one call can
        // report several problems.
        for (const MethodRow& row : rows_) {
            if (row.kind != &kind)
                continue;
            if (IsKind(kind, "WBS-Hierarchy"))
                ApplyHierarchy(row);
            else
                Apply(row);
        }
    }
    // Returns before Commit, even when a Save was given. This is also the only place in Run that
    // fills `return_`.
    if (failed_) {
        return_->SetValue(QStringLiteral("TYPE"), QStringLiteral("E"));
        return_->SetValue(QStringLiteral("ID"), QStringLiteral("CN"));
        return_->SetValue(QStringLiteral("NUMBER"), QStringLiteral("770"));
        return_->SetValue(QStringLiteral("MESSAGE"), QStringLiteral("Errors occurred during processing (see log)"));
        return;
    }
    if (save_) {
        transaction.Commit();
        Message(QStringLiteral("Save"), {}, {}, {}, "S", "003", QStringLiteral("The project data has been saved"));
    } else {
        // Without Save the rows were applied and checked all the same, but the transaction is left
        // uncommitted.
        Message({}, {}, {}, {}, "S", "003", QStringLiteral("Check run without Save: no data has been saved"));
    }
}

// Prepares a Source for each kind, used or not, and then turns the method table into `rows_` and
// `save_`. Nothing is applied yet, because rows must wait for the dependency order in Run.
void MaintainCall::ReadMethods()
{
    for (const auto& kind : kKinds) {
        Source s;
        s.kind = &kind;
        const QString data = QString::fromLatin1(kind.data).toUpper();
        // Both forms of the parameter are looked up, and the one the caller did not use stays
        // null.
        s.data = frame_.tables.value(data);
        s.dataStructure = frame_.structures.value(data);
        if (kind.update) {
            const QString update = QString::fromLatin1(kind.update).toUpper();
            s.update = frame_.tables.value(update);
            s.updateStructure = frame_.structures.value(update);
        }
        s.storage = &store_.Table(kind.storage);
        const sapgui::Interface* iface = system_.FindInterface(frame_.name);
        const sapgui::ParameterDef* p = iface ? iface->Find(QString::fromLatin1(kind.data)) : nullptr;
        // The called method may not have this parameter; the layout then comes from
        // WorkBreakdownStruct.Maintain, which must therefore be defined with all the data
        // parameters in `kKinds`.
        if (!p)
            p = system_.FindInterface(QStringLiteral("WorkBreakdownStruct.Maintain"))->Find(QString::fromLatin1(kind.data));
        s.layout = p->layout.get();
        s.toStorage = MapFields(*s.layout, *s.storage->layout);
        const auto& stored = s.storage->layout->fields();
        // Roles mark the key columns by how their values are to be normalised. The index kept is
        // the column in the storage layout, not in the caller's.
        for (int i = 0; i < stored.size(); ++i) {
            const QString& name = stored[i].name;
            if (name == QLatin1String("PROJECT_DEFINITION") || name == QLatin1String("WBS_ELEMENT") ||
                name == QLatin1String("UP") || name == QLatin1String("DOWN") || name == QLatin1String("LEFT") ||
                name == QLatin1String("RIGHT"))
                s.roles.append({i, FieldRole::Upper});
            else if (name == QLatin1String("NETWORK") || name == QLatin1String("NETWORK_PREDECESSOR") ||
                     name == QLatin1String("NETWORK_SUCCESSOR"))
                s.roles.append({i, FieldRole::Network});
            else if (name == QLatin1String("ACTIVITY") || name == QLatin1String("ACTIVITY_PREDECESSOR") ||
                     name == QLatin1String("ACTIVITY_SUCCESSOR"))
                s.roles.append({i, FieldRole::Activity});
        }
        // One entry for each input field, -1 meaning no update column. Kinds without an update
        // parameter keep it throughout, so Flagged answers no for them.
        s.updateField.fill(-1, s.layout->size());
        if (kind.update) {
            const auto* up = system_.FindInterface(QStringLiteral("WorkBreakdownStruct.Maintain"))->Find(QString::fromLatin1(kind.update));
            // Pairs the columns by name, since their positions may differ: if a field is column 2
            // in the data and column 3 in the update layout, updateField[2] is 3.
            for (int f = 0; f < s.layout->size(); ++f)
                s.updateField[f] = up->layout->IndexOf(s.layout->field(f).name);
        }
        sources_.insert(&kind, s);
    }
    // Set only when the definition came as a structure; otherwise `callProject_` keeps its value.
    if (auto pd = sources_.value(KindOf(QStringLiteral("ProjectDefinition"))).dataStructure)
        callProject_ = pd->Cell(pd->layout().IndexOf(QStringLiteral("PROJECT_DEFINITION"))).trimmed().toUpper();

    // A call without methods is no error: there is nothing to apply and no Save, so Run ends as a
    // check run.
    const sapgui::TablePtr methods = frame_.tables.value(QStringLiteral("IMETHODPROJECT"));
    if (!methods)
        return;
    const auto& layout = methods->layout();
    const int ref = layout.IndexOf(QStringLiteral("REFNUMBER")), type = layout.IndexOf(QStringLiteral("OBJECTTYPE"));
    const int method = layout.IndexOf(QStringLiteral("METHOD")), key = layout.IndexOf(QStringLiteral("OBJECTKEY"));
    for (int r = 1; r <= methods->RowCount(); ++r) {
        const QString m = methods->Cell(r, method).trimmed().toUpper();
        // Tested before the object type, because a Save row may leave that blank. Its position
        // does not matter, as it only sets a flag that Run reads after all rows.
        if (m == QLatin1String("SAVE")) {
            save_ = true;
            continue;
        }
        const QString objectType = methods->Cell(r, type).trimmed();
        const MaintainKind* kind = KindOf(objectType);
        // The row is reported and left out, but reading goes on; the error still prevents the
        // commit of the whole call.
        if (!kind || (m != QLatin1String("CREATE") && m != QLatin1String("UPDATE"))) {
            Message(methods->Cell(r, method), objectType, {}, methods->Cell(r, key), "E", "015",
                    QStringLiteral("Method %1 of object type %2 is not supported").arg(methods->Cell(r, method), objectType));
            continue;
        }
        // The reference is the 1-based row in the kind's data table: "000001" becomes 1, and text
        // that is no number becomes 0.
        rows_.append(MethodRow{methods->Cell(r, ref).toInt(), kind, m, methods->Cell(r, key)});
    }
}

} // namespace sapsim

namespace sapsim {

void WbsMaintain(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    MaintainCall(system, caller, frame).Run();
}

// Runs the same steps as WbsMaintain; what differs is the name in the frame, by which ReadMethods
// picks the input layouts.
void NetworkMaintain(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    MaintainCall(system, caller, frame).Run();
}

} // namespace sapsim

namespace sapsim {

void ProjectDefinitionCreateFromData(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    // The same creation as a Maintain with one "Create" and a "Save", answered in CreateFromData's words.
    const auto* maintain = system.FindInterface(QStringLiteral("WorkBreakdownStruct.Maintain"));
    // A separate frame keeps the inner call's parameters out of the caller's; only the messages
    // and the return structure are carried back.
    sapgui::CallFrame inner;
    inner.name = maintain->name;
    inner.locale = frame.locale;
    auto methods = std::make_shared<sapgui::Table>(maintain->Find(QStringLiteral("IMethodProject"))->layout, frame.locale);
    auto definition = frame.structures.value(QStringLiteral("PROJECTDEFINITIONSTR"));
    // Without input an empty definition is used, so the call still goes through Maintain with a
    // blank project key.
    if (!definition)
        definition = std::make_shared<sapgui::Structure>(maintain->Find(QStringLiteral("IProjectDefinition"))->layout, frame.locale);
    const QString project = definition->Cell(definition->layout().IndexOf(QStringLiteral("PROJECT_DEFINITION")));
    // Both tuples must have the same type for this list, hence the spelled-out QString() for the
    // blank key. Reference 000001 points to the single definition.
    for (const auto& [method, key, ref] : {std::tuple{"Create", project, QStringLiteral("000001")},
                                           std::tuple{"Save", QString(), QStringLiteral("000000")}}) {
        const int r = methods->AppendRow();
        methods->SetValue(r, QStringLiteral("REFNUMBER"), ref);
        methods->SetValue(r, QStringLiteral("OBJECTTYPE"), qstrcmp(method, "Save") ? QStringLiteral("ProjectDefinition") : QString());
        methods->SetValue(r, QStringLiteral("METHOD"), QString::fromLatin1(method));
        methods->SetValue(r, QStringLiteral("OBJECTKEY"), key);
    }
    // Parameter names go in as upper case, the form in which ReadMethods looks them up.
    inner.tables.insert(QStringLiteral("IMETHODPROJECT"), methods);
    inner.structures.insert(QStringLiteral("IPROJECTDEFINITION"), definition);
    MaintainCall(system, caller, inner).Run();
    frame.tables.insert(QStringLiteral("EMESSAGETABLE"), inner.tables.value(QStringLiteral("EMESSAGETABLE")));
    auto result = inner.structures.value(QStringLiteral("RETURN"));
    // Run fills MESSAGE only on failure, so a blank one means the project was created and the
    // structure is passed on as it is. On failure the general error is replaced by this one, and
    // the details stay in EMESSAGETABLE.
    if (!result->Value(QStringLiteral("MESSAGE")).toString().isEmpty()) {
        result->SetValue(QStringLiteral("TYPE"), QStringLiteral("E"));
        result->SetValue(QStringLiteral("ID"), QStringLiteral("CJ"));
        result->SetValue(QStringLiteral("NUMBER"), QStringLiteral("035"));
        result->SetValue(QStringLiteral("MESSAGE"), QStringLiteral("Project definition %1 could not be created").arg(project));
    }
    frame.structures.insert(QStringLiteral("RETURN"), result);
}

} // namespace sapsim
