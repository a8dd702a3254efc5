// SPDX-License-Identifier: MIT
#pragma once
// A fresh planning application per test, over temporary program and configuration folders.

#include "platform/msproject/application.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime_error.h"
#include "tests/fixtures/golden.h"

#include <QFile>
#include <gtest/gtest.h>

namespace msptest
{

struct MspFixture {
    testsupport::TempFolder program;
    testsupport::TempFolder config;
    rt::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))}; // a Monday
    msp::Server server{Settings()};
    std::shared_ptr<msp::Application> app = server.CreateObject();

    msp::ApplicationSettings Settings()
    {
        msp::ApplicationSettings s;
        s.programFolder = program.path();
        s.configFolder = config.path();
        s.clock = &clock;
        s.locale = rt::LocaleProfile::EnglishUS();
        return s;
    }
    // What the program's template installation does: copy the items of Vek.mpp into GLOBAL.MPT.
    void InstallItems()
    {
        const QString mpp = program.File("Vek.mpp");
        QFile::remove(mpp);
        ASSERT_TRUE(QFile::copy(testsupport::SourcePath("../data/msproject/Vek.mpp"), mpp));
        app->FileNew(false);
        app->SetDisplayWizard(false);
        app->SetDisplayAlerts(false);
        app->FileClose(0);
        app->FileOpen(mpp);
        const std::pair<int, const char*> items[] = {
            {1, "VEK"}, {7, "ImportMap"}, {3, "MSProjectmVek"}, {0, "VEK"}, {0, "VEK_PT"}};
        for (const auto& [type, name] : items)
            app->OrganizerMoveItem(type, mpp, "GLOBAL.MPT", QString::fromLatin1(name));
        app->SetDisplayWizard(true);
        app->FileClose(0);
    }
    msp::Project& NewPlan()
    {
        msp::Project& p = app->FileNew(false);
        p.SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
        return p;
    }
};

inline QDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Runs f and returns the number of the run-time error it raised (0 when none).
template <typename F> int ErrorOf(F&& f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace msptest
