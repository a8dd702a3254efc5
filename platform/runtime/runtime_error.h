// SPDX-License-Identifier: MIT
#pragma once
// The one exception type for "a run-time error", and the pending error (Err) that code inspects after
// a step it ran with errors trapped.

#include <QString>
#include <exception>
#include <string>

namespace rt
{

// Error numbers the program relies on.
enum ErrorNumber : int {
    kInvalidCall = 5,
    kOverflow = 6,
    kSubscript = 9,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kBadFileName = 52,
    kFileNotFound = 53,
    kDeviceIO = 57,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kPermissionDenied = 70,
    kPathFileAccess = 75,
    kPathNotFound = 76,
    kObjectNotSet = 91,
    kCannotCreateObject = 429,
    kSapLoggedOff = 8793,
    kCancelSelected = 32755,
};

// The standard description of an error number ("Overflow", "File not found" ...).
QString ErrorText(int number);

class RuntimeError : public std::exception
{
  public:
    explicit RuntimeError(int number, QString description = {}, QString source = {});

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    int number_;
    QString description_;
    QString source_;
    std::string what_;
};

[[noreturn]] void Raise(int number, const QString& description = {}, const QString& source = {});

// The pending error of a context: set when a trapped step fails, read and cleared by the caller.
struct Err {
    int Number = 0;
    QString Description;
    QString Source;

    void Clear() { *this = Err{}; }
    void Set(const RuntimeError& e)
    {
        Number = e.number();
        Description = e.description();
        Source = e.source();
    }
    [[noreturn]] void Raise() const { rt::Raise(Number, Description, Source); }
    explicit operator bool() const { return Number != 0; }
};

// Runs f with errors trapped: a RuntimeError is stored in err instead of propagating.
template <typename F> bool Trap(Err& err, F&& f)
{
    try {
        f();
        return true;
    } catch (const RuntimeError& e) {
        err.Set(e);
        return false;
    }
}

} // namespace rt
