// SPDX-License-Identifier: MIT
// Maintain: how one method row is checked and applied.

#include "platform/sapgui/cell.h"
#include "platform/sapsim/ps_maintain.h"
#include "platform/sapsim/ps_methods.h"
#include "platform/sapsim/system.h"

namespace sapsim {

namespace {



// Unit codes and their ISO forms (the left form is the one the imports convert).
const QList<QPair<QString, QString>>& Units()
{
    // Built once, on first use. Both lookups below scan from the top and accept either column, so
    // a new pair must not reuse a code of another pair, or the earlier pair wins.
    static const QList<QPair<QString, QString>> units = {
        {QStringLiteral("DAY"), QStringLiteral("DAY")}, {QStringLiteral("H"), QStringLiteral("HUR")},
        {QStringLiteral("MIN"), QStringLiteral("MIN")}, {QStringLiteral("WK"), QStringLiteral("WEE")},
        {QStringLiteral("MON"), QStringLiteral("MON")}};
    return units;
}

// Takes either form in any case: "h" and "hur" both give HUR. A code outside the table comes back
// in upper case, so an unknown unit is passed on and not lost.
QString IsoOf(const QString& unit)
{
    for (const auto& u : Units())
        if (u.first == unit.toUpper() || u.second == unit.toUpper())
            return u.second;
    return unit.toUpper();
}

// The reverse of IsoOf: "WEE" and "wk" both give WK. Unknown codes are again only put in upper
// case, and an empty one stays empty.
QString UnitOf(const QString& iso)
{
    for (const auto& u : Units())
        if (u.second == iso.toUpper() || u.first == iso.toUpper())
            return u.first;
    return iso.toUpper();
}

} // namespace

// Must run before any key lookup or comparison, since stored keys are matched character by
// character. It changes only the fields listed in the source's roles.
void MaintainCall::Normalize(const Source& source, StoredRow& row) const
{
    for (const auto& [i, role] : source.roles) {
        if (role == FieldRole::Upper) {
            // SAP's conversion exit stores WBS codes and projects in upper case.
            row[i] = row[i].trimmed().toUpper();
        } else if (role == FieldRole::Network) {
            row[i] = NetworkKey(row[i]);
        } else {
            // Short numeric activities are padded to four digits, so "10" becomes "0010". "A1" and
            // the five-digit "00100" are only trimmed, and a blank stays blank instead of turning
            // into "0000".
            QString activity = row[i].trimmed();
            bool digits = !activity.isEmpty();
            for (QChar c : activity)
                digits = digits && c.isDigit();
            row[i] = digits && activity.size() < 4 ? activity.rightJustified(4, QLatin1Char('0')) : activity;
        }
    }
}

// Fills the missing one of a unit and its ISO form from the other (the callers send one or the other).
void MaintainCall::DeriveUnits(const Source& source, StoredRow& row, int flaggedUnit, int flaggedIso) const
{
    // Called with -1 for both flags on create and with 0 or 1 on update. If both sides were given,
    // or neither, the pair is left as it is.
    const TableDef& t = *source.storage;
    for (const auto& pair : {std::pair{"DURATION_NORMAL_UNIT", "DURATION_NORMAL_UNIT_ISO"},
                             std::pair{"DURATION_RELATION_UNIT", "DURATION_RELATION_UNIT_ISO"}}) {
        const int unit = t.layout->IndexOf(QLatin1String(pair.first));
        const int iso = t.layout->IndexOf(QLatin1String(pair.second));
        // Storage tables without such a pair pass through here unchanged.
        if (unit < 0 || iso < 0)
            continue;
        // On update both stored sides are usually filled, so blankness says nothing and the flags
        // decide. If H/HUR is stored and only the unit DAY is sent, the flags are 1 and 0 and the
        // ISO form is overwritten with DAY. A flagged but blank side counts as given and blanks
        // the other.
        const bool unitGiven = flaggedUnit < 0 ? !row[unit].isEmpty() : flaggedUnit == 1;
        const bool isoGiven = flaggedIso < 0 ? !row[iso].isEmpty() : flaggedIso == 1;
        if (isoGiven && !unitGiven)
            row[unit] = UnitOf(row[iso]);
        else if (unitGiven && !isoGiven)
            row[iso] = IsoOf(row[unit]);
    }
}

// Makes a storage row from one data row; ref counts from 1. Apply passes true for updates as well,
// because it needs the sent keys for the lookup and the sent values for copying the flagged ones.
StoredRow MaintainCall::FromData(const Source& source, int ref, bool create) const
{
    // Starting from the initial row gives every storage field a proper initial value, even where
    // the data parameter has no field for it.
    const auto& initial = source.storage->layout->InitialRow();
    StoredRow row(initial.begin(), initial.end());
    if (!create)
        return row;
    for (int f = 0; f < source.layout->size(); ++f) {
        // A data field with no storage field of the same name has -1 here and is dropped.
        const int s = source.toStorage[f];
        // Output-only fields (those without an update flag) are the system's own.
        if (s < 0 || (source.kind->update && source.updateField[f] < 0))
            continue;
        row[s] = source.Get(ref, f);
    }
    return row;
}

// The highest stored number is read once per call and then counted up in memory, with -1 meaning
// not yet read. After 000000000041 come 000000000042 and 000000000043. A row that fails later has
// still used its number, so gaps can occur.
QString MaintainCall::NextMilestoneNumber()
{
    if (lastMilestone_ < 0) {
        // The largest text is also the largest number only because the numbers are stored with
        // leading zeros at a fixed width of 12.
        Statement s(system_.db().handle(), QStringLiteral("SELECT MAX(MILESTONE_NUMBER) FROM MLST WHERE MANDT = ?"));
        s.BindAll(caller_.client);
        lastMilestone_ = s.Step() ? s.Text(0).toLongLong() : 0;
    }
    return QStringLiteral("%1").arg(++lastMilestone_, 12, 10, QLatin1Char('0'));
}

// The values follow the order of kind.keys and leave out the client, which the store binds itself.
// Each key name must be a field of the storage layout, as the index is used unchecked.
QStringList MaintainCall::KeyOf(const MaintainKind& kind, const StoredRow& row) const
{
    const TableDef& table = store_.Table(kind.storage);
    QStringList key;
    for (const QString& k : kind.keys)
        key << row[table.layout->IndexOf(k)];
    return key;
}

// Joined without a separator, the form callers use for object keys: network 000000000042 with
// activity 0010 gives 0000000000420010.
QString MaintainCall::KeyText(const MaintainKind& kind, const StoredRow& row) const
{
    return KeyOf(kind, row).join(QString());
}

// Expects the object key trimmed and in upper case, as Apply prepares it.
bool MaintainCall::KeyMatches(const MaintainKind& kind, const StoredRow& row, const QString& objectKey) const
{
    if (objectKey == KeyText(kind, row))
        return true;
    if (temporaryNetworks_.isEmpty())
        return false;
    // The caller names objects of a new network by the temporary key it gave.
    const TableDef& table = store_.Table(kind.storage);
    // Second attempt, with each network number replaced by the temporary key it was created under.
    // If TMP1 received 000000000042, then TMP10010 names activity 0010 of that network. The prefix
    // test also covers both network fields of a relation, and networks without a temporary key
    // keep their number.
    QString given;
    for (const QString& k : kind.keys) {
        const QString& value = row[table.layout->IndexOf(k)];
        given += k.startsWith(QLatin1String("NETWORK")) ? givenNetworks_.value(value, value) : value;
    }
    return objectKey == given;
}

// The nearest source wins: the row's own project, then the one given for the whole call, then that
// of its WBS element, then that of its network. The result is empty if none of them has one; Check
// decides whether that is an error.
QString MaintainCall::ResolveProject(const Source& source, const StoredRow& row) const
{
    const TableDef& table = *source.storage;
    QString project = Field(table, row, "PROJECT_DEFINITION");
    if (!project.isEmpty())
        return project;
    if (!callProject_.isEmpty())
        return callProject_;
    const QString wbs = Field(table, row, "WBS_ELEMENT");
    if (!wbs.isEmpty())
        if (auto e = store_.Find(store_.Table("PRPS"), {wbs}))
            return Field(store_.Table("PRPS"), *e, "PROJECT_DEFINITION");
    const QString network = Field(table, row, "NETWORK");
    if (!network.isEmpty())
        if (auto n = store_.Find(store_.Table("AFKO"), {network}))
            return Field(store_.Table("AFKO"), *n, "PROJECT_DEFINITION");
    return {};
}

// Returns the key the new network is to be stored under. On failure it adds to errors and returns
// the given key unchanged, so that Apply can go on and report this together with the other faults
// of the row.
QString MaintainCall::AssignNetwork(const Source& source, StoredRow& row, QStringList& errors)
{
    const TableDef& afko = *source.storage;
    const QString given = Field(afko, row, "NETWORK");
    const QString type = Field(afko, row, "NETWORK_TYPE").toUpper();
    Statement s(system_.db().handle(),
                QStringLiteral("SELECT NUMKR, EXTNUM FROM V_AUART WHERE MANDT = ? AND AUART = ? AND AUTYP = '20' LIMIT 1"));
    s.BindAll(caller_.client, type);
    if (!s.Step()) {
        errors << QStringLiteral("Network type %1 does not exist").arg(type);
        return given;
    }
    const QString range = s.Text(0);
    // With external numbering the caller's number is kept and no interval is touched, but it must
    // not be blank.
    if (s.Text(1) == QLatin1String("X")) {
        if (given.isEmpty())
            errors << QStringLiteral("Network type %1 needs an external network number").arg(type);
        return given;
    }
    const TableDef& nriv = store_.Table("NRIV");
    auto interval = store_.Find(nriv, {QStringLiteral("AUFTRAG"), range});
    if (!interval) {
        errors << QStringLiteral("Number range %1 of network type %2 does not exist").arg(range, type);
        return given;
    }
    // NRLEVEL is the last number handed out, and TONUMBER itself may still be used. With a level
    // of 41 and an upper limit of 42, this call gets 42 and the next one fails.
    const qint64 next = Field(nriv, *interval, "NRLEVEL").toLongLong() + 1;
    if (next > Field(nriv, *interval, "TONUMBER").toLongLong()) {
        errors << QStringLiteral("Number range %1 is exhausted").arg(range);
        return given;
    }
    // The raised level is written at once, so the next network row of the call reads it and draws
    // a different number. It belongs to the call's transaction and is undone by a rollback.
    SetField(nriv, *interval, "NRLEVEL", QStringLiteral("%1").arg(next, 12, 10, QLatin1Char('0')));
    store_.Write(nriv, *interval);
    const QString number = QStringLiteral("%1").arg(next, 12, 10, QLatin1Char('0'));
    // The pair is kept in both directions, and KeyMatches needs it to accept object keys built
    // from the temporary key. A blank key is not recorded, as nothing could refer to it.
    if (!given.isEmpty()) {
        temporaryNetworks_.insert(given, number);
        givenNetworks_.insert(number, given);
    }
    Message(QStringLiteral("Create"), QStringLiteral("Network"), number, given, "S", "197",
            QStringLiteral("Network %1 has been given the number %2").arg(given, number));
    return number;
}

} // namespace sapsim

namespace sapsim {

// Create builds a full row from the data and adds generated values; update lays the flagged fields
// over the stored row. Both then meet in the same checks. Every early return has reported its
// error first, and the object's own row is written only at the end.
void MaintainCall::Apply(const MethodRow& m)
{
    const MaintainKind& kind = *m.kind;
    const Source& source = sources_[&kind];
    const TableDef& table = *source.storage;
    const bool create = m.method == QLatin1String("CREATE");
    const QString method = create ? QStringLiteral("Create") : QStringLiteral("Update");
    const QString type = QString::fromLatin1(kind.objectType);
    const QString objectKey = m.objectKey.trimmed().toUpper();
    auto fail = [&](const char* number, const QString& text) {
        Message(method, type, {}, m.objectKey.trimmed(), "E", number, text);
    };
    // Method rows count data rows from 1, so 0 is as invalid as a number past the end.
    if (m.ref < 1 || m.ref > source.Rows()) {
        fail("017", QStringLiteral("%1 has no row %2").arg(QLatin1String(kind.data)).arg(m.ref));
        return;
    }
    for (int f = 0; f < source.layout->size(); ++f) {
        const auto& field = source.layout->field(f);
        // Tested on the raw value, before it is normalized or used in a lookup. Only key fields
        // are measured.
        if (field.key && source.Get(m.ref, f).size() > field.length) {
            fail("013", QStringLiteral("%1 %2 is longer than %3 characters").arg(field.name, source.Get(m.ref, f)).arg(field.length));
            return;
        }
    }
    // Milestone numbers come from the system. A create therefore cannot be held to the caller's
    // object key, and an update may name the number in the object key alone.
    const bool milestone = IsKind(kind, "WBS-Milestone") || IsKind(kind, "ActivityMilestone");
    StoredRow data = FromData(source, m.ref, true);
    Normalize(source, data);
    StoredRow row;
    std::optional<StoredRow> existing;
    QStringList errors;
    if (create) {
        row = data;
        if (milestone)
            SetField(table, row, "MILESTONE_NUMBER", NextMilestoneNumber());
        // The number has to be set before the object key is compared and the row checked, since
        // both use the final key. Errors found here are kept and reported with those from Check.
        if (IsKind(kind, "Network"))
            SetField(table, row, "NETWORK", AssignNetwork(source, row, errors));
        if (IsKind(kind, "ProjectDefinition") && Field(table, row, "TIME_UNIT_ISO").isEmpty())
            SetField(table, row, "TIME_UNIT_ISO", QStringLiteral("DAY"));
        // Filled in before Check, which refuses a WBS element without a project.
        if (table.layout->IndexOf(QStringLiteral("PROJECT_DEFINITION")) >= 0 && Field(table, row, "PROJECT_DEFINITION").isEmpty())
            SetField(table, row, "PROJECT_DEFINITION", ResolveProject(source, row));
        if (IsKind(kind, "WBS-Element"))
            SetField(table, row, "POSITION", NextPosition());
        DeriveUnits(source, row, -1, -1);
        // A blank object key is accepted; one that is given must agree with the data row, so that
        // a wrong row reference does not create some other object.
        if (!objectKey.isEmpty() && !milestone && !KeyMatches(kind, row, objectKey)) {
            fail("014", QStringLiteral("Object key %1 does not match the data row %2").arg(m.objectKey.trimmed(), KeyText(kind, row)));
            return;
        }
    } else {
        // Without a number in the data row the object key supplies it, padded to the stored width:
        // "17" becomes 000000000017. This must come before the lookup, which uses the number as
        // key.
        if (milestone && IsInitialValue(Field(table, data, "MILESTONE_NUMBER")))
            SetField(table, data, "MILESTONE_NUMBER", objectKey.rightJustified(12, QLatin1Char('0')));
        existing = store_.Find(table, KeyOf(kind, data));
        if (!existing) {
            fail("011", QStringLiteral("%1 %2 does not exist").arg(type, KeyText(kind, data)));
            return;
        }
        // Starting from the stored row keeps every field the caller did not flag.
        row = *existing;
        const QString stored = KeyText(kind, row);
        // For milestones the short form of the number is accepted too, so "17" matches
        // 000000000017.
        if (!objectKey.isEmpty() && !KeyMatches(kind, row, objectKey) &&
            !(milestone && objectKey.rightJustified(12, QLatin1Char('0')) == stored)) {
            fail("014", QStringLiteral("Object key %1 does not match the data row %2").arg(m.objectKey.trimmed(), stored));
            return;
        }
        int unitFlag = -1, isoFlag = -1;
        for (int f = 0; f < source.layout->size(); ++f) {
            const int s = source.toStorage[f];
            // Key fields are skipped even if flagged: they found this row, and changing one would
            // store the values under another key.
            if (s < 0 || source.layout->field(f).key || !source.Flagged(m.ref, f))
                continue;
            row[s] = data[s];
            if (source.layout->field(f).name.endsWith(QLatin1String("_UNIT")))
                unitFlag = 1;
            else if (source.layout->field(f).name.endsWith(QLatin1String("_UNIT_ISO")))
                isoFlag = 1;
        }
        // Without a flagged unit the stored pair is left alone. Otherwise the side not sent is
        // passed as 0 and follows the other.
        if (unitFlag == 1 || isoFlag == 1)
            DeriveUnits(source, row, unitFlag == 1 ? 1 : 0, isoFlag == 1 ? 1 : 0);
    }
    // An object that exists already is told as such, whatever else is wrong with the row; the insert
    // itself finds it on the way when the row is fit to store.
    const bool unnumbered = !errors.isEmpty();
    // Check sees the finished row, so on update it also tests stored values that this call does
    // not change.
    errors += Check(kind, row, create);
    const auto exists = [&] { fail("010", QStringLiteral("%1 %2 already exists").arg(type, KeyText(kind, row))); };
    if (!errors.isEmpty()) {
        // A network that got no number still carries the caller's key, and finding that key in the
        // store would prove nothing about the new network. In that case the collected errors are
        // listed instead.
        if (create && !unnumbered && store_.Exists(table, KeyOf(kind, row)))
            return exists();
        for (const QString& e : errors)
            fail("012", QStringLiteral("%1 %2: %3").arg(type, KeyText(kind, row), e));
        return;
    }
    // The stored row goes along so that an update that changes nothing writes nothing. A create
    // uses Insert, whose false result means the key is already taken.
    if (existing)
        store_.Write(table, row, *existing);
    else if (!store_.Insert(table, row))
        return exists();
    // Later rows of the call refer to what this one made (relations to their activities): no lookup for them.
    if (!milestone && !IsKind(kind, "NetworkRelation"))
        known_.insert(KnownKey(kind.storage, KeyOf(kind, row)));
    const QString key = KeyText(kind, row);
    Message(method, type, key, m.objectKey.trimmed(), "S", create ? "247" : "248",
            QStringLiteral("%1 %2 has been %3").arg(type, key, create ? QStringLiteral("created") : QStringLiteral("changed")));
}

// The row reference is not used. Each hierarchy row stands alone: one with errors is reported and
// skipped, while the others are still stored.
void MaintainCall::ApplyHierarchy(const MethodRow& m)
{
    const MaintainKind& kind = *m.kind;
    const Source& source = sources_[&kind];
    const TableDef& table = *source.storage;
    const QString method = m.method == QLatin1String("CREATE") ? QStringLiteral("Create") : QStringLiteral("Update");
    // One method row stands for every row of the hierarchy table.
    for (int r = 1; r <= source.Rows(); ++r) {
        StoredRow row = FromData(source, r, true);
        Normalize(source, row);
        const QString wbs = Field(table, row, "WBS_ELEMENT");
        QStringList errors;
        // The four neighbour links may be blank, meaning there is none on that side, but the
        // element itself must be given and exist. Elements created earlier in the call count,
        // since Exists knows them.
        for (const char* link : {"WBS_ELEMENT", "UP", "DOWN", "LEFT", "RIGHT"}) {
            const QString code = Field(table, row, link);
            if ((!code.isEmpty() || qstrcmp(link, "WBS_ELEMENT") == 0) && !Exists("PRPS", {code}))
                errors << QStringLiteral("WBS element %1 does not exist").arg(code);
        }
        if (Field(table, row, "PROJECT_DEFINITION").isEmpty())
            if (auto element = store_.Find(store_.Table("PRPS"), {wbs}))
                SetField(table, row, "PROJECT_DEFINITION", Field(store_.Table("PRPS"), *element, "PROJECT_DEFINITION"));
        if (!errors.isEmpty()) {
            for (const QString& e : errors)
                Message(method, QStringLiteral("WBS-Hierarchy"), {}, wbs, "E", "012", QStringLiteral("WBS-Hierarchy %1: %2").arg(wbs, e));
            continue;
        }
        // Create and update both use Write instead of Insert, so no row is turned down here as
        // already existing.
        store_.Write(table, row);
        Message(method, QStringLiteral("WBS-Hierarchy"), wbs, wbs, "S", "247",
                QStringLiteral("WBS-Hierarchy %1 has been stored").arg(wbs));
    }
}

// Counts like NextMilestoneNumber but with eight digits, so after 00000120 comes 00000121. New
// elements thus get a position after all those the client holds.
QString MaintainCall::NextPosition()
{
    if (lastPosition_ < 0) {
        Statement s(system_.db().handle(), QStringLiteral("SELECT MAX(POSITION) FROM PRPS WHERE MANDT = ?"));
        s.BindAll(caller_.client);
        lastPosition_ = s.Step() ? s.Text(0).toLongLong() : 0;
    }
    return QStringLiteral("%1").arg(++lastPosition_, 8, 10, QLatin1Char('0'));
}

} // namespace sapsim
