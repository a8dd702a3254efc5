// SPDX-License-Identifier: MIT
#include "platform/winsvc/registry.h"

namespace winsvc {

// Keeps values in a hash under one text built alike for setting and querying, with key and value
// name lower-cased, so "Software" and "SOFTWARE" share a slot.
QString FakeRegistry::Slot(RegistryRoot root, const QString& key, const QString& valueName)
{
    return QString::number(std::uint32_t(root)) + QLatin1Char('\n') + key.toLower() + QLatin1Char('\n') +
           valueName.toLower();
}

std::optional<RegistryValue> FakeRegistry::QueryValue(RegistryRoot root, const QString& key,
                                                      const QString& valueName) const
{
    // Recorded before the lookup, with the names as given, so queries that find nothing count too.
    queries.push_back({root, key, valueName});
    const auto it = values_.constFind(Slot(root, key, valueName));
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

void FakeRegistry::SetValue(RegistryRoot root, const QString& key, const QString& valueName, RegistryValue value)
{
    values_.insert(Slot(root, key, valueName), std::move(value));
}

} // namespace winsvc
