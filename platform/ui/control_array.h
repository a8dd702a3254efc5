// SPDX-License-Identifier: MIT
#pragma once
// A control array: controls of one kind sharing a name, reached by index ("TextUf(3)"). Handlers are
// wired once for all elements with Wire, which also wires elements loaded later with LoadElement.
// Elements loaded at run time go again when the form unloads.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/form.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui
{

template <typename T> class ControlArray
{
  public:
    // Elements first to last, made at declaration.
    ControlArray(Form& owner, const QString& name, int first, int last) : form_(owner), name_(name)
    {
        for (int i = first; i <= last; ++i)
            elements_[i] = std::make_unique<T>(owner, name, i);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& Name() const { return name_; }

    // Run-time error 340 for an index without element.
    T& operator()(int index) const
    {
        auto it = elements_.find(index);
        if (it == elements_.end())
            rt::Raise(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return *it->second;
    }
    bool Exists(int index) const { return elements_.count(index) > 0; }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    int Count() const { return int(elements_.size()); }

    // Calls wire for every element now and for each element loaded later.
    void Wire(std::function<void(T&, int)> wire)
    {
        wire_ = std::move(wire);
        for (auto& [index, element] : elements_)
            wire_(*element, index);
    }

    // Load Name(index): a new element, hidden, at the place of the lowest element. Error 360 when it exists.
    T& LoadElement(int index)
    {
        form_.Touch();
        if (Exists(index))
            rt::Raise(360, QStringLiteral("Object already loaded"));
        if (!hooked_) {
            hooked_ = true;
            form_.AtUnload([this] { DropLoaded(); });
        }
        auto element = std::make_unique<T>(form_, name_, index);
        T& ref = *element;
        if (!elements_.empty()) {
            T& first = *elements_.begin()->second;
            if (first.Container())
                ref.SetContainer(*first.Container(), first.ContainerTab());
            ref.Move(first.Left(), first.Top(), first.Width(), first.Height());
        }
        ref.SetVisible(false);
        elements_[index] = std::move(element);
        loaded_.push_back(index);
        if (wire_)
            wire_(ref, index);
        return ref;
    }
    void UnloadElement(int index)
    {
        if (std::find(loaded_.begin(), loaded_.end(), index) == loaded_.end())
            rt::Raise(362, QStringLiteral("Can't unload controls created at design time"));
        elements_.erase(index);
        std::erase(loaded_, index);
    }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

  private:
    void DropLoaded()
    {
        for (int index : loaded_)
            elements_.erase(index);
        loaded_.clear();
    }

    Form& form_;
    QString name_;
    std::map<int, std::unique_ptr<T>> elements_;
    std::vector<int> loaded_;
    std::function<void(T&, int)> wire_;
    bool hooked_ = false;
};

} // namespace ui
