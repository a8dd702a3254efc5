// SPDX-License-Identifier: MIT
#pragma once
// Finding the program associated with a document's type. Having none is a normal answer (the empty
// text), as is a document that does not exist: the type is that of an existing file.

#include <QHash>
#include <QString>
#include <QStringList>

namespace winsvc {

class FileAssociations {
public:
    virtual ~FileAssociations() = default;
    // The full path of the program that opens document, or the empty text.
    virtual QString ProgramFor(const QString& document) const = 0;
};

// The desktop's default application for the file's MIME type (and, failing that, for the types it
// derives from), as the freedesktop.org lists record it: mimeapps.list in the configuration folders,
// then in the data folders' "applications", then their mimeinfo.cache. The answer is the program that
// the application's desktop entry runs, resolved to a full path.
class MimeDefaultAssociations final : public FileAssociations {
public:
    // Folders most important first; empty lists stand for the desktop's standard folders.
    explicit MimeDefaultAssociations(QStringList configFolders = {}, QStringList dataFolders = {});

    QString ProgramFor(const QString& document) const override;

private:
    QString ProgramForType(const QString& mimeType) const;
    QString ProgramOfEntry(const QString& desktopId) const;

    QStringList configFolders_;
    QStringList dataFolders_;
};

// Answers from the associations a test sets, by file extension, and, like the desktop, only for
// documents that exist. Records every document asked about.
class FakeFileAssociations final : public FileAssociations {
public:
    QString ProgramFor(const QString& document) const override;

    // Documents ending in "." + extension (any case) open with program.
    void Associate(const QString& extension, const QString& program) { programs_.insert(extension.toLower(), program); }

    mutable QStringList asked;

private:
    QHash<QString, QString> programs_;
};

} // namespace winsvc
