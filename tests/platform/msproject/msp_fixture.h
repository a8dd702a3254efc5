// SPDX-License-Identifier: MIT
#pragma once
// A fresh planning application per test, over temporary program and configuration folders.

#include "platform/msproject/application.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime_error.h"
#include "tests/fixtures/golden.h"

#include <gtest/gtest.h>

namespace msptest {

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
        return s;
    }
    msp::Project& NewPlan()
    {
        msp::Project& p = app->FileNew(false);
        p.SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
        return p;
    }
};

inline QDateTime At(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// Runs f and returns the number of the run-time error it raised (0 when none).
template <typename F>
int ErrorOf(F&& f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace msptest
