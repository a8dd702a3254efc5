// SPDX-License-Identifier: MIT
#include "tables/transfer_record.h"

#include "platform/runtime/ansi_file.h"
#include "platform/runtime/csv_cell.h"
#include "platform/runtime/runtime_error.h"
#include "tables/csv_line.h"

#include <QFileInfo>
#include <QSet>

namespace tables
{

namespace
{

constexpr QChar kSeparator = QLatin1Char(';');
// The values follow the column order of Header and of the lines written below, and Columns is
// their count, 5. All three must change together, and lines with the former count are then dropped
// on reading.
enum Column { Source, Target, Project, SourceNetwork, TargetNetwork, Columns };

QString Header()
{
    return QStringLiteral("Source;Target;Project;Source_Network;Target_Network");
}

// The data lines of the file, split; lines of another shape are dropped.
QList<QStringList> Lines(const QString& path)
{
    QList<QStringList> lines;
    // A missing file counts as one without pairs, as does one that cannot be read, so a first
    // transfer needs no preparation.
    if (!QFileInfo(path).isFile())
        return lines;
    QStringList text;
    try {
        text = rt::SplitAnsiLines(rt::ReadRegularFile(path));
    } catch (const rt::RuntimeError&) {
        return lines;
    }
    for (qsizetype i = 1; i < text.size(); ++i) {
        QStringList fields = SplitCsvLine(text[i], kSeparator);
        if (fields.size() == Columns && !fields[SourceNetwork].isEmpty() && !fields[TargetNetwork].isEmpty())
            lines << fields;
    }
    return lines;
}

bool OnRoute(const QStringList& fields, const TransferRoute& route)
{
    return fields[Source] == route.source && fields[Target] == route.target && fields[Project] == route.project;
}

} // namespace

QHash<QString, QString> ReadNetworkPairs(const QString& path, const TransferRoute& route)
{
    QHash<QString, QString> pairs;
    // When a source network appears twice on the route, the later line wins, because insert
    // replaces the value.
    for (const QStringList& fields : Lines(path))
        if (OnRoute(fields, route))
            pairs.insert(fields[SourceNetwork], fields[TargetNetwork]);
    return pairs;
}

void WriteNetworkPairs(const QString& path, const TransferRoute& route, const QList<std::pair<QString, QString>>& pairs)
{
    // Both sides decide which old lines of the route give way. With A to X and B to Y stored, a
    // new pair A to Y removes both; lines of other routes stay.
    QSet<QString> sources, targets;
    for (const auto& [source, target] : pairs) {
        sources.insert(source);
        targets.insert(target);
    }
    QStringList out{Header()};
    // Fields are quoted so that a separator inside one does not add a column, which would make
    // Lines drop the line next time.
    const auto line = [&](QStringList fields) {
        for (QString& f : fields)
            f = rt::CsvQuoted(f, kSeparator);
        out << fields.join(kSeparator);
    };
    // A target network now paired with another source network is no one else's copy any more.
    for (const QStringList& fields : Lines(path))
        if (!OnRoute(fields, route) ||
            (!sources.contains(fields[SourceNetwork]) && !targets.contains(fields[TargetNetwork])))
            line(fields);
    for (const auto& [source, target] : pairs)
        line({route.source, route.target, route.project, source, target});
    // The whole file is replaced, so the old lines must have been collected before this call.
    rt::WriteAnsiLines(path, out);
}

} // namespace tables
