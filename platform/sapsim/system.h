// SPDX-License-Identifier: MIT
#pragma once
// One simulated SAP R/3 system: one SQLite database holding the dictionary, the clients (MANDT), the
// users and every table. All sessions of a process that log on to the same file share one System, so
// that fault injection and the call recorder see every call.

#include "platform/sapgui/rfc_transport.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/dictionary.h"
#include "platform/sapsim/passwords.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace sapsim {

// A call as it reached the system, with deep copies of what was passed in.
struct RecordedCall {
    QString name;
    QString client;
    QString user;
    QHash<QString, QVariant> scalars;
    QHash<QString, sapgui::TablePtr> tables;
    QHash<QString, sapgui::StructurePtr> structures;
    QStringList passedNames; // as the caller spelled them (the keys above are upper case)
};

struct Fault {
    QString exception; // a function module's exception name
    int errorNumber = 0; // or a run-time error
    QString errorText;
    QString returnMessage; // or an answer with this message and no message rows, nothing changed
};

class System {
public:
    // A new database file with the dictionary installed; an existing file is opened and kept.
    static std::shared_ptr<System> Create(const QString& path, HashStrength strength = HashStrength::Interactive);
    // Users added later are hashed at strength; the stored users keep the cost they were hashed with.
    static std::shared_ptr<System> Open(const QString& path, HashStrength strength = HashStrength::Interactive);

    Database& db() { return db_; }
    const Dictionary& dictionary() const { return dictionary_; }
    const sapgui::Interface* FindInterface(const QString& name) const;
    // Gives a table or structure parameter of "Object.Method" another layout, as another release's
    // dictionary may (the same fields in another order); raises 5 when there is no such parameter.
    void UseLayout(const QString& name, const QString& parameter, sapgui::LayoutPtr layout);
    QString path() const { return db_.path(); }

    void AddClient(const QString& client, const QString& text);
    bool HasClient(const QString& client);
    QStringList Clients();
    void AddUser(const QString& client, const QString& user, const QString& password, bool mayReadTables = true);
    // Empty when the logon is accepted, otherwise SAP's refusal. Five wrong passwords in a row lock the user.
    QString CheckLogon(const QString& client, const QString& user, const QString& password);
    void LockUser(const QString& client, const QString& user, bool locked = true);
    bool IsLocked(const QString& client, const QString& user);
    bool MayReadTables(const QString& client, const QString& user);

    // Fault injection: the next call of that function or "Object.Method" fails.
    void FailNextCall(const QString& name, const QString& exception);
    void FailNextCallWithError(const QString& name, int number, const QString& text);
    // The next call of that "Object.Method" changes nothing and answers with an error message in its
    // return structure and an empty message table, as a BAPI refuses a project another user is editing.
    void RefuseNextCall(const QString& name, const QString& message);
    std::optional<Fault> TakeFault(const QString& name);
    // Every session logged on now loses its connection.
    void CutConnections() { ++generation_; }
    quint64 generation() const { return generation_; }

    // The recorder is off until a test switches it on (it keeps deep copies of every call).
    void SetRecording(bool on) { recording_ = on; }
    void Record(const sapgui::CallFrame& frame, const QString& client, const QString& user);
    const QList<RecordedCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    HashStrength hashStrength() const { return strength_; }
    // A session of the user ended. The log tells of a user's first open session only: the program opens
    // two (its BAPI and RFC connections) for one logon.
    void EndSession(const QString& client, const QString& user);

private:
    System(const QString& path, bool create);
    QString CheckUser(const QString& client, const QString& name, const QString& password);
    void LoadInterfaces();

    Database db_;
    Dictionary dictionary_;
    QHash<QString, sapgui::Interface> interfaces_;
    QHash<QString, Fault> faults_;
    QList<RecordedCall> calls_;
    quint64 generation_ = 0;
    bool recording_ = false;
    QHash<QString, int> openSessions_; // by client and user
    HashStrength strength_ = HashStrength::Interactive;
};

// How many wrong passwords in a row lock a user.
inline constexpr int kFailedLogonLimit = 5;

} // namespace sapsim
