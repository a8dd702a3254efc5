// SPDX-License-Identifier: MIT
// The message rows of each call and the closing summary of a run.
#include "core/app.h"
#include "core/processing_log.h"
#include "core/processing_log_lines.h"
#include "core/text_utils.h"
#include "platform/runtime/ansi_file.h"

#include <array>
#include <optional>
#include <vector>

namespace
{

// Turns the rows SAP returned and the counters of a run into log text. LogMessageTable filters the
// rows by detail level, writes them as bytes and sets gMessageLogged; LogSummary later reads that
// flag to decide whether to explain the type letters. LogSummary adds the counters up into a
// created and an updated total, then has AddSummaryBlock format one block per language, driven by
// kCounters. The counters and gElapsed must therefore be final before LogSummary runs; it resets
// gErrorCount but leaves the counters as they are.
struct CounterLine {
    // A pointer to member, so that the constant table can name a counter without holding a
    // LogState; the summary applies it to app.log.
    rt::Long LogState::*counter;
    const char* ptOne;
    const char* ptMore;
    const char* enOne;
    const char* enMore;
};

// In the order of the summary. The hierarchy rows have one label, written for any count above 0.
const CounterLine kCounters[] = {
    {&LogState::gWbsCreated, " Elemento   PEP criado", " Elementos  PEP criados", " WBS Element created",
     " WBS Elements created"},
    {&LogState::gWbsUpdated, " Elemento   PEP atualizado", " Elementos  PEP atualizados", " WBS Element updated",
     " WBS Elements updated"},
    {&LogState::gWbsHierarchieRows, " Hierarquia PEP criada", " Hierarquia PEP criada", " WBS Hierarchie created",
     " WBS Hierarchie created"},
    {&LogState::gWbsMilestonesCreated, " Marco  de  PEP criado", " Marcos de  PEP criados", " WBS Milestone created",
     " WBS Milestones created"},
    {&LogState::gWbsMilestonesUpdated, " Marco  de  PEP atualizado", " Marcos de  PEP atualizados",
     " WBS Milestone updated", " WBS Milestones updated"},
    {&LogState::gNetworksCreated, " Rede  criada", " Redes criadas", " Network created", " Networks created"},
    {&LogState::gNetworksUpdated, " Rede  atualizada", " Redes atualizadas", " Network updated", " Networks updated"},
    {&LogState::gActivitiesCreated, " Atividade  criada", " Atividades criadas", " Activity created",
     " Activities created"},
    {&LogState::gActivitiesUpdated, " Atividade  atualizada", " Atividades atualizadas", " Activity updated",
     " Activities updated"},
    {&LogState::gActivityElementsCreated, " Elemento  ATV (Recurso)  criado", " Elementos ATV (Recursos) criados",
     " Activity Element (Resource) created", " Activity Elements (Resources) created"},
    {&LogState::gActivityElementsUpdated, " Elemento  ATV (Recurso)  atualizado",
     " Elementos ATV (Recursos) atualizados", " Activity Element (Resource) updated",
     " Activity Elements (Resources) updated"},
    {&LogState::gActivityMilestonesCreated, " Marco  de Atv criado", " Marcos de Atv criados",
     " Activity Milestone created", " Activity Milestones created"},
    {&LogState::gActivityMilestonesUpdated, " Marco  de Atv atualizado", " Marcos de Atv atualizados",
     " Activity Milestone updated", " Activity Milestones updated"},
    {&LogState::gRelationsCreated, " Relacionamento  criado", " Relacionamentos criados", " Relation  created",
     " Relations created"},
    {&LogState::gRelationsUpdated, " Relacionamento  atualizado", " Relacionamentos atualizados", " Relation  updated",
     " Relations updated"},
};

const QString kDashLine = QString(73, QLatin1Char('-'));
// 70 dashes and three letters make 73 characters, the same width as kDashLine.
const QString kClosingLine = QString(70, QLatin1Char('-')) + QStringLiteral("VEK");

// A total of the counters that stays 0 when it overflows.
int32_t Total(const LogState& log, std::initializer_list<rt::Long LogState::*> counters)
{
    // Summed in 64 bits so that the range test sees the true total: two counters of 2000000000
    // give 4000000000, which an int32_t cannot hold.
    int64_t sum = 0;
    for (auto c : counters)
        sum += (log.*c).value();
    return sum < rt::Long::kMin || sum > rt::Long::kMax ? 0 : int32_t(sum);
}

// The parts are joined without separators, so texts that follow a number begin with a space and
// texts that precede one end with a space.
struct Labels {
    const char* summaryLine;
    const char* completed;
    const char* oneCreated;
    const char* oneUpdated;
    const char* moreCreated;
    const char* moreUpdated;
    const char* transferred;
    const char* rateUnit;
};

// Filled by position: this table and kEnglish must both keep the field order of Labels, or a text
// turns up on the wrong line.
const Labels kPortuguese{"--------------------- Resumo do Processamento BAPI ----------------------",
                         "Exportação concluída com sucesso em ",
                         " objeto  criado",
                         " objeto  atualizado",
                         " objetos criados",
                         " objetos atualizados",
                         " objetos transferidos à taxa de ",
                         " objetos/s"};
const Labels kEnglish{"------------------------ End of BAPI Processing -------------------------",
                      "Exportation was completed successfully in ",
                      " object  created",
                      " object  updated",
                      " objects created",
                      " objects updated",
                      " objects transferred at ",
                      " objects/s"};

void AddSummaryBlock(QStringList& lines, const App& app, bool portuguese, int32_t created, int32_t updated)
{
    const Labels& l = portuguese ? kPortuguese : kEnglish;
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    // Indexing an empty separator would be invalid, so a point stands in for it; of a longer
    // separator only the first character is used.
    const QChar decimal = app.locale.decimalSeparator.isEmpty() ? QLatin1Char('.') : app.locale.decimalSeparator[0];
    // Added as doubles because two int32_t totals, each in range, can overflow when added
    // together.
    const double total = double(created) + double(updated);
    const double elapsed = app.progress.gElapsed;

    lines << text(l.summaryLine) << QString();
    for (const CounterLine& c : kCounters) {
        const int32_t n = app.log.*c.counter;
        const bool hierarchy = c.counter == &LogState::gWbsHierarchieRows;
        // Zero and negative counts write no line. A count of 3 for gWbsCreated takes the plural
        // text and gives "0003 WBS Elements created".
        if (n == 1 || (hierarchy && n > 0))
            lines << rt::Format(n, QStringLiteral("0000")) + text(portuguese ? c.ptOne : c.enOne);
        else if (n > 1)
            lines << rt::Format(n, QStringLiteral("0000")) + text(portuguese ? c.ptMore : c.enMore);
    }
    lines << QString() << kDashLine << QString();
    lines << text(l.completed) + FormatElapsed(elapsed, app.locale);
    const auto objects = [&](int32_t value, const char* label) {
        lines << rt::Format(value, QStringLiteral("00000")) + text(label);
    };
    // A total that equals the grand total is left out, since the transferred line already states
    // it: 1 created and 0 updated give no line here. Singular lines come before plural ones, so
    // with 5 created and 1 updated the updated line is written first.
    if (created == 1 && created != total)
        objects(created, l.oneCreated);
    if (updated == 1 && updated != total)
        objects(updated, l.oneUpdated);
    if (created > 1 && created != total)
        objects(created, l.moreCreated);
    if (updated > 1 && updated != total)
        objects(updated, l.moreUpdated);
    // A run too short to measure transferred at rate 0 rather than dividing by zero.
    const double rate = elapsed == 0 ? 0.0 : total / elapsed;
    // With 250 objects in 100 seconds the rate is 2.5, and with a point as separator the English
    // line reads "00250 objects transferred at 2.50 objects/s".
    lines << rt::Format(total, QStringLiteral("00000")) + text(l.transferred) +
                 rt::Format(rate, QStringLiteral("###0.00"), decimal) + text(l.rateUnit);
    lines << QString() << kClosingLine << QString();
}

// Passes each "E" row and each "S" row except number "003". Numbers are compared as text, so the
// leading zeros count.
bool MinimumTest(const QString& type, const QString& number)
{
    return (type == QLatin1String("S") && number != QLatin1String("003")) || type == QLatin1String("E");
}

// Widens the minimum test by three numbers whatever their type: a "W" row numbered "247" passes
// here but fails MinimumTest.
bool NormalTest(const QString& type, const QString& number)
{
    return MinimumTest(type, number) || number == QLatin1String("248") || number == QLatin1String("247") ||
           number == QLatin1String("197");
}

} // namespace

void LogMessageTable(App& app)
{
    const sapgui::TablePtr& table = app.maintain.gEMessageTable;
    // Without rows the log is not opened and gMessageLogged keeps its value, so an empty table
    // does not bring the type legend into the summary.
    if (!table || table->RowCount() == 0)
        return;
    const Settings& s = app.settings;
    try {
        rt::AnsiWriter log(ErrorLogPath(app), rt::AnsiWriter::Append);
        // Set only once the log is open; if opening it raises an error, the flag stays as it was.
        // StartWork clears it at the start of an operation.
        app.log.gMessageLogged = true;
        // The fields are looked up once, not per row; without one of them no row can be read.
        std::optional<std::array<int, 3>> fields;
        try {
            // If one lookup raises an error the assignment does not take place, so fields stays
            // empty and the loop below does not run.
            fields = {table->FieldIndex(QStringLiteral("MESSAGE_TYPE")), table->FieldIndex(QStringLiteral("MESSAGE_NUMBER")),
                      table->FieldIndex(QStringLiteral("MESSAGE_TEXT"))};
        } catch (const rt::RuntimeError&) {
        }
        const auto text = [&](int row, int field) { return table->Text(row, field); };
        // A line goes out in the code page straight from its cells, into bytes whose room is kept: a call's
        // message table holds a row per object.
        QByteArray line;
        // Table rows are counted from 1, so the last one is RowCount() itself.
        for (int i = 1; fields && i <= table->RowCount(); ++i) {
            // A row that cannot be read or written is left out; the rows after it still go in.
            try {
                const QString type = text(i, (*fields)[0]);
                const QString number = text(i, (*fields)[1]);
                const QString message = text(i, (*fields)[2]);
                // The 4 covers two spaces, CR and LF. Each UTF-16 unit becomes one byte, so the
                // size is exact: "E", "012" and "Locked" need 1 + 3 + 6 + 4 = 14 bytes.
                line.resize(type.size() + number.size() + message.size() + 4);
                // Taken anew for each row after the resize, which may move the buffer; put then
                // advances this pointer through the line.
                char* out = line.data();
                const auto put = [&out](const QString& part) {
                    for (QChar c : part)
                        *out++ = rt::Cp1252Byte(c);
                };
                put(type);
                *out++ = ' ';
                put(number);
                *out++ = ' ';
                put(message);
                *out++ = '\r';
                *out++ = '\n';
                // Each set level writes the rows it passes, so a row may appear once per set level.
                if (s.OptELMin && MinimumTest(type, number))
                    log.WriteBytes(line);
                if (s.OptELMed && NormalTest(type, number))
                    log.WriteBytes(line);
                // The maximum level applies no test, so rows of other types and numbers reach the
                // log too.
                if (s.OptELMax)
                    log.WriteBytes(line);
            } catch (const rt::RuntimeError&) {
            }
        }
        log.Close();
    } catch (const rt::RuntimeError&) {
        // the log's writers ignore their own errors
    }
}

void LogSummary(App& app)
{
    const LogState& log = app.log;
    // Hierarchy rows count as created and have no updated counterpart, hence one counter more than
    // in the updated list. A counter added to kCounters must also be added to one of these lists,
    // or its line appears without entering the totals.
    const int32_t created =
        Total(log, {&LogState::gWbsCreated, &LogState::gWbsMilestonesCreated, &LogState::gNetworksCreated,
                    &LogState::gActivitiesCreated, &LogState::gActivityMilestonesCreated, &LogState::gRelationsCreated,
                    &LogState::gActivityElementsCreated, &LogState::gWbsHierarchieRows});
    const int32_t updated =
        Total(log, {&LogState::gWbsUpdated, &LogState::gWbsMilestonesUpdated, &LogState::gNetworksUpdated,
                    &LogState::gActivitiesUpdated, &LogState::gActivityMilestonesUpdated, &LogState::gRelationsUpdated,
                    &LogState::gActivityElementsUpdated});
    app.log.gErrorCount = 0;

    QStringList lines;
    // The legend is written once, ahead of the language blocks, and even when no language option
    // is set.
    if (log.gMessageLogged)
        lines << QString() << QStringLiteral("S Success, E Error, W Warning, I Info, A Abort") << QString();
    if (app.settings.OptPT)
        AddSummaryBlock(lines, app, true, created, updated);
    if (app.settings.OptEN || app.settings.OptCT)
        AddSummaryBlock(lines, app, false, created, updated);
    AppendToLog(app, lines);
}
