// SPDX-License-Identifier: MIT
#include "fuzz/entry_points.h"
#include "fuzz/fuzz_support.h"
#include "platform/msproject/application.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime_error.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace vekfuzz
{

// Feeds fuzz bytes to the plan reader and to the link and duration parsers, and holds the abort
// that the entry points share. Mspdi opens the bytes as a plan, reads it, saves it and opens the
// result; LinkText and DurationText try the parser alone and then set the text on a small plan. A
// run-time error counts as a proper refusal of the input, except once a plan or a link has been
// accepted, when it ends in Breach. The runs share one application, but each has its own plan.
void Breach(const char* property, const QString& detail)
{
    std::fprintf(stderr, "fuzz property broken: %s: %s\n", property, detail.toUtf8().constData());
    std::abort();
}

namespace
{

// One planning application for all runs, as the program has one.
msp::Application& Planner()
{
    // Statics are destroyed in reverse order, so the application and the server go before the
    // clock and the folder they were set up with. Keep this order of declaration.
    static QTemporaryDir folder;
    static rt::FakeClock clock;
    static msp::Server server = [] {
        msp::ApplicationSettings s;
        s.programFolder = folder.path();
        s.locale = rt::LocaleProfile::EnglishUS();
        s.clock = &clock;
        return msp::Server(s);
    }();
    static std::shared_ptr<msp::Application> app = server.CreateObject();
    return *app;
}

// Reads what a user would see of every task: the reads schedule the plan.
void ReadTasks(msp::Project& p)
{
    // Items count from 1, and an empty line of the plan can answer null.
    for (int i = 1; i <= p.Tasks().Count(); ++i) {
        msp::Task* t = p.Tasks().Item(i);
        if (!t)
            continue;
        // The texts are dropped; what matters is that producing them raises no error.
        for (const char* field : {"Start", "Finish", "Duration", "Successors", "Predecessors", "Name"})
            t->GetField(QLatin1String(field));
    }
}

std::unique_ptr<msp::Project> SmallPlan()
{
    auto p = std::make_unique<msp::Project>(Planner(), QStringLiteral("Fuzz"));
    // A fixed start keeps the schedule independent of the day a reproducer is replayed.
    p->SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    // Four tasks give a link text the IDs 1 to 4 to refer to.
    for (const char* name : {"A", "B", "C", "D"})
        p->Tasks().Add(QLatin1String(name));
    return p;
}

} // namespace

void Mspdi(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    std::unique_ptr<msp::Project> plan;
    // The only place where an error is a normal outcome; after this the plan counts as accepted
    // and each error is a breach.
    try {
        plan = msp::ReadMspdi(Planner(), device, QStringLiteral("fuzz.xml"));
    } catch (const rt::RuntimeError&) {
        return;
    }
    try {
        ReadTasks(*plan);
    } catch (const rt::RuntimeError& e) {
        Breach("a plan that opened could not be read", e.description());
    }
    // A plan that opened must save, and what it saved must open again.
    QByteArray saved;
    try {
        saved = msp::MspdiBytes(*plan);
    } catch (const rt::RuntimeError& e) {
        Breach("a plan that opened could not be saved", e.description());
    }
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    try {
        // Checks only that the saved bytes open; the two plans are not compared.
        msp::ReadMspdi(Planner(), again, QStringLiteral("saved.xml"));
    } catch (const rt::RuntimeError& e) {
        Breach("a saved plan could not be opened", e.description());
    }
}

void LinkText(const uint8_t* data, size_t size)
{
    const QString text = Utf8(data, size);
    auto plan = SmallPlan();
    const msp::LinkTextRules rules = plan->LinkRules();
    try {
        for (const msp::LinkItem& item : msp::ParseLinkText(text, rules)) {
            const QString formatted = msp::FormatLinkItem(item, rules);
            // The inner try is needed because the outer one treats errors as refusals and would
            // swallow a failure to parse our own formatted text.
            try {
                msp::ParseLinkText(formatted, rules);
            } catch (const rt::RuntimeError& e) {
                Breach("a formatted link did not parse", formatted + QStringLiteral(": ") + e.description());
            }
        }
    } catch (const rt::RuntimeError&) {
    }
    // Runs even when the parser refused the text, so the setter meets bad input too.
    try {
        plan->Tasks().Item(2)->SetSuccessors(text);
        ReadTasks(*plan);
    } catch (const rt::RuntimeError&) {
    }
}

void DurationText(const uint8_t* data, size_t size)
{
    const QString text = Utf8(data, size);
    auto plan = SmallPlan();
    try {
        const int64_t minutes = msp::ParseDurationMinutes(text, plan->Units(), msp::TimeUnit::Days, QLatin1Char('.'));
        // Formatting has to cope with whatever number the parser let through, however large.
        msp::FormatDuration(minutes, plan->Units(), QLatin1Char('.'));
    } catch (const rt::RuntimeError&) {
    }
    try {
        plan->Tasks().Item(1)->SetDuration(text);
        // Task 2 follows task 1, so the fuzzed duration also moves the dates of a successor.
        plan->Tasks().Item(2)->SetPredecessors(QStringLiteral("1"));
        ReadTasks(*plan);
    } catch (const rt::RuntimeError&) {
    }
}

} // namespace vekfuzz
