// SPDX-License-Identifier: MIT
#pragma once
// The name of the user the program runs for: the account name of the process owner.

#include <QString>

namespace winsvc {

class UserAccount {
public:
    virtual ~UserAccount() = default;
    // The account name, or the empty text when it cannot be read.
    virtual QString Name() const = 0;
};

// The effective user of this process, from the account database; the login name of the environment
// only when the account has no entry there (a container started with a bare numeric user).
class ProcessOwnerAccount final : public UserAccount {
public:
    QString Name() const override;
};

class FakeUserAccount final : public UserAccount {
public:
    explicit FakeUserAccount(QString name = QStringLiteral("tester")) : name(std::move(name)) {}
    QString Name() const override { return name; }

    QString name;
};

} // namespace winsvc
