// SPDX-License-Identifier: MIT
#pragma once
// A generated project of 2,000 WBS elements, 10,000 activities and 15,000 relations in the demo system,
// an App logged on to it with the settings of an import of WBS and networks, and the Getinfo calls of the
// import made directly: the unavoidable part of reading the project.

#include "bench/peak_memory.h"
#include "bench/timing.h"
#include "bench/tables/bench_app.h"
#include "core/app.h"
#include "platform/sapsim/ps_generator.h"

#include <QApplication>
#include <cstdio>

namespace bench
{

constexpr int kWbsElements = 2000;
constexpr int kActivities = 10000;
constexpr int kRelations = 15000;

struct ImportBench {
    BenchApp b;
    App& app = b.app;
    ProjectTables direct;

    // False (after saying why) when the project cannot be generated or the logon fails.
    bool SetUp()
    {
        const QString error = sapsim::GenerateProject(*b.sap.system, b.sap.demo.client, QStringLiteral("GEN-3"),
                                                      kActivities, kRelations, kWbsElements);
        if (!error.isEmpty() || !b.LogOn(b.sap.demo.description, b.sap.demo.client)) {
            std::printf("cannot set up: %s\n", qPrintable(error));
            return false;
        }
        Settings& s = app.settings;
        s.Project = QStringLiteral("GEN-3");
        s.ChWbs = s.ChNet = true;
        s.ChOpt = false;
        s.pstipoFS = QStringLiteral("FS");
        s.pstipoSS = QStringLiteral("SS");
        s.pstipoFF = QStringLiteral("FF");
        s.pstipoSF = QStringLiteral("SF");
        return true;
    }

    // The import's Getinfo calls made straight on the business objects, into tables of their own kept
    // from call to call as the readers keep theirs; the time of the calls alone. The network list is the
    // one the readers made; before any reading one is made their way from the activities read, outside
    // the time.
    Times DirectGetinfo()
    {
        using sapgui::Arg;
        auto wbs = app.sap.gBapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
        auto network = app.sap.gBapi->GetSAPObject(QStringLiteral("Network"));
        const QString project = app.settings.Project;
        ProjectTables& t = direct;
        Times spent;
        const auto timed = [&spent](auto calls) {
            const double processor = ThreadSeconds();
            spent.wall += Seconds(calls);
            spent.processor += ThreadSeconds() - processor;
        };
        timed([&] {
            wbs->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("ProjectDefinition"), project),
                                                  Arg(QStringLiteral("EProjectDefinition"), t.gEProjectDefinition)});
            wbs->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("ProjectDefinition"), project),
                                                  Arg(QStringLiteral("EWbsElementTable"), t.gEWbsElementTable),
                                                  Arg(QStringLiteral("EWbsHierarchieTable"), t.gEWbsHierarchieTable),
                                                  Arg(QStringLiteral("EWbsMilestoneTable"), t.gEWbsMilestoneTable),
                                                  Arg(QStringLiteral("WithMilestones"), "x")});
            wbs->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("ProjectDefinition"), project),
                                                  Arg(QStringLiteral("EActivityTable"), t.gEActivityTable),
                                                  Arg(QStringLiteral("WithActivities"), "x")});
        });
        sapgui::TablePtr networks = app.maintain.gINetworkList;
        if (!networks || networks->RowCount() == 0)
            networks = NetworksOf(network, t.gEActivityTable);
        timed([&] {
            network->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("INetworklist"), networks),
                                                      Arg(QStringLiteral("ERelation"), t.gERelation),
                                                      Arg(QStringLiteral("EActivityMilestone"), t.gEActivityMilestone),
                                                      Arg(QStringLiteral("EActivityElement"), t.gEActivityElement),
                                                      Arg(QStringLiteral("ENetwork"), t.gENetwork)});
        });
        return spent;
    }

    // The network list the readers make of an activity table: each network where it starts.
    sapgui::TablePtr NetworksOf(const sapgui::BusinessObjectPtr& network, const sapgui::TablePtr& activities)
    {
        auto list = app.sap.gBapi->DimAsTable(network, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
        const QString column = QStringLiteral("NETWORK");
        QString previous;
        for (int row = 1; row <= activities->RowCount(); ++row) {
            const QString current = activities->Value(row, column).toString();
            if (current != previous)
                list->SetValue(list->AppendRow(), column, current);
            previous = current;
        }
        return list;
    }

    void PrintSizes() const
    {
        const ProjectTables& t = app.tables;
        std::printf("project of %d WBS elements, %d WBS milestones, %d networks, %d activities, %d activity elements, "
                    "%d activity milestones, %d relations\n",
                    t.gEWbsElementTable->RowCount(), t.gEWbsMilestoneTable->RowCount(), t.gENetwork->RowCount(),
                    t.gEActivityTable->RowCount(), t.gEActivityElement->RowCount(), t.gEActivityMilestone->RowCount(),
                    t.gERelation->RowCount());
    }
};

// The body of a benchmark program: an offscreen Qt application and a set-up bench; 1 when the set-up fails.
template <typename F> int RunImportBench(int argc, char** argv, F body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    ImportBench x;
    if (!x.SetUp())
        return 1;
    body(x);
    return 0;
}

} // namespace bench
