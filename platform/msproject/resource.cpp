// SPDX-License-Identifier: MIT
#include "platform/msproject/resource.h"

#include "platform/msproject/errors.h"

namespace msp
{

// Checks resource and assignment values before storing them, and keeps a list where the ID is the
// position: entry i of the vector has ID i + 1, and blank rows take up IDs too. Insertions
// renumber what follows, while unique IDs come from a counter and do not depend on position. A
// refused value raises before the assignment, so the old one remains.
void Resource::SetName(const QString& name)
{
    if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        RaiseInvalid(QStringLiteral("The resource name \"%1\" is not valid.").arg(name));
    name_ = name;
}

void Resource::SetMaxUnits(double units)
{
    if (units < 0)
        RaiseInvalid(QStringLiteral("The units %1 are not valid.").arg(units));
    maxUnits_ = units;
}

Resource* Resources::Item(int index) const
{
    if (index < 1 || index > Count())
        rt::Raise(rt::kSubscript);
    return items_[size_t(index - 1)].get();
}

void Resources::Renumber(size_t from)
{
    for (size_t i = from; i < items_.size(); ++i) {
        if (items_[i])
            items_[i]->id_ = int(i + 1);
    }
}

Resource& Resources::Add(const QString& name, int before)
{
    auto res = std::make_unique<Resource>(nextUniqueId_, QString());
    // Checked before the counter and the list change, so a refused name uses up no unique ID and
    // leaves no row.
    res->SetName(name);
    ++nextUniqueId_;
    const size_t at = before >= 1 && before <= Count() ? size_t(before - 1) : items_.size();
    // The object lives on the heap, so this reference survives the move of its pointer into the
    // vector.
    Resource& r = *res;
    items_.insert(items_.begin() + std::ptrdiff_t(at), std::move(res));
    Renumber(at);
    return r;
}

Resource& Resources::Restore(int uniqueId, const QString& name)
{
    Resource& r = Add(name);
    r.uniqueId_ = uniqueId;
    // Add has already counted up. From a counter of 5, restoring 9 gives max(5, 9) + 1 = 10 and
    // restoring 3 gives max(5, 3) + 1 = 6.
    nextUniqueId_ = std::max(nextUniqueId_ - 1, uniqueId) + 1;
    return r;
}

void Resources::AddBlank(int before)
{
    const size_t at = before >= 1 && before <= Count() ? size_t(before - 1) : items_.size();
    items_.insert(items_.begin() + std::ptrdiff_t(at), nullptr);
    Renumber(at);
}

Resource* Resources::Find(QStringView name) const
{
    for (const auto& r : items_) {
        // Lengths first: names that match without regard to case have the same length; most that match
        // are written alike.
        if (r && r->Name().size() == name.size() &&
            (r->Name() == name || QStringView(r->Name()).compare(name, Qt::CaseInsensitive) == 0))
            return r.get();
    }
    return nullptr;
}

Resource* Resources::FindByUniqueID(int uniqueId) const
{
    for (const auto& r : items_) {
        if (r && r->UniqueID() == uniqueId)
            return r.get();
    }
    return nullptr;
}

void Assignment::SetUnits(double units)
{
    if (units < 0)
        RaiseInvalid(QStringLiteral("The units %1 are not valid.").arg(units));
    units_ = units;
}

} // namespace msp
