// SPDX-License-Identifier: MIT
// RFC_READ_TABLE over 100,000 activities, through the RFC control: a non-selective read of every row and
// a selective read on the key (which must be answered from the index, not by a scan).

#include "bench/sapsim/bench_system.h"
#include "platform/sapgui/functions_control.h"
#include "platform/sapsim/storage.h"

#include <benchmark/benchmark.h>

namespace {

// Measures RFC_READ_TABLE through the functions control at three selectivities: every row, one row
// by network and activity, and the rows of one network. Setup writes the activities straight into
// the AFVC table, commits them and only then logs the control on. Each benchmark passes its
// condition lines to Read and checks the returned row count against what Setup wrote.
constexpr int kNetworks = 1000;
constexpr int kActivities = 100;

struct Setup : BenchSystem {
    std::shared_ptr<sapgui::FunctionsControl> functions;

    Setup()
    {
        const sapsim::TableDef& afvc = *system->dictionary().Find(QStringLiteral("AFVC"));
        const auto& layout = *afvc.layout;
        {
            // One transaction spans all 100,000 rows, as a commit for each row would make the
            // setup very slow. The enclosing block ends it before the logon.
            sapsim::Transaction t(system->db());
            sapsim::RowWriter writer(system->db(), afvc);
            // One row is used for all writes. The loop sets the same six columns each time, so
            // nothing carries over, and the other columns stay empty.
            QVector<QString> row(layout.size());
            const int network = layout.IndexOf(QStringLiteral("NETWORK"));
            const int activity = layout.IndexOf(QStringLiteral("ACTIVITY"));
            const int description = layout.IndexOf(QStringLiteral("DESCRIPTION"));
            const int workCenter = layout.IndexOf(QStringLiteral("WORK_CNTR"));
            const int duration = layout.IndexOf(QStringLiteral("DURATION_NORMAL"));
            const int start = layout.IndexOf(QStringLiteral("EARLY_START_DATE"));
            for (int n = 0; n < kNetworks; ++n)
                for (int a = 1; a <= kActivities; ++a) {
                    // Networks run from 4100000 to 4100999; the conditions below rely on this
                    // range.
                    row[network] = QString::number(4100000 + n);
                    // Padded to four digits: a = 5 gives 0050 and a = 100 gives 1000.
                    row[activity] = QStringLiteral("%1").arg(a * 10, 4, 10, QLatin1Char('0'));
                    row[description] = QStringLiteral("Activity %1 of network %2").arg(a).arg(n);
                    row[workCenter] = a % 2 ? QStringLiteral("ENG-MEC") : QStringLiteral("MONTAGEM");
                    // Cycles from 0.5 to 8.5: a = 8 gives 8.5 and a = 9 gives 0.5 again.
                    row[duration] = QString::number(a % 9 + 0.5, 'f', 1);
                    row[start] = QStringLiteral("20260105");
                    writer.Write(demo.client, row);
                }
            t.Commit();
        }
        functions = frontEnd.CreateFunctionsControl();
        LogOn(*functions);
    }

    // Returns the number of rows in DATA, or -1 when the call fails, a value that none of the
    // callers' checks accepts.
    int Read(const QStringList& options)
    {
        // Drops the function added by the previous read, so its fields and conditions do not pile
        // up.
        functions->RemoveAll();
        auto f = functions->Add(QStringLiteral("RFC_READ_TABLE"));
        f->Exports(QStringLiteral("QUERY_TABLE"))->SetValue(QStringLiteral("AFVC"));
        f->Exports(QStringLiteral("DELIMITER"))->SetValue(QStringLiteral(";"));
        auto fields = f->Tables(QStringLiteral("FIELDS"));
        for (const char* name : {"NETWORK", "ACTIVITY", "DESCRIPTION", "WORK_CNTR", "DURATION_NORMAL", "EARLY_START_DATE"})
            fields->SetValue(fields->AppendRow(), QStringLiteral("FIELDNAME"), QString::fromLatin1(name));
        // The lines form one condition together, so a line that is continued has to end in its
        // AND.
        auto lines = f->Tables(QStringLiteral("OPTIONS"));
        for (const QString& line : options)
            lines->SetValue(lines->AppendRow(), QStringLiteral("TEXT"), line);
        if (!f->Call())
            return -1;
        return f->Tables(QStringLiteral("DATA"))->RowCount();
    }
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void BM_ReadTableNonSelective(benchmark::State& state)
{
    Setup& s = Shared();
    int rows = 0;
    // Setup writes only ENG-MEC and MONTAGEM, so this condition holds for every row it wrote.
    for (auto _ : state)
        rows = s.Read({QStringLiteral("WORK_CNTR NE 'NOWHERE'")});
    // The demo project's activities are read as well.
    if (rows < kNetworks * kActivities)
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReadTableNonSelective)->Unit(benchmark::kMillisecond);

void BM_ReadTableSelectiveKey(benchmark::State& state)
{
    Setup& s = Shared();
    int rows = 0;
    // Network 4100500 is n = 500 and activity 0500 is a = 50, which Setup wrote exactly once.
    for (auto _ : state)
        rows = s.Read({QStringLiteral("NETWORK EQ '4100500' AND"), QStringLiteral("ACTIVITY EQ '0500'")});
    if (rows != 1)
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadTableSelectiveKey)->Unit(benchmark::kMicrosecond);

void BM_ReadTableOneNetwork(benchmark::State& state)
{
    Setup& s = Shared();
    int rows = 0;
    // Network 4100777 is n = 777, with its 100 activities.
    for (auto _ : state)
        rows = s.Read({QStringLiteral("NETWORK EQ '4100777'")});
    if (rows != kActivities)
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadTableOneNetwork)->Unit(benchmark::kMicrosecond);

} // namespace
