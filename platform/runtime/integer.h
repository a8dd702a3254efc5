// SPDX-License-Identifier: MIT
#pragma once
// Checked 16-bit (Integer) and 32-bit (Long) counters: leaving the range raises error 6, as the
// counters of objects, rows and windows must. Conversions round half to even (CInt, CLng).

#include "platform/runtime/runtime_error.h"

#include <cstdint>
#include <limits>

namespace rt
{

template <typename T> class Checked
{
  public:
    using value_type = T;
    static constexpr int64_t kMin = std::numeric_limits<T>::min();
    static constexpr int64_t kMax = std::numeric_limits<T>::max();

    constexpr Checked() = default;
    Checked(int64_t v) : v_(check(v)) {} // NOLINT: implicit like the counters it replaces
    // A narrower counter always fits.
    template <typename U>
    requires(sizeof(U) < sizeof(T)) constexpr Checked(Checked<U> v) : v_(v.value()) // NOLINT: implicit widening
    {
    }

    static T check(int64_t v)
    {
        if (v < kMin || v > kMax)
            Raise(kOverflow);
        return static_cast<T>(v);
    }

    constexpr T value() const { return v_; }
    constexpr operator T() const { return v_; } // NOLINT

    Checked& operator+=(int64_t d)
    {
        v_ = check(int64_t(v_) + d);
        return *this;
    }
    Checked& operator-=(int64_t d)
    {
        v_ = check(int64_t(v_) - d);
        return *this;
    }
    Checked& operator*=(int64_t d)
    {
        v_ = check(int64_t(v_) * d);
        return *this;
    }
    Checked& operator++() { return *this += 1; }
    Checked& operator--() { return *this -= 1; }
    Checked operator++(int)
    {
        Checked old = *this;
        ++*this;
        return old;
    }
    Checked operator--(int)
    {
        Checked old = *this;
        --*this;
        return old;
    }

  private:
    T v_ = 0;
};

using Integer = Checked<int16_t>;
using Long = Checked<int32_t>;

// Rounds half to even; raises 6 outside the target range.
int16_t CInt(double v);
int32_t CLng(double v);
// Half-to-even rounding without a range check.
double RoundHalfEven(double v);

// Division that raises 11 on a zero divisor: "/" on numbers, "\" on integers, and Mod.
double Divide(double a, double b);
int64_t IntDivide(int64_t a, int64_t b);
int64_t Mod(int64_t a, int64_t b);

} // namespace rt
