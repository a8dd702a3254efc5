// SPDX-License-Identifier: MIT
#pragma once

#include "platform/msproject/application.h"

namespace bench
{

// A plan of `tasks` tasks under summary tasks of 50, with 1.5 links per task (finish-to-start chains
// and start-to-start cross links with lags), custom fields and resources. Built with calculation off,
// as the program's import builds plans, and scheduled once at the end.
inline msp::Project& BuildPlan(msp::Application& app, int tasks)
{
    app.SetCalculation(false);
    msp::Project& p = app.FileNew();
    p.SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    for (int r = 0; r < 20; ++r)
        p.Resources().Add(QStringLiteral("WC%1").arg(r));
    auto& list = p.Tasks();
    for (int i = 1; i <= tasks; ++i) {
        msp::Task& t = list.Add(QStringLiteral("Task %1").arg(i));
        if (i % 50 == 1) {
            t.SetWBS(QStringLiteral("P-100.%1").arg(i / 50));
            continue;
        }
        t.SetOutlineLevel(2);
        t.SetWBS(QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        t.SetDuration(double(1 + i % 5));
        t.SetText(30, QStringLiteral("N%1").arg(i / 500));
        t.SetNumber(1, i % 100);
        t.Assign(*p.Resources().Item(1 + i % 20), 1.0);
    }
    int links = 0;
    for (int i = 2; i < tasks && links < tasks * 3 / 2; ++i) {
        msp::Task* a = list.Item(i);
        if (a->Summary())
            continue;
        if (msp::Task* b = list.Item(i + 1); !b->Summary()) {
            a->LinkSuccessor(*b);
            ++links;
        }
        if (i + 7 <= tasks && !list.Item(i + 7)->Summary()) {
            a->LinkSuccessor(*list.Item(i + 7), msp::LinkType::SS, 480, msp::TimeUnit::Days);
            ++links;
        }
    }
    app.CalculateProject();
    app.SetCalculation(true);
    return p;
}

} // namespace bench
