// SPDX-License-Identifier: MIT
#pragma once
// Starting a program that runs on by itself: a program file and its arguments, passed as an argument
// vector with no shell in between. A program that cannot be started raises run-time error 53 ("File not
// found"), as callers that trap the failure and report its number and description expect.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace winsvc {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts program with arguments and returns at once; raises rt::RuntimeError 53 on failure.
    virtual void Start(const QString& program, const QStringList& arguments = {}) = 0;
};

// QProcess::startDetached; the program is a path or a name found on the search path.
class DetachedProgramStarter final : public ProgramStarter {
public:
    void Start(const QString& program, const QStringList& arguments = {}) override;
};

struct StartedProgram {
    QString program;
    QStringList arguments;
    bool operator==(const StartedProgram&) const = default;
};

// Records the starts. A program is startable when `startable` says so; by default every program with a
// non-empty name is, so a test that wants a start to fail names the failing programs.
class FakeProgramStarter final : public ProgramStarter {
public:
    void Start(const QString& program, const QStringList& arguments = {}) override;

    std::function<bool(const QString& program)> startable;
    // For `startable`: only programs that exist as files start, as on the desktop.
    static bool ExistingFile(const QString& program);
    std::vector<StartedProgram> started; // the starts that succeeded
    std::vector<StartedProgram> refused; // the starts that raised
};

} // namespace winsvc
