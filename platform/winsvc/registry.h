// SPDX-License-Identifier: MIT
#pragma once
// Reading a value of the Windows registry. This platform has no registry, so the real reader answers
// "absent" for every value; tests give the fake the values a machine would hold. A value comes back as
// the query stores it: its type and its characters, a terminating NUL included when the value was
// stored with one, so the caller decides how to cut the text.

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace winsvc {

// The predefined root keys, with their 32-bit handle values.
enum class RegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

// Value types as the registry numbers them.
enum RegistryType : int { kRegNone = 0, kRegString = 1, kRegExpandString = 2, kRegBinary = 3, kRegDword = 4 };

struct RegistryValue {
    int type = kRegString;
    QString data;
    bool operator==(const RegistryValue&) const = default;
};

class Registry {
public:
    virtual ~Registry() = default;
    // The value, or nothing when the key cannot be opened or holds no such value.
    virtual std::optional<RegistryValue> QueryValue(RegistryRoot root, const QString& key,
                                                    const QString& valueName) const = 0;
};

class AbsentRegistry final : public Registry {
public:
    std::optional<RegistryValue> QueryValue(RegistryRoot, const QString&, const QString&) const override
    {
        return std::nullopt;
    }
};

struct RegistryQuery {
    RegistryRoot root;
    QString key;
    QString valueName;
    bool operator==(const RegistryQuery&) const = default;
};

// Holds the values a test sets and records every query. Key and value names compare without regard to
// case, as the registry's do.
class FakeRegistry final : public Registry {
public:
    std::optional<RegistryValue> QueryValue(RegistryRoot root, const QString& key,
                                            const QString& valueName) const override;

    void SetValue(RegistryRoot root, const QString& key, const QString& valueName, RegistryValue value);
    void SetString(RegistryRoot root, const QString& key, const QString& valueName, const QString& text)
    {
        SetValue(root, key, valueName, {kRegString, text});
    }

    mutable std::vector<RegistryQuery> queries;

private:
    static QString Slot(RegistryRoot root, const QString& key, const QString& valueName);
    QHash<QString, RegistryValue> values_;
};

} // namespace winsvc
