// SPDX-License-Identifier: MIT
#pragma once
// Maintain of WorkBreakdownStruct and Network as one transaction. Every method row is read first; the
// rows are then checked and applied kind by kind in dependency order (project definition, WBS elements,
// hierarchy, WBS milestones, networks, activities, elements, activity milestones, relations), so that
// objects made earlier in the call count as existing. Everything happens inside one database
// transaction that is committed only when no row failed and a "Save" row was sent; otherwise it is
// rolled back, and the messages say what would have happened.

#include "platform/sapgui/rfc_transport.h"
#include "platform/sapsim/ps_store.h"
#include "platform/sapsim/rfc_read_table.h"

#include <QSet>

namespace sapsim {

class System;

// One object type of the method rows: its data and update parameters and where it is stored.
struct MaintainKind {
    const char* objectType;
    const char* data;
    const char* update; // nullptr: no update flags
    const char* storage;
    QStringList keys; // storage key fields after MANDT
};

inline bool IsKind(const MaintainKind& kind, const char* objectType)
{
    return qstrcmp(kind.objectType, objectType) == 0;
}

// An empty NUMC or text value ("", "000", blanks).
inline bool IsInitialValue(const QString& value)
{
    for (QChar c : value)
        if (c != QLatin1Char('0') && c != QLatin1Char(' '))
            return false;
    return true;
}

// Storage fields whose values Maintain brings into SAP's form.
enum class FieldRole { Upper, Network, Activity };

class MaintainCall {
public:
    MaintainCall(System& system, const Caller& caller, sapgui::CallFrame& frame);
    void Run();

private:
    struct MethodRow {
        int ref = 0;
        const MaintainKind* kind = nullptr;
        QString method; // "CREATE" or "UPDATE"
        QString objectKey;
    };
    // The parameter rows of one kind: the data table (or structure) and its update flags.
    struct Source {
        const MaintainKind* kind = nullptr;
        sapgui::TablePtr data, update;
        sapgui::StructurePtr dataStructure, updateStructure;
        const sapgui::Layout* layout = nullptr;
        const TableDef* storage = nullptr;
        QVector<int> toStorage;   // data field -> storage field
        QVector<int> updateField; // data field -> update field (-1: no flag)
        QVector<QPair<int, FieldRole>> roles; // storage fields whose values are normalized
        int Rows() const;
        const QString& Get(int ref, int field) const;
        bool Flagged(int ref, int field) const;
    };

    void ReadMethods();
    void Apply(const MethodRow& row);
    void ApplyHierarchy(const MethodRow& row);
    StoredRow FromData(const Source& source, int ref, bool create) const;
    void Normalize(const Source& source, StoredRow& row) const;
    // flagged: -1 fill whichever is blank; otherwise 1 for the side that was sent.
    void DeriveUnits(const Source& source, StoredRow& row, int flaggedUnit, int flaggedIso) const;
    QString NextPosition();
    QString ResolveProject(const Source& source, const StoredRow& row) const;
    QStringList KeyOf(const MaintainKind& kind, const StoredRow& row) const;
    QString KeyText(const MaintainKind& kind, const StoredRow& row) const;
    QStringList Check(const MaintainKind& kind, const StoredRow& row, bool create);
    bool Exists(const char* table, const QStringList& key) const;
    static QString KnownKey(const char* table, const QStringList& key);
    bool InCustomizing(const char* table, const char* field, const QString& value);
    QString NextMilestoneNumber();
    QString AssignNetwork(const Source& source, StoredRow& row, QStringList& errors);
    void Message(const QString& method, const QString& type, const QString& internal, const QString& external,
                 const char* messageType, const char* number, const QString& text);
    QString NetworkKey(const QString& value) const;
    // Whether a method row's key names this row, by its numbers or by the temporary keys given.
    bool KeyMatches(const MaintainKind& kind, const StoredRow& row, const QString& objectKey) const;
    QString Field(const TableDef& table, const StoredRow& row, const char* name) const;
    void SetField(const TableDef& table, StoredRow& row, const char* name, const QString& value) const;

    System& system_;
    Caller caller_;
    sapgui::CallFrame& frame_;
    PsStore store_;
    QHash<const MaintainKind*, Source> sources_;
    QVector<MethodRow> rows_;
    bool save_ = false;
    bool failed_ = false;
    sapgui::TablePtr messages_;
    sapgui::StructurePtr return_;
    QString callProject_; // IProjectDefinition's project
    QHash<QString, QString> temporaryNetworks_; // temporary key -> number
    QHash<QString, QString> givenNetworks_;     // number -> temporary key
    QHash<QString, QSet<QString>> customizing_;
    mutable QSet<QString> known_; // "TABLE|key" of objects found to exist
    qint64 lastMilestone_ = -1;
    qint64 lastPosition_ = -1;
};

} // namespace sapsim
