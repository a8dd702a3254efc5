// SPDX-License-Identifier: MIT
#pragma once
// Searching a folder tree for a file by name. Programs written for Windows search a drive root such as
// "c:\"; here a drive root stands for one configurable folder (the user's home folder unless told
// otherwise). The search never follows a link and skips a folder it may not read, so a link loop or a
// locked folder cannot stop it.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <vector>

namespace winsvc {

class FileSearch {
public:
    virtual ~FileSearch() = default;
    // The full path ("/" separated) of the first file named fileName in the tree below root, or the
    // empty text when there is none.
    virtual QString Find(const QString& root, const QString& fileName) = 0;
};

class TreeFileSearch final : public FileSearch {
public:
    // Decides whether the search may enter a folder; the default asks the system for read and search
    // access, and tests replace it where the system grants everything (the superuser).
    using FolderAccess = std::function<bool(const std::filesystem::path& folder)>;

    explicit TreeFileSearch(QString driveRoot = {}, FolderAccess mayEnter = {});

    QString Find(const QString& root, const QString& fileName) override;

    // The folder a root given by the program stands for: a drive root ("c:\", "C:/") and the folders
    // below it map into the drive root folder; other roots stay as they are, with "/" separators.
    QString MapRoot(const QString& root) const;

    const QString& driveRoot() const { return driveRoot_; }

private:
    QString driveRoot_;
    FolderAccess mayEnter_;
};

struct FileSearchQuery {
    QString root;
    QString fileName;
    bool operator==(const FileSearchQuery&) const = default;
};

// Answers from the paths a test places and records every search.
class FakeFileSearch final : public FileSearch {
public:
    QString Find(const QString& root, const QString& fileName) override;

    // From now on a search for the file's name (any root) answers path.
    void Place(const QString& fileName, const QString& path);

    std::vector<FileSearchQuery> queries;

private:
    std::vector<std::pair<QString, QString>> placed_;
};

} // namespace winsvc
