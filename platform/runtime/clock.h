// SPDX-License-Identifier: MIT
#pragma once
// Time sources. Timer() is seconds since midnight (what status texts and logs print); elapsed times come
// from the monotonic reading, so a run across midnight never goes negative. Tests use FakeClock.

#include <QDateTime>

namespace rt
{

class Clock
{
  public:
    virtual ~Clock() = default;
    virtual float Timer() const = 0;      // seconds since midnight, single precision
    virtual double Monotonic() const = 0; // seconds from an arbitrary start, never going back
    virtual QDateTime Now() const = 0;
    virtual void Sleep(int milliseconds) = 0;
};

class SystemClock final : public Clock
{
  public:
    float Timer() const override;
    double Monotonic() const override;
    QDateTime Now() const override;
    void Sleep(int milliseconds) override;
};

// A clock that moves only when told; Sleep advances it instead of waiting.
class FakeClock final : public Clock
{
  public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    float Timer() const override;
    double Monotonic() const override { return mono_; }
    QDateTime Now() const override { return now_; }
    void Sleep(int milliseconds) override;

    void Advance(double seconds);
    int sleptMilliseconds() const { return slept_; }

  private:
    QDateTime now_;
    double mono_ = 1000.0;
    int slept_ = 0;
};

// The start of a timed operation: what it prints (Timer) and what it measures from (Monotonic).
class Stopwatch
{
  public:
    explicit Stopwatch(const Clock& clock) : clock_(&clock) { Start(); }
    void Start();
    float startTimer() const { return startTimer_; }
    double Elapsed() const; // seconds, never negative

  private:
    const Clock* clock_;
    float startTimer_ = 0;
    double startMono_ = 0;
};

} // namespace rt
