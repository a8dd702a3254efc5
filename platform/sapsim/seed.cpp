// SPDX-License-Identifier: MIT
#include "platform/sapsim/seed.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"
#include "platform/sapsim/storage.h"
#include "platform/sapsim/system.h"

#include <QDir>
#include <QSettings>

namespace sapsim {

namespace {
// Reads the seed from the Qt resources under this root and writes it into the database. LoadSeed
// walks two folders inside one transaction: client files go through LoadRows into the given
// client, global files only into tables that are still empty. LoadRows matches the header line to
// the dictionary layout, converts each value to its internal form and hands the row to a
// RowWriter, so the dictionary must know a table before its rows can load.
const QString kRoot = QStringLiteral(":/sapsim/");

// One row, of whatever client, is enough for a table to count as filled.
bool TableIsEmpty(System& system, const TableDef& def)
{
    Statement s(system.db().handle(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QuoteName(def.name)));
    return !s.Step();
}

// Fields separated by ";"; a field that begins with a double quote runs to its closing quote (a doubled
// quote inside stands for one), so texts holding ";" or quotes can be seeded.
QStringList SplitSeedLine(const QString& line)
{
    // The line "a;""b""";c gives the fields a;"b" and c. A line that ends in ";" gives an empty
    // last field.
    QStringList fields;
    int i = 0;
    while (true) {
        QString field;
        if (i < line.size() && line[i] == QLatin1Char('"')) {
            for (++i; i < line.size(); ++i) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                        ++i;
                    else
                        break;
                }
                field += line[i];
            }
            // Steps over the closing quote. Without one, i ends up beyond the line, where indexOf
            // finds nothing and mid is empty, so the field has taken the rest of the line.
            ++i;
        }
        const int end = line.indexOf(QLatin1Char(';'), i);
        field += line.mid(i, end < 0 ? -1 : end - i);
        fields << field;
        if (end < 0)
            return fields;
        i = end + 1;
    }
}
} // namespace

Dictionary SeedDictionary()
{
    Dictionary d = Dictionary::FromText(ReadTextLines(kRoot + QStringLiteral("dictionary/tables.csv")),
                                        ReadTextLines(kRoot + QStringLiteral("dictionary/fields.csv")));
    d.Merge(Dictionary::FromText(ReadTextLines(kRoot + QStringLiteral("dictionary/bapi_tables.csv")),
                                 ReadTextLines(kRoot + QStringLiteral("dictionary/bapi_fields.csv"))));
    return d;
}

QStringList SeedInterfaceLines()
{
    return ReadTextLines(kRoot + QStringLiteral("interfaces.csv"));
}

// The ini format delivers strings, so leading zeros survive, and a missing key gives an empty
// string. A text with a comma has to be quoted in the file, or QSettings reads it as a list.
SeedSettings DemoSettings()
{
    QSettings ini(kRoot + QStringLiteral("seed.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DemoSystem"));
    SeedSettings s;
    s.systemId = ini.value(QStringLiteral("SystemID")).toString();
    s.description = ini.value(QStringLiteral("Description")).toString();
    s.hostName = ini.value(QStringLiteral("HostName")).toString();
    s.systemNumber = ini.value(QStringLiteral("SystemNumber")).toString();
    s.client = ini.value(QStringLiteral("Client")).toString();
    s.clientText = ini.value(QStringLiteral("ClientText")).toString();
    s.user = ini.value(QStringLiteral("User")).toString();
    s.password = ini.value(QStringLiteral("Password")).toString();
    s.language = ini.value(QStringLiteral("Language")).toString();
    return s;
}

int LoadRows(System& system, const QString& table, const QStringList& lines, const QString& client,
             bool keepExisting)
{
    const TableDef* def = system.dictionary().Find(table);
    if (!def || def->structure)
        rt::Raise(rt::kInvalidCall, QStringLiteral("Seed names unknown table %1").arg(table));
    if (lines.isEmpty())
        return 0;
    const auto& layout = *def->layout;
    QVector<int> columns;
    for (const QString& name : lines.first().split(QLatin1Char(';'))) {
        const int i = layout.IndexOf(name.trimmed());
        if (i < 0)
            rt::Raise(rt::kInvalidCall, QStringLiteral("Seed table %1 has no field %2").arg(table, name));
        columns.append(i);
    }
    const rt::LocaleProfile locale = rt::LocaleProfile::EnglishUS();
    RowWriter writer(system.db(), *def, !keepExisting);
    int count = 0;
    for (int l = 1; l < lines.size(); ++l) {
        const QStringList values = SplitSeedLine(lines[l]);
        QVector<QString> row(layout.size());
        // A short line leaves its remaining fields empty; surplus values are ignored.
        for (int c = 0; c < columns.size() && c < values.size(); ++c)
            row[columns[c]] = sapgui::ToInternal(layout.field(columns[c]), values[c], locale);
        writer.Write(client, row);
        // Rows passed over because their key exists are counted too.
        ++count;
    }
    return count;
}

// A project table missing from this list would have its demo rows loaded into a CustomizingOnly
// client as well. The comparison ignores the case of the name.
bool IsProjectTable(const QString& table)
{
    static const QStringList projectTables = {QStringLiteral("PROJ"), QStringLiteral("PRPS"), QStringLiteral("PRHI"),
                                              QStringLiteral("MLST"), QStringLiteral("AFKO"), QStringLiteral("AFVC"),
                                              QStringLiteral("AFAB"), QStringLiteral("RESB")};
    return projectTables.contains(table.toUpper());
}

int LoadSeed(System& system, const QString& client, SeedContent content)
{
    int count = 0;
    Transaction t(system.db());
    const QString clientFolder = kRoot + QStringLiteral("client/");
    for (const QString& file : QDir(clientFolder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        // Cuts off ".csv": PROJ.csv seeds the table PROJ.
        const QString table = file.chopped(4);
        if (content == SeedContent::CustomizingOnly && IsProjectTable(table))
            continue;
        count += LoadRows(system, table, ReadTextLines(clientFolder + file), client, true);
    }
    const QString globalFolder = kRoot + QStringLiteral("global/");
    for (const QString& file : QDir(globalFolder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        const TableDef* def = system.dictionary().Find(file.chopped(4));
        // A global file without a dictionary entry is skipped, whereas one in the client folder
        // makes LoadRows raise. Existing rows need no keepExisting here, since the table is empty.
        if (def && TableIsEmpty(system, *def))
            count += LoadRows(system, def->name, ReadTextLines(globalFolder + file), client);
    }
    t.Commit();
    return count;
}

} // namespace sapsim
