// SPDX-License-Identifier: MIT
#include "platform/winsvc/program_starter.h"

#include "platform/runtime/runtime_error.h"
#include "platform/winsvc/windows_path.h"

#include <QFileInfo>
#include <QProcess>

namespace winsvc {

namespace {

// Starts programs detached, or records the attempts in the fake, with both starters reporting
// failure through this one run-time error.
[[noreturn]] void RaiseNotFound()
{
    rt::Raise(rt::kFileNotFound, rt::ErrorText(rt::kFileNotFound));
}

} // namespace

void DetachedProgramStarter::Start(const QString& program, const QStringList& arguments)
{
    // A blank name fails before any process is attempted.
    if (program.trimmed().isEmpty() || !QProcess::startDetached(program, arguments))
        RaiseNotFound();
}

bool FakeProgramStarter::ExistingFile(const QString& program)
{
    return QFileInfo(ToSlashes(program)).isFile();
}

void FakeProgramStarter::Start(const QString& program, const QStringList& arguments)
{
    // An unset predicate accepts any name that is not blank. The attempt is recorded before
    // raising, so refused starts can be inspected.
    const bool ok = startable ? startable(program) : !program.trimmed().isEmpty();
    (ok ? started : refused).push_back({program, arguments});
    if (!ok)
        RaiseNotFound();
}

} // namespace winsvc
