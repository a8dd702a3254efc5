// SPDX-License-Identifier: MIT
// Maintain creating a project of 10,000 activities and 15,000 relations through the BAPI control, then
// Getinfo of the whole project (project, WBS, activities) and of its networks, beside its floor: the rows
// of the same tables read straight from the database, every column's text taken. Goal: 150,000 objects/s.

#include "bench/sapsim/bench_system.h"
#include "bench/timing.h"
#include "platform/sapgui/bapi_control.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/ps_generator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Measures the BAPI control on one shared demo system: Maintain storing new projects, then Getinfo
// reading one project back in three extents. Projects are numbered through gProjects, and the
// readers use BENCH-1, which the first benchmark leaves behind or a reader generates when none
// exists yet. The whole-project read collects the activities, derives the list of networks from
// them and reads those networks. It then sets its best round against ReadTablesSeconds, which
// steps through the same project's rows with plain SQL.
constexpr int kActivities = 10000;
constexpr int kRelations = 15000;

struct Setup : BenchSystem {
    // The base class is built before this member, so frontEnd already exists here, and the
    // constructor body logs on a finished control.
    std::shared_ptr<sapgui::BapiControl> bapi = frontEnd.CreateBapiControl();
    Setup() { LogOn(*bapi); }
};

// Builds the system on the first call and hands the same one to every later call, so the projects
// one benchmark stores are there for the next.
Setup& Shared()
{
    static Setup setup;
    return setup;
}

// The number of the last project named. Zero means that BENCH-1 does not exist yet, so a reader
// generates it.
int gProjects = 0;

void BM_MaintainCreateProject(benchmark::State& state)
{
    Setup& s = Shared();
    auto wbs = s.bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    int objects = 0;
    for (auto _ : state) {
        // Building the input tables is kept out of the measured time. Each round takes a new
        // number, so Maintain creates a project and does not meet one it has already stored.
        state.PauseTiming();
        auto project = sapsim::BuildProject(*s.system, QStringLiteral("BENCH-%1").arg(++gProjects), kActivities, kRelations);
        objects = project.objects;
        // Both start null and are filled by the call through their arguments, which is why result
        // can be read afterwards. They have to outlive the call.
        sapgui::TablePtr messages;
        sapgui::StructurePtr result;
        QList<sapgui::Arg> args{sapgui::Arg(QStringLiteral("IProjectDefinition"), project.definition),
                                sapgui::Arg(QStringLiteral("EMessageTable"), messages), sapgui::Arg(QStringLiteral("return"), result)};
        for (auto it = project.tables.begin(); it != project.tables.end(); ++it)
            args << sapgui::Arg(it.key(), it.value());
        state.ResumeTiming();
        wbs->Call(QStringLiteral("Maintain"), args);
        if (!result->Value(QStringLiteral("MESSAGE")).toString().isEmpty())
            state.SkipWithError("Maintain failed");
    }
    // The count of the last project stands for each round, as all are built with the same sizes.
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
}
// The count is fixed at three because every round leaves another full project in the database.
// Registered first, it normally provides the BENCH-1 that the readers below use.
BENCHMARK(BM_MaintainCreateProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetinfoWbsOnly(benchmark::State& state)
{
    Setup& s = Shared();
    // Needed when this benchmark is run alone. The increment makes the name BENCH-1, and the
    // library may call this function several times while it settles the iteration count, so the
    // test also stops a second generation.
    if (gProjects == 0)
        sapsim::GenerateProject(*s.system, QStringLiteral("100"), QStringLiteral("BENCH-%1").arg(++gProjects), kActivities, kRelations);
    auto wbs = s.bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    for (auto _ : state) {
        // A fresh null table each round, so no round starts with the rows of the one before. The
        // activities are the only table taken back, and their networks are not followed.
        sapgui::TablePtr activities;
        wbs->Call(QStringLiteral("Getinfo"),
                  {sapgui::Arg(QStringLiteral("ProjectDefinition"), QStringLiteral("BENCH-1")),
                   sapgui::Arg(QStringLiteral("WithActivities"), "x"), sapgui::Arg(QStringLiteral("EActivityTable"), activities)});
    }
}
BENCHMARK(BM_GetinfoWbsOnly)->Unit(benchmark::kMillisecond);

void BM_GetinfoOneNetwork(benchmark::State& state)
{
    Setup& s = Shared();
    if (gProjects == 0)
        sapsim::GenerateProject(*s.system, QStringLiteral("100"), QStringLiteral("BENCH-%1").arg(++gProjects), kActivities, kRelations);
    auto network = s.bapi->GetSAPObject(QStringLiteral("Network"));
    // The list is built once, before the loop, so only the call and the row check are timed.
    auto list = s.bapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    list->SetValue(list->AppendRow(), QStringLiteral("NETWORK"), QStringLiteral("000004000050"));
    for (auto _ : state) {
        sapgui::TablePtr networks, relations, activities;
        network->Call(QStringLiteral("Getinfo"), {sapgui::Arg(QStringLiteral("INetworkList"), list),
                                                  sapgui::Arg(QStringLiteral("ENetwork"), networks),
                                                  sapgui::Arg(QStringLiteral("EActivity"), activities),
                                                  sapgui::Arg(QStringLiteral("ERelation"), relations)});
        // The project has 10,000 activities, so 100 rows show that the list did restrict the read.
        if (activities->RowCount() != 100)
            state.SkipWithError("wrong network");
    }
}
BENCHMARK(BM_GetinfoOneNetwork)->Unit(benchmark::kMicrosecond);

// The floor of BM_GetinfoProject: the project's rows of the tables it reads, each column's text taken;
// the best of `rounds` reads.
bench::Span ReadTablesSeconds(Setup& s, int64_t rounds)
{
    // The project's rows, as Getinfo selects them (earlier benchmarks leave other projects in the client).
    const char* const queries[] = {
        "SELECT * FROM PROJ WHERE MANDT = '100' AND PROJECT_DEFINITION = 'BENCH-1'",
        "SELECT * FROM PRPS WHERE MANDT = '100' AND PROJECT_DEFINITION = 'BENCH-1'",
        "SELECT * FROM PRHI WHERE MANDT = '100' AND PROJECT_DEFINITION = 'BENCH-1'",
        "SELECT * FROM MLST WHERE MANDT = '100' AND NETWORK = '' AND WBS_ELEMENT IN (SELECT WBS_ELEMENT FROM PRPS "
        "WHERE MANDT = '100' AND PROJECT_DEFINITION = 'BENCH-1')",
        "SELECT * FROM AFVC WHERE MANDT = '100' AND PROJECT_DEFINITION = 'BENCH-1' AND ELEMENT = ''",
        "SELECT * FROM AFKO WHERE MANDT = '100' AND PROJECT_DEFINITION = 'BENCH-1'",
        "SELECT * FROM AFAB WHERE MANDT = '100' AND NETWORK_PREDECESSOR IN (SELECT NETWORK FROM AFKO WHERE MANDT = "
        "'100' AND PROJECT_DEFINITION = 'BENCH-1')"};
    // The statements are created before the rounds start, so the floor holds the stepping and the
    // fetching of text but not the setting up of the queries.
    std::vector<std::unique_ptr<sapsim::Statement>> reads;
    for (const char* query : queries)
        reads.push_back(std::make_unique<sapsim::Statement>(s.system->db().handle(), QString::fromLatin1(query)));
    bench::Span best;
    for (int64_t i = 0; i < rounds; ++i) best.Take([&] {
        // The summed lengths give the fetched text a use. Together with DoNotOptimize below, this
        // keeps the compiler from dropping the work being measured.
        size_t bytes = 0;
        for (auto& read : reads) {
            const int columns = sqlite3_column_count(read->handle());
            while (read->Step())
                for (int c = 0; c < columns; ++c) {
                    int n = 0;
                    read->RawText(c, &n);
                    bytes += size_t(n);
                }
            // Rewinds the statement so that the next round starts again at the first row.
            read->Reset();
        }
        benchmark::DoNotOptimize(bytes);
    });
    return best;
}

void BM_GetinfoProject(benchmark::State& state)
{
    Setup& s = Shared();
    // The client 100 written here, the one in the floor's queries and the demo client the control
    // logs on to have to agree, or the two sides would read different rows.
    if (gProjects == 0)
        sapsim::GenerateProject(*s.system, QStringLiteral("100"), QStringLiteral("BENCH-%1").arg(++gProjects), kActivities, kRelations);
    auto wbs = s.bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
    int objects = 0;
    bench::Span best;
    // Each round covers both Getinfo calls and the building of the list between them, since the
    // second call depends on what the first returned.
    for (auto _ : state) best.Take([&] {
        sapgui::StructurePtr definition;
        sapgui::TablePtr elements, hierarchy, milestones, activities;
        wbs->Call(QStringLiteral("Getinfo"),
                  {sapgui::Arg(QStringLiteral("ProjectDefinition"), QStringLiteral("BENCH-1")),
                   sapgui::Arg(QStringLiteral("WithActivities"), "x"), sapgui::Arg(QStringLiteral("WithMilestones"), "x"),
                   sapgui::Arg(QStringLiteral("EProjectDefinition"), definition),
                   sapgui::Arg(QStringLiteral("EWbsElementTable"), elements),
                   sapgui::Arg(QStringLiteral("EWbsHierarchieTable"), hierarchy),
                   sapgui::Arg(QStringLiteral("EWbsMilestoneTable"), milestones),
                   sapgui::Arg(QStringLiteral("EActivityTable"), activities)});
        // The networks of those activities, with their relations.
        auto network = s.bapi->GetSAPObject(QStringLiteral("Network"));
        auto list = s.bapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
        // Only neighbouring rows are compared, so the activities must come grouped by network.
        // Networks A, A, B give the list A, B, while A, B, A would list A twice.
        QString previous;
        for (int r = 1; r <= activities->RowCount(); ++r) {
            const QString n = activities->Cell(r, 0);
            if (n != previous)
                list->SetValue(list->AppendRow(), QStringLiteral("NETWORK"), n);
            previous = n;
        }
        sapgui::TablePtr networks, relations;
        network->Call(QStringLiteral("Getinfo"), {sapgui::Arg(QStringLiteral("INetworkList"), list),
                                                  sapgui::Arg(QStringLiteral("ENetwork"), networks),
                                                  sapgui::Arg(QStringLiteral("ERelation"), relations)});
        // The leading 1 is the project definition. Milestones are read but not counted.
        objects = 1 + elements->RowCount() + hierarchy->RowCount() + activities->RowCount() + networks->RowCount() +
                  relations->RowCount();
    });
    // A lower bound of 25,000, which the activities and relations reach by themselves; the other
    // objects come on top.
    if (objects < kActivities + kRelations)
        state.SkipWithError("project incomplete");
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
    // Beside it, in the same run, best of as many rounds: the goal is 150,000 objects/s.
    const bench::Span floor = ReadTablesSeconds(s, state.iterations());
    // Taken from the best round, unlike the library's own items rate, which averages over all of
    // them. For example, 30,000 objects in a best round of 0.2 s give 150,000 per second.
    state.counters["objects_per_s"] = objects / best.wall;
    state.counters["floor_ms"] = floor.wall * 1e3;
    // How many times longer the best Getinfo round takes than the best plain read: 0.2 s over 0.05
    // s gives 4.
    state.counters["ratio"] = best.wall / floor.wall;
    state.counters["objects_per_cpu_s"] = objects / best.processor;
    state.counters["floor_cpu_ms"] = floor.processor * 1e3;
    state.counters["cpu_ratio"] = best.processor / floor.processor;
}
BENCHMARK(BM_GetinfoProject)->Unit(benchmark::kMillisecond);

} // namespace
