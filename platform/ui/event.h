// SPDX-License-Identifier: MIT
#pragma once
// One event of a control or form: at most one handler, as a form wires it ("cok.Click = [this] {
// cok_Click(); };"). Raising an event without a handler does nothing. Arguments passed by reference let a
// handler answer (Cancel, KeyAscii, NewString).

#include <functional>
#include <utility>

namespace ui
{

template <typename... Args> class Event
{
  public:
    Event() = default;
    template <typename F> Event& operator=(F&& handler)
    {
        handler_ = std::forward<F>(handler);
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    explicit operator bool() const { return bool(handler_); }
    void Clear() { handler_ = nullptr; }

    // A copy is called, so a handler may rewire its own event while it runs.
    void Raise(Args... args) const
    {
        if (handler_) {
            auto handler = handler_;
            handler(std::forward<Args>(args)...);
        }
    }

  private:
    std::function<void(Args...)> handler_;
};

} // namespace ui
