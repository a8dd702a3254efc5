// SPDX-License-Identifier: MIT
#include "platform/sapsim/system.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/seed.h"

#include <QFileInfo>
#include <QLoggingCategory>

// Keeps a simulated system's state: the database, the dictionary and interfaces read from it and
// the seed, the open session counts, and the faults and recorded calls that tests use. Create and
// Open both load the dictionary before the interfaces, which take their layouts from it. A logon
// goes through CheckLogon to CheckUser inside one transaction, and each accepted one is counted
// until EndSession takes it back. Client and user data is queried from the database each time,
// while faults, recorded calls and session counts live in memory and end with the object.
Q_LOGGING_CATEGORY(lcSapsim, "vek.sapsim")

namespace sapsim {

namespace {
// Written to UFLAG when wrong passwords lock a user. LockUser writes another value, but a logon is
// refused for anything other than 0.
constexpr int kLockedByFailures = 128;
// Answers both an unknown user and a wrong password, so the reply does not tell which it was; the
// log does.
const QString kRefused = QStringLiteral("Name or password is incorrect (repeat logon)");
const QString kLocked = QStringLiteral("User is locked. Please notify the person responsible");
const QString kBusy = QStringLiteral("The system is busy: another logon holds its user records. Try again.");
} // namespace

System::System(const QString& path, bool create) : db_(path, create) {}

std::shared_ptr<System> System::Create(const QString& path, HashStrength strength)
{
    std::shared_ptr<System> system(new System(path, true));
    system->strength_ = strength;
    Dictionary seed = SeedDictionary();
    {
        Transaction t(system->db_);
        seed.Install(system->db_, ReadTextLines(QStringLiteral(":/sapsim/dictionary/indexes.csv")));
        t.Commit();
    }
    // Read back from the database rather than kept from the seed, so an existing file works with
    // the dictionary it holds, just as in Open.
    system->dictionary_ = Dictionary::Load(system->db_);
    system->LoadInterfaces();
    return system;
}

std::shared_ptr<System> System::Open(const QString& path, HashStrength strength)
{
    if (!QFileInfo::exists(path))
        rt::Raise(rt::kFileNotFound, QStringLiteral("SAP system database %1 not found").arg(path));
    // SQLite would take an empty file for a new database and make it one.
    if (QFileInfo(path).size() == 0)
        rt::Raise(rt::kPathFileAccess, QStringLiteral("%1 is not a simulated SAP system").arg(path));
    std::shared_ptr<System> system(new System(path, false));
    system->strength_ = strength;
    system->dictionary_ = Dictionary::Load(system->db_);
    // A sound SQLite file of another program gets this far; lacking this dictionary table, it is
    // refused before anything uses it.
    if (!system->dictionary_.Find(QStringLiteral("DD03L")))
        rt::Raise(rt::kPathFileAccess, QStringLiteral("%1 is not a simulated SAP system").arg(path));
    system->LoadInterfaces();
    return system;
}

// Each line after the heading describes one parameter as semicolon-separated columns: interface,
// parameter, kind, "X" for output, type or structure name, length. Lines of one interface add to
// the same entry in their order. Needs dictionary_ to be loaded, since tables and structures get
// their layouts there.
void System::LoadInterfaces()
{
    for (const QString& line : SeedInterfaceLines().mid(1)) {
        const QStringList c = line.split(QLatin1Char(';'));
        if (c.size() < 6)
            continue;
        auto& iface = interfaces_[c[0].toUpper()];
        iface.name = c[0];
        // An OBJECT line only makes the interface known; it adds no parameter, so an object
        // without any can still be found.
        if (c[2] == QLatin1String("OBJECT"))
            continue;
        sapgui::ParameterDef p;
        p.name = c[1];
        p.output = c[3] == QLatin1String("X");
        if (c[2] == QLatin1String("TABLE") || c[2] == QLatin1String("STRUCTURE")) {
            p.kind = c[2] == QLatin1String("TABLE") ? sapgui::ParameterDef::Table : sapgui::ParameterDef::Structure;
            const TableDef* def = dictionary_.Find(c[4]);
            // Raising here makes Create or Open fail at once, instead of leaving a parameter
            // without a layout for a later call to trip over.
            if (!def)
                rt::Raise(rt::kInvalidCall, QStringLiteral("Interface %1 names unknown structure %2").arg(c[0], c[4]));
            p.layout = def->layout;
        } else {
            p.kind = c[2] == QLatin1String("EXPORT") ? sapgui::ParameterDef::Export : sapgui::ParameterDef::Import;
            p.scalar.name = c[1].toUpper();
            p.scalar.type = sapgui::AbapTypeFromName(c[4]);
            p.scalar.length = c[5].toInt();
        }
        iface.parameters.append(p);
    }
}

// Trims and upper-cases the name to match the keys set by LoadInterfaces. The pointer leads into
// interfaces_, so it must not be used after the System is gone; an unknown name gives null.
const sapgui::Interface* System::FindInterface(const QString& name) const
{
    auto it = interfaces_.constFind(name.trimmed().toUpper());
    return it == interfaces_.constEnd() ? nullptr : &it.value();
}

// Changes the parameter in place, for all sessions of this System and in memory only: the stored
// dictionary keeps its layout. Scalar parameters have no layout and so count as not found.
void System::UseLayout(const QString& name, const QString& parameter, sapgui::LayoutPtr layout)
{
    auto it = interfaces_.find(name.trimmed().toUpper());
    if (it != interfaces_.end())
        for (sapgui::ParameterDef& p : it->parameters)
            if (p.layout && p.name.compare(parameter, Qt::CaseInsensitive) == 0) {
                p.layout = std::move(layout);
                return;
            }
    rt::Raise(rt::kInvalidCall, QStringLiteral("Parameter %1 of %2 not found").arg(parameter, name));
}

void System::AddClient(const QString& client, const QString& text)
{
    Statement(db_.handle(), QStringLiteral("INSERT OR REPLACE INTO T000 (MANDT, MTEXT) VALUES (?, ?)"))
        .BindAll(client, text)
        .Run();
}

bool System::HasClient(const QString& client)
{
    Statement s(db_.handle(), QStringLiteral("SELECT 1 FROM T000 WHERE MANDT = ?"));
    s.BindAll(client);
    return s.Step();
}

QStringList System::Clients()
{
    QStringList clients;
    Statement s(db_.handle(), QStringLiteral("SELECT MANDT FROM T000 ORDER BY MANDT"));
    while (s.Step())
        clients << s.Text(0);
    return clients;
}

// Replacing the row makes this a reset as well: an existing user gets the new password and table
// permission, a failure count of 0 and no lock.
void System::AddUser(const QString& client, const QString& user, const QString& password, bool mayReadTables)
{
    if (!HasClient(client))
        rt::Raise(rt::kInvalidCall, QStringLiteral("Client %1 does not exist").arg(client));
    Statement(db_.handle(), QStringLiteral("INSERT OR REPLACE INTO USR02 (MANDT, BNAME, PWDSALTEDHASH, LOCNT, UFLAG, "
                                           "RFCREAD) VALUES (?, ?, ?, 0, 0, ?)"))
        .BindAll(client, user.toUpper(), HashPassword(password, strength_),
                 mayReadTables ? QStringLiteral("X") : QString())
        .Run();
}

QString System::CheckLogon(const QString& client, const QString& user, const QString& password)
{
    const QString name = user.trimmed().toUpper();
    // Checked before the transaction, so a logon to an unknown client never waits for the write
    // lock.
    if (!HasClient(client)) {
        qCInfo(lcSapsim) << "Logon refused: client" << client << "does not exist";
        return QStringLiteral("Client %1 is not available in this system").arg(client);
    }
    // Read, check and count in one transaction that takes the write lock first: two logons at once
    // then wait for each other instead of both holding a read and failing to write.
    try {
        Transaction t(db_);
        const QString refusal = CheckUser(client, name, password);
        // Commits for refusals too: CheckUser reports a wrong password by its return value, and
        // the raised failure count has to be kept or the user would never be locked.
        t.Commit();
        return refusal;
    } catch (const rt::RuntimeError&) {
        // Only a locked database becomes a refusal the user can act on by trying again; other
        // errors go on to the caller.
        if (!db_.Busy())
            throw;
        qCInfo(lcSapsim) << "Logon refused: the user records of client" << client << "are locked by another logon";
        return kBusy;
    }
}

// Undoes one count made by CheckUser, so client and user must be spelled as they were there. With
// two connections open the count goes 2, 1, 0 and the entry is dropped at 0; an unknown user is
// ignored.
void System::EndSession(const QString& client, const QString& user)
{
    const auto it = openSessions_.find(client + QLatin1Char('/') + user);
    if (it != openSessions_.end() && --it.value() <= 0)
        openSessions_.erase(it);
}

// Expects the trimmed, upper-case name and must run inside CheckLogon's transaction: it reads the
// failure count and writes it back raised by one, and two logons interleaving here could lose a
// failure.
QString System::CheckUser(const QString& client, const QString& name, const QString& password)
{
    QString hash;
    qint64 failures = 0, flags = 0;
    {
        Statement s(db_.handle(),
                    QStringLiteral("SELECT PWDSALTEDHASH, LOCNT, UFLAG FROM USR02 WHERE MANDT = ? AND BNAME = ?"));
        s.BindAll(client, name);
        if (!s.Step()) {
            qCInfo(lcSapsim) << "Logon refused: no user" << name << "in client" << client;
            return kRefused;
        }
        hash = s.Text(0);
        failures = s.Int(1);
        flags = s.Int(2);
    }
    // Tested before the password, so the right one does not open a locked user and further tries
    // are not counted.
    if (flags != 0) {
        qCInfo(lcSapsim) << "Logon refused: user" << name << "is locked";
        return kLocked;
    }
    // Success clears the failures, so only wrong passwords in a row add up.
    if (VerifyPassword(hash, password)) {
        Statement(db_.handle(), QStringLiteral("UPDATE USR02 SET LOCNT = 0 WHERE MANDT = ? AND BNAME = ?"))
            .BindAll(client, name)
            .Run();
        // The count before the increment is 0 only for the first open session, which is the one
        // logged.
        if (openSessions_[client + QLatin1Char('/') + name]++ == 0)
            qCInfo(lcSapsim) << "User" << name << "logged on to client" << client;
        return {};
    }
    // With a limit of 5 and 4 failures stored, this try makes 5 and sets the lock. The reply is
    // still the one for a wrong password; the next try is told that the user is locked.
    const qint64 count = failures + 1;
    Statement(db_.handle(), QStringLiteral("UPDATE USR02 SET LOCNT = ?, UFLAG = ? WHERE MANDT = ? AND BNAME = ?"))
        .BindAll(count, qint64(count >= kFailedLogonLimit ? kLockedByFailures : 0), client, name)
        .Run();
    qCInfo(lcSapsim) << "Logon refused: wrong password for user" << name << "in client" << client << "(" << count
                     << "in a row)";
    return kRefused;
}

// Clears the failure count both ways, so an unlocked user has the full number of tries again.
// Sessions already open are not ended, and an unknown user changes nothing.
void System::LockUser(const QString& client, const QString& user, bool locked)
{
    Statement(db_.handle(), QStringLiteral("UPDATE USR02 SET UFLAG = ?, LOCNT = 0 WHERE MANDT = ? AND BNAME = ?"))
        .BindAll(qint64(locked ? 64 : 0), client, user.toUpper())
        .Run();
}

// True for a lock of either origin; false for a user that does not exist.
bool System::IsLocked(const QString& client, const QString& user)
{
    Statement s(db_.handle(), QStringLiteral("SELECT UFLAG FROM USR02 WHERE MANDT = ? AND BNAME = ?"));
    s.BindAll(client, user.toUpper());
    return s.Step() && s.Int(0) != 0;
}

bool System::MayReadTables(const QString& client, const QString& user)
{
    Statement s(db_.handle(), QStringLiteral("SELECT RFCREAD FROM USR02 WHERE MANDT = ? AND BNAME = ?"));
    s.BindAll(client, user.toUpper());
    return s.Step() && s.Text(0) == QLatin1String("X");
}

// One fault is kept per name: a second one set before the call replaces the first, whichever of
// the three methods set it. The names are upper-cased here and in TakeFault, so case does not
// matter.
void System::FailNextCall(const QString& name, const QString& exception)
{
    faults_.insert(name.toUpper(), Fault{exception, 0, {}, {}});
}

// The number must not be 0, which Session::Call takes to mean that the fault is no run-time error.
void System::FailNextCallWithError(const QString& name, int number, const QString& text)
{
    faults_.insert(name.toUpper(), Fault{{}, number, text, {}});
}

void System::RefuseNextCall(const QString& name, const QString& message)
{
    faults_.insert(name.toUpper(), Fault{{}, 0, {}, message});
}

// Removes the fault as it hands it out, so it strikes one call and the next one of that name runs
// normally.
std::optional<Fault> System::TakeFault(const QString& name)
{
    auto it = faults_.find(name.toUpper());
    if (it == faults_.end())
        return std::nullopt;
    Fault f = it.value();
    faults_.erase(it);
    return f;
}

void System::Record(const sapgui::CallFrame& frame, const QString& client, const QString& user)
{
    if (!recording_)
        return;
    RecordedCall call{frame.name, client, user, frame.scalars, {}, {}, frame.passedNames};
    // Tables and structures sit behind shared pointers, so without clones the record would change
    // as the call fills or alters them.
    for (auto it = frame.tables.constBegin(); it != frame.tables.constEnd(); ++it)
        call.tables.insert(it.key(), it.value()->Clone());
    for (auto it = frame.structures.constBegin(); it != frame.structures.constEnd(); ++it)
        call.structures.insert(it.key(), it.value()->Clone());
    calls_.append(std::move(call));
}

} // namespace sapsim
