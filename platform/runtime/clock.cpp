// SPDX-License-Identifier: MIT
#include "platform/runtime/clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace rt
{

float SystemClock::Timer() const
{
    // Single precision is coarse late in the day: from 65536 seconds on, neighbouring values lie
    // about 0.008 s apart.
    return float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

double SystemClock::Monotonic() const
{
    // Started by the first call and shared by every SystemClock, so their readings can be
    // compared.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed() / 1e9;
}

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::Sleep(int milliseconds)
{
    // msleep takes an unsigned number; a negative one would become a very long wait.
    QThread::msleep(std::max(0, milliseconds));
}

FakeClock::FakeClock(QDateTime start) : now_(std::move(start)) {}

float FakeClock::Timer() const
{
    return float(now_.time().msecsSinceStartOfDay() / 1000.0);
}

void FakeClock::Advance(double seconds)
{
    // The date moves by whole milliseconds, the fraction cut off, while mono_ takes the seconds as
    // given.
    now_ = now_.addMSecs(qint64(seconds * 1000.0));
    mono_ += seconds;
}

void FakeClock::Sleep(int milliseconds)
{
    slept_ += milliseconds;
    Advance(milliseconds / 1000.0);
}

void Stopwatch::Start()
{
    startTimer_ = clock_->Timer();
    startMono_ = clock_->Monotonic();
}

double Stopwatch::Elapsed() const
{
    return std::max(0.0, clock_->Monotonic() - startMono_);
}

} // namespace rt
