// SPDX-License-Identifier: MIT
#include "platform/runtime/runtime_error.h"

namespace rt
{

// Maps error numbers to their standard texts, and builds and throws the exception that carries
// them. Raise constructs a RuntimeError, whose constructor asks for the standard text only when
// the description is empty, so a caller's own wording wins. A number without a case of its own
// gets the general text at the end.
QString ErrorText(int number)
{
    switch (number) {
    case kInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case kOverflow:
        return QStringLiteral("Overflow");
    case kSubscript:
        return QStringLiteral("Subscript out of range");
    case kDivisionByZero:
        return QStringLiteral("Division by zero");
    case kTypeMismatch:
        return QStringLiteral("Type mismatch");
    case kBadFileName:
        return QStringLiteral("Bad file name or number");
    case kFileNotFound:
        return QStringLiteral("File not found");
    case kDeviceIO:
        return QStringLiteral("Device I/O error");
    case kDiskFull:
        return QStringLiteral("Disk full");
    case kInputPastEnd:
        return QStringLiteral("Input past end of file");
    case kPermissionDenied:
        return QStringLiteral("Permission denied");
    case kPathFileAccess:
        return QStringLiteral("Path/File access error");
    case kPathNotFound:
        return QStringLiteral("Path not found");
    case kObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case kCannotCreateObject:
        return QStringLiteral("ActiveX component can't create object");
    case kSapLoggedOff:
        return QStringLiteral("The connection to the SAP system was closed");
    case kCancelSelected:
        return QStringLiteral("Cancel was selected.");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

// Members are initialized in the order the class declares them, so what_ can read the finished
// description_; keep it last. Number 6 without a description gives "Error 6: Overflow". The
// description is inserted after the number, so a "%1" inside it stays as it is.
RuntimeError::RuntimeError(int number, QString description, QString source)
    : number_(number), description_(description.isEmpty() ? ErrorText(number) : std::move(description)),
      source_(std::move(source)), what_(QStringLiteral("Error %1: %2").arg(number).arg(description_).toStdString())
{
}

void Raise(int number, const QString& description, const QString& source)
{
    throw RuntimeError(number, description, source);
}

} // namespace rt
