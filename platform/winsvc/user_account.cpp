// SPDX-License-Identifier: MIT
#include "platform/winsvc/user_account.h"

#include <QByteArray>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace winsvc {

// Asks the account database for the effective user first; without an entry there, LOGNAME and then
// USER are tried, and blank values are skipped.
QString ProcessOwnerAccount::Name() const
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name).trimmed();
    for (const char* variable : {"LOGNAME", "USER"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace winsvc
