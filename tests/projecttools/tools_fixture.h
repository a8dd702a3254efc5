// SPDX-License-Identifier: MIT
#pragma once
// A Vek run for the WBS tools: logged on to a fresh simulated SAP system (which holds the demo project
// VK-1000), the program's items installed in the planning application, and plan
// files made from "level:WBS" rows (a trailing "*" marks a milestone).

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "platform/msproject/tasks.h"
#include "projecttools/tool_commands.h"

#include <gtest/gtest.h>

namespace toolstest
{

struct ToolsRun {
    coretest::TestApp t{coretest::WithSapSystem()};

    explicit ToolsRun(bool logOn = true)
    {
        t->settings.OptEN = true;
        InstallGlobal(t.app);
        if (logOn) {
            EXPECT_TRUE(t.LogOn());
        }
    }

    App& app() { return t.app; }
    App* operator->() { return &t.app; }
    QString Status() { return t->fvek().StatusBar1.Panels(1).Text(); }

    // A plan file whose first task is the project definition ("Ponte do Rio Azul").
    QString SavePlan(std::initializer_list<const char*> rows, const QString& name = QStringLiteral("Ponte.mpp"))
    {
        msp::Application& state = t->msproject.State();
        msp::Project& plan = state.FileNew(false);
        bool first = true;
        for (const char* row : rows) {
            const QString r = QString::fromUtf8(row);
            msp::Task& task = plan.Tasks().Add(first ? QStringLiteral("Ponte do Rio Azul") : QStringLiteral("T"));
            first = false;
            task.SetOutlineLevel(r.section(QLatin1Char(':'), 0, 0).toInt());
            QString wbs = r.section(QLatin1Char(':'), 1);
            if (wbs.endsWith(QLatin1Char('*'))) {
                wbs.chop(1);
                task.SetDuration(0.0);
            }
            task.SetWBS(wbs);
        }
        const QString path = t.folder.File(name);
        state.FileSaveAs(path);
        state.FileClose();
        return path;
    }

    msp::Project& ActivePlan() { return t->startup.gMSProject->ActiveProject(); }

    QStringList Codes()
    {
        QStringList codes;
        for (const auto& task : ActivePlan().Tasks())
            codes << (task ? task->WBS() : QStringLiteral("-"));
        return codes;
    }

    // Takes the program's macros out of the global template, as a damaged template would be.
    void DropMacros()
    {
        t->msproject.State().GlobalTemplate().Remove(msp::kItemModule, QStringLiteral("MSProjectmVek"));
    }
};

} // namespace toolstest
