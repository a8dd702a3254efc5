// SPDX-License-Identifier: MIT
#include "platform/sapsim/dictionary.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"
#include "platform/sapsim/database.h"

#include <QFile>

namespace sapsim {

using sapgui::AbapType;
using sapgui::FieldDef;

namespace {

// Turns definitions from semicolon-separated text or from DD02L and DD03L rows into TableDefs, and
// writes them back to a database as tables, indexes and dictionary rows. Both readers first gather
// a RawTable per name and a list of names in reading order, since a layout is made from the
// complete field list; Finish then makes the definition and Add stores it. Install creates the
// tables before it prepares the statements that fill DD02L and DD03L, because SQLite resolves
// table names when it prepares. Add keeps tables_ and order_ in step, which Tables and Install
// rely on when they look names up.
struct RawTable {
    QString name, cls, text;
    bool clientDependent = false;
    QVector<FieldDef> fields;
};

TableDef Finish(const RawTable& raw)
{
    TableDef def;
    def.name = raw.name;
    def.text = raw.text;
    def.structure = raw.cls != QLatin1String("TRANSP");
    def.clientDependent = raw.clientDependent;
    def.layout = std::make_shared<sapgui::Layout>(raw.name, raw.fields);
    for (int i = 0; i < raw.fields.size(); ++i)
        if (raw.fields[i].key)
            def.keys.append(i);
    return def;
}

QString ColumnType(const FieldDef& f)
{
    // Int4 is tested ahead of the general numeric case so that it gets an INTEGER column instead
    // of REAL.
    if (f.type == AbapType::Int4)
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    if (sapgui::IsNumeric(f.type))
        return QStringLiteral("REAL NOT NULL DEFAULT 0");
    return QStringLiteral("TEXT NOT NULL DEFAULT '%1'").arg(sapgui::InitialValue(f));
}

} // namespace

QStringList ReadTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        rt::Raise(rt::kFileNotFound, QStringLiteral("Cannot read %1").arg(path));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (!l.trimmed().isEmpty())
            lines.append(l);
    }
    return lines;
}

Dictionary Dictionary::FromText(const QStringList& tableLines, const QStringList& fieldLines)
{
    QHash<QString, RawTable> raw;
    QStringList order;
    for (int i = 1; i < tableLines.size(); ++i) {
        const QStringList c = tableLines[i].split(QLatin1Char(';'));
        if (c.size() < 4)
            continue;
        RawTable t;
        t.name = c[0].toUpper();
        t.cls = c[1];
        t.clientDependent = c[2] == QLatin1String("X");
        t.text = c[3];
        // A repeated name replaces the earlier definition here. It then stands twice in order, and
        // Add gives it a single place, that of its first appearance.
        raw.insert(t.name, t);
        order.append(t.name);
    }
    for (int i = 1; i < fieldLines.size(); ++i) {
        const QStringList c = fieldLines[i].split(QLatin1Char(';'));
        // The tables must have been read by now: a field of an unknown table is dropped, as is a
        // line with fewer than seven parts.
        if (c.size() < 7 || !raw.contains(c[0].toUpper()))
            continue;
        FieldDef f;
        f.name = c[1].toUpper();
        f.key = c[2] == QLatin1String("X");
        f.type = sapgui::AbapTypeFromName(c[3]);
        f.length = c[4].toInt();
        f.decimals = c[5].toInt();
        f.text = c[6];
        raw[c[0].toUpper()].fields.append(f);
    }
    Dictionary d;
    for (const QString& name : order)
        d.Add(Finish(raw.value(name)));
    return d;
}

Dictionary Dictionary::Load(Database& db)
{
    QHash<QString, RawTable> raw;
    QStringList order;
    Statement tables(db.handle(), QStringLiteral("SELECT TABNAME, TABCLASS, CLIDEP, DDTEXT FROM DD02L ORDER BY TABNAME"));
    while (tables.Step()) {
        // The members are filled in declaration order (name, cls, text, clientDependent), so
        // column 3 comes ahead of column 2.
        RawTable t{tables.Text(0), tables.Text(1), tables.Text(3), tables.Text(2) == QLatin1String("X"), {}};
        raw.insert(t.name, t);
        order.append(t.name);
    }
    // Install writes POSITION zero-padded to four digits, so sorting it as text still puts "0002"
    // ahead of "0010"; the layout takes the fields in this order.
    Statement fields(db.handle(),
                     QStringLiteral("SELECT TABNAME, FIELDNAME, KEYFLAG, DATATYPE, LENG, DECIMALS, DDTEXT FROM DD03L "
                                    "ORDER BY TABNAME, POSITION"));
    while (fields.Step()) {
        auto it = raw.find(fields.Text(0));
        if (it == raw.end())
            continue;
        FieldDef f;
        f.name = fields.Text(1);
        f.key = fields.Text(2) == QLatin1String("X");
        f.type = sapgui::AbapTypeFromName(fields.Text(3));
        f.length = fields.Text(4).toInt();
        f.decimals = fields.Text(5).toInt();
        f.text = fields.Text(6);
        it->fields.append(f);
    }
    Dictionary d;
    for (const QString& name : order)
        d.Add(Finish(raw.value(name)));
    return d;
}

namespace {

// The figures SQLite's planner reads for an index of these columns: a client holds many rows, every further
// column narrows them down, a whole primary key names one row.
QString PlannerFigures(const QStringList& columns, bool primaryKey)
{
    // The first figure stands for the rows of the index, the next ones for the rows sharing the
    // first column, the first two, and so on. A primary key of MANDT and one more column gives
    // "1000000 100000 1"; a secondary index of MANDT and two more gives "1000000 100000 100 10".
    QStringList figures{QStringLiteral("1000000")};
    int narrowed = 1000;
    for (int i = 0; i < columns.size(); ++i) {
        if (i + 1 == columns.size() && primaryKey)
            figures << QStringLiteral("1");
        else if (columns[i] == QLatin1String("MANDT"))
            figures << QStringLiteral("100000");
        else
            figures << QString::number(narrowed = std::max(1, narrowed / 10));
    }
    return figures.join(QLatin1Char(' '));
}

struct IndexColumns {
    QString table, index;
    QStringList columns;
    bool primaryKey;
};

// Without statistics SQLite takes the client column at the head of a primary key for as selective as a
// secondary index and walks a whole client for each lookup by a secondary field; fixed figures (the
// same for every system, whatever it holds) let it choose the index.
void WritePlannerStatistics(Database& db, const QList<IndexColumns>& indexes)
{
    // Run for its side effect of creating sqlite_stat1, which CREATE TABLE cannot make; the
    // figures it gathers are deleted at once.
    db.Exec(QStringLiteral("ANALYZE"));
    db.Exec(QStringLiteral("DELETE FROM sqlite_stat1"));
    Statement insert(db.handle(), QStringLiteral("INSERT INTO sqlite_stat1 VALUES (?, ?, ?)"));
    for (const IndexColumns& i : indexes)
        insert.BindAll(i.table, i.index, PlannerFigures(i.columns, i.primaryKey)).Run();
    // Makes this connection load the new figures in place of those from the first ANALYZE, without
    // gathering statistics for the tables again.
    db.Exec(QStringLiteral("ANALYZE sqlite_schema"));
}

} // namespace

void Dictionary::Install(Database& db, const QStringList& indexLines) const
{
    QList<IndexColumns> indexes;
    for (const QString& name : order_) {
        const TableDef& def = *tables_.constFind(name);
        if (def.structure)
            continue;
        QStringList columns, keys;
        for (const auto& f : def.layout->fields())
            columns << QuoteName(f.name) + QLatin1Char(' ') + ColumnType(f);
        // SQLite files the statistics of a WITHOUT ROWID table's primary key under the table's own
        // name, hence the same name twice.
        IndexColumns primary{def.name, def.name, {}, true};
        for (int k : def.keys) {
            keys << QuoteName(def.layout->field(k).name);
            primary.columns << def.layout->field(k).name;
        }
        // A table needs at least one key field, or the empty PRIMARY KEY list is a syntax error.
        // An existing table stays as it is, even when its definition has since gained fields.
        db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, PRIMARY KEY (%3)) WITHOUT ROWID")
                    .arg(QuoteName(def.name), columns.join(QStringLiteral(", ")), keys.join(QStringLiteral(", "))));
        indexes << primary;
    }
    for (int i = 1; i < indexLines.size(); ++i) {
        const QStringList c = indexLines[i].split(QLatin1Char(';'));
        if (c.size() < 3 || !Find(c[0]))
            continue;
        QStringList columns;
        IndexColumns secondary{c[0], c[1], {}, false};
        for (const QString& f : c[2].split(QLatin1Char(','))) {
            columns << QuoteName(f.trimmed());
            secondary.columns << f.trimmed();
        }
        db.Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(QuoteName(c[1]), QuoteName(c[0]), columns.join(QStringLiteral(", "))));
        indexes << secondary;
    }
    WritePlannerStatistics(db, indexes);
    Statement table(db.handle(), QStringLiteral("INSERT OR REPLACE INTO DD02L VALUES (?, ?, ?, ?)"));
    Statement clear(db.handle(), QStringLiteral("DELETE FROM DD03L WHERE TABNAME = ?"));
    Statement field(db.handle(), QStringLiteral("INSERT INTO DD03L VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QString& name : order_) {
        const TableDef& def = *tables_.constFind(name);
        table.BindAll(def.name, def.structure ? QStringLiteral("INTTAB") : QStringLiteral("TRANSP"),
                      def.clientDependent ? QStringLiteral("X") : QString(), def.text)
            .Run();
        // The insert below is a plain one, so the old rows have to go first; that also drops
        // fields the definition no longer has.
        clear.BindAll(def.name).Run();
        int position = 0;
        for (const auto& f : def.layout->fields()) {
            field.BindAll(def.name, QStringLiteral("%1").arg(++position, 4, 10, QLatin1Char('0')), f.name,
                          f.key ? QStringLiteral("X") : QString(), sapgui::AbapTypeName(f.type),
                          QStringLiteral("%1").arg(f.length, 6, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(f.decimals, 6, 10, QLatin1Char('0')), f.text)
                .Run();
        }
    }
}

// On a shared name the other dictionary's definition wins but takes the place the name had here;
// new names follow in the other's order.
void Dictionary::Merge(const Dictionary& other)
{
    for (const QString& name : other.order_)
        Add(other.tables_.value(name));
}

void Dictionary::Add(TableDef def)
{
    if (!tables_.contains(def.name))
        order_.append(def.name);
    tables_.insert(def.name, std::move(def));
}

// The pointer leads into tables_, so it holds only until the next Add or Merge; an unknown name
// gives null. The name is trimmed and upper-cased first, so stored names have to be upper case to
// be found.
const TableDef* Dictionary::Find(const QString& name) const
{
    auto it = tables_.constFind(name.trimmed().toUpper());
    return it == tables_.constEnd() ? nullptr : &it.value();
}

QList<const TableDef*> Dictionary::Tables() const
{
    QList<const TableDef*> list;
    for (const QString& name : order_)
        list.append(&*tables_.constFind(name));
    return list;
}

} // namespace sapsim
