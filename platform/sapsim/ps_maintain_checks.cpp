// SPDX-License-Identifier: MIT
// Maintain: the checks that make real faults show as error rows (item by item, naming the object).

#include "platform/sapsim/ps_maintain.h"
#include "platform/sapsim/system.h"

namespace sapsim {

namespace {



// Check looks the type up exactly as stored, so a blank or lower-case type is refused.
const QSet<QString>& RelationTypes()
{
    static const QSet<QString> types = {QStringLiteral("FS"), QStringLiteral("SS"), QStringLiteral("FF"),
                                        QStringLiteral("SF"), QStringLiteral("NF"), QStringLiteral("AF"),
                                        QStringLiteral("EF")};
    return types;
}

} // namespace

// Loads all values of a column on first use and answers later questions from memory, so a call
// with thousands of rows runs one query per column. Rows written after that are not seen: use it
// for tables that Maintain does not fill, and Exists for objects the call may create.
bool MaintainCall::InCustomizing(const char* table, const char* field, const QString& value)
{
    const QString key = QLatin1String(table) + QLatin1Char('.') + QLatin1String(field);
    auto it = customizing_.find(key);
    if (it == customizing_.end()) {
        const TableDef& def = store_.Table(table);
        QSet<QString> values;
        // A field such as "ARBPL|WERKS" stands for a combination. The columns are joined in SQL
        // with the same bar, so the value has to be built alike, for example "WC01|1000".
        const QString column = QString::fromLatin1(field).contains(QLatin1Char('|'))
                                   ? QString::fromLatin1(field).split(QLatin1Char('|')).join(QStringLiteral(" || '|' || "))
                                   : QuoteName(QString::fromLatin1(field));
        Statement s(system_.db().handle(), QStringLiteral("SELECT %1 FROM %2%3")
                                               .arg(column, QuoteName(def.name),
                                                    def.clientDependent ? QStringLiteral(" WHERE MANDT = ?") : QString()));
        // Only client-dependent tables have the placeholder, so this condition must stay the same
        // as the one in the statement above.
        if (def.clientDependent)
            s.BindAll(caller_.client);
        while (s.Step())
            values.insert(s.Text(0));
        // An empty set is kept too, so a table without rows is not queried again.
        it = customizing_.insert(key, values);
    }
    return it->contains(value);
}

// The separator keeps keys apart that would read the same when joined, such as A, BC and AB, C.
// Apply must build its entries with this method as well, or Exists would not find them.
QString MaintainCall::KnownKey(const char* table, const QStringList& key)
{
    return QLatin1String(table) + QLatin1Char('|') + key.join(QLatin1Char('|'));
}

bool MaintainCall::Exists(const char* table, const QStringList& key) const
{
    // Nothing is deleted during a call, so an object once found stays found.
    const QString known = KnownKey(table, key);
    // Holds both what earlier lookups found and what Apply has just stored.
    if (known_.contains(known))
        return true;
    // A miss is not remembered, because a later method row may still create the object.
    if (!store_.Exists(store_.Table(table), key))
        return false;
    known_.insert(known);
    return true;
}

// Returns one text per fault, and an empty list means the row may be stored. It goes on after a
// fault so that the caller sees them all at once. Create and update get the same checks.
QStringList MaintainCall::Check(const MaintainKind& kind, const StoredRow& row, bool)
{
    const TableDef& t = store_.Table(kind.storage);
    QStringList errors;
    // For values from customizing tables. Blank and all-zero values count as not given, so "0000"
    // is not looked up.
    auto reference = [&](const char* field, const char* table, const char* column, const char* label) {
        const QString value = Field(t, row, field);
        if (!IsInitialValue(value) && !InCustomizing(table, column, value))
            errors << QStringLiteral("%1 %2 does not exist").arg(QLatin1String(label), value);
    };
    // For objects the call itself may have made, hence Exists and not the cached columns. Only an
    // empty value is skipped here.
    auto object = [&](const char* field, const char* table, const char* label) {
        const QString value = Field(t, row, field);
        if (!value.isEmpty() && !Exists(table, {value}))
            errors << QStringLiteral("%1 %2 does not exist").arg(QLatin1String(label), value);
    };
    // Controlling objects of the client: SAP takes none that its client does not hold.
    reference("PROFIT_CTR", "CEPCT", "PRCTR", "Profit center");
    reference("RESPSBL_CCTR", "CSKT", "KOSTL", "Cost center");
    reference("REQUEST_CCTR", "CSKT", "KOSTL", "Cost center");
    reference("COST_ELEM", "CSKU", "KSTAR", "Cost element");
    const bool wbsLike = IsKind(kind, "ProjectDefinition") || IsKind(kind, "WBS-Element");
    if (wbsLike) {
        reference("RESPONSIBLE_NO", "TCJ04", "VERNR", "Person responsible");
        reference("APPLICANT_NO", "TCJ05", "ASTNR", "Applicant");
        reference("COMP_CODE", "T001", "BUKRS", "Company code");
        reference("CALENDAR", "TFACT", "IDENT", "Factory calendar");
    }
    if (IsKind(kind, "ProjectDefinition")) {
        reference("PROJECT_PROFILE", "TCJ4T", "PROFIDPROJ", "Project profile");
        reference("NETWORK_PROFILE", "TCN4T", "PROFIDNETZ", "Network profile");
        reference("PLANT", "MT001W", "WERKS", "Plant");
        reference("CONTROLLING_AREA", "TKA01", "KOKRS", "Controlling area");
    } else if (IsKind(kind, "WBS-Element")) {
        // The project is mandatory, so a blank one is an error too. On create, Apply has already
        // tried to fill it through ResolveProject.
        const QString project = Field(t, row, "PROJECT_DEFINITION");
        if (project.isEmpty() || !Exists("PROJ", {project}))
            errors << QStringLiteral("Project definition %1 does not exist").arg(project);
        reference("PROJ_TYPE", "TCJ1T", "PRART", "Project type");
    } else if (IsKind(kind, "WBS-Milestone")) {
        // A milestone cannot stand without its WBS element, so blank is refused here as well.
        const QString wbs = Field(t, row, "WBS_ELEMENT");
        if (wbs.isEmpty() || !Exists("PRPS", {wbs}))
            errors << QStringLiteral("WBS element %1 does not exist").arg(wbs);
    } else if (IsKind(kind, "Network")) {
        reference("PLANT", "MT001W", "WERKS", "Plant");
        reference("PROFILE", "TCN4T", "PROFIDNETZ", "Network profile");
        // A network may stand without a WBS element or project; these are tested only when given.
        object("WBS_ELEMENT", "PRPS", "WBS element");
        object("PROJECT_DEFINITION", "PROJ", "Project definition");
    } else if (IsKind(kind, "NetworkActivity") || IsKind(kind, "NetworkActivityElement")) {
        // A blank network gets its own message, since "Network  does not exist" would not tell
        // which activity is meant.
        const QString network = Field(t, row, "NETWORK");
        if (network.isEmpty())
            errors << QStringLiteral("The network of activity %1 is empty").arg(Field(t, row, "ACTIVITY"));
        else if (!Exists("AFKO", {network}))
            errors << QStringLiteral("Network %1 does not exist").arg(network);
        // The blank third key value selects the activity itself. An element therefore needs its
        // activity stored already, or created earlier in the same call.
        if (IsKind(kind, "NetworkActivityElement") && !Exists("AFVC", {network, Field(t, row, "ACTIVITY"), QString()}))
            errors << QStringLiteral("Activity %1 %2 does not exist").arg(network, Field(t, row, "ACTIVITY"));
        const QString workCenter = Field(t, row, "WORK_CNTR");
        const QString plant = Field(t, row, "PLANT");
        // With a plant the pair must exist: WC01 in plant 1000 is looked up as "WC01|1000".
        // Without one, the work center may belong to any plant.
        if (!workCenter.isEmpty() && !(plant.isEmpty() ? InCustomizing("CRHD", "ARBPL", workCenter)
                                                       : InCustomizing("CRHD", "ARBPL|WERKS", workCenter + QLatin1Char('|') + plant)))
            errors << QStringLiteral("Work center %1 does not exist in plant %2").arg(workCenter, plant);
        reference("PLANT", "MT001W", "WERKS", "Plant");
        reference("CONTROL_KEY", "T430T", "STEUS", "Control key");
        reference("FACTORY_CALENDAR", "TFACT", "IDENT", "Factory calendar");
        object("WBS_ELEMENT", "PRPS", "WBS element");
    } else if (IsKind(kind, "ActivityMilestone")) {
        // The blank last key value again means the activity itself and not one of its elements.
        if (!Exists("AFVC", {Field(t, row, "NETWORK"), Field(t, row, "ACTIVITY"), QString()}))
            errors << QStringLiteral("Activity %1 %2 does not exist").arg(Field(t, row, "NETWORK"), Field(t, row, "ACTIVITY"));
    } else if (IsKind(kind, "NetworkRelation")) {
        if (!RelationTypes().contains(Field(t, row, "RELATION_TYPE")))
            errors << QStringLiteral("Relation type %1 does not exist").arg(Field(t, row, "RELATION_TYPE"));
        // The field names are put together from the side, for example NETWORK_PREDECESSOR and
        // ACTIVITY_PREDECESSOR. Both ends are tested, so a relation can yield two errors.
        for (const char* side : {"PREDECESSOR", "SUCCESSOR"}) {
            const QString network = Field(t, row, QByteArray("NETWORK_").append(side).constData());
            const QString activity = Field(t, row, QByteArray("ACTIVITY_").append(side).constData());
            if (!Exists("AFVC", {network, activity, QString()}))
                errors << QStringLiteral("Activity %1 %2 does not exist").arg(network, activity);
        }
        reference("FACTORY_CALENDAR", "TFACT", "IDENT", "Factory calendar");
    }
    return errors;
}

} // namespace sapsim
