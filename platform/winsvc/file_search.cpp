// SPDX-License-Identifier: MIT
#include "platform/winsvc/file_search.h"

#include "platform/winsvc/windows_path.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace winsvc {

namespace {

// Asked with the rights the search itself runs with (effective IDs and capabilities).
bool SystemGrantsEntry(const fs::path& folder)
{
    // Both rights are needed: reading lists the names in the folder, and searching reaches the
    // entries behind them.
    return ::faccessat(AT_FDCWD, folder.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
}

// Depth first, names in order, so the answer does not depend on the order the system lists a folder in.
// Windows file names ignore case, and so does the match.
QString SearchFolder(const fs::path& folder, const QString& fileName, const TreeFileSearch::FolderAccess& mayEnter)
{
    if (!mayEnter(folder))
        return {};
    std::error_code ec;
    // With an error code, a folder that cannot be opened counts as one without a match instead of
    // throwing and ending the whole search.
    fs::directory_iterator it(folder, ec);
    if (ec)
        return {};
    std::vector<fs::directory_entry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error part way ends the listing, but the entries read so far are still searched.
        if (ec)
            break;
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

    std::vector<fs::path> subfolders;
    for (const auto& entry : entries) {
        // The link test comes first because is_directory follows links; a linked folder is
        // therefore not entered. A link to a regular file can still match by name.
        const bool link = entry.is_symlink(ec);
        const bool directory = !link && entry.is_directory(ec);
        if (directory) {
            subfolders.push_back(entry.path());
            continue;
        }
        if (QFile::decodeName(entry.path().filename().c_str()).compare(fileName, Qt::CaseInsensitive) == 0 &&
            entry.is_regular_file(ec))
            return QFile::decodeName(entry.path().c_str());
    }
    // Subfolders wait until this folder's files are checked, so "x.txt" here is found before
    // "a/x.txt".
    for (const auto& subfolder : subfolders) {
        const QString found = SearchFolder(subfolder, fileName, mayEnter);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

TreeFileSearch::TreeFileSearch(QString driveRoot, FolderAccess mayEnter)
    : driveRoot_(driveRoot.isEmpty() ? QDir::homePath() : QDir::cleanPath(driveRoot)),
      mayEnter_(mayEnter ? std::move(mayEnter) : FolderAccess(SystemGrantsEntry))
{
}

QString TreeFileSearch::MapRoot(const QString& root) const
{
    QString path = ToSlashes(root);
    // "c:" and "c:/data" count as drive paths, "c:data" does not. The letter is dropped, so all
    // drives share one folder: with "/home/u", "c:/data" becomes "/home/u//data", and cleanPath
    // removes the doubled slash.
    const bool drive = path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':') &&
                       (path.size() == 2 || path[2] == QLatin1Char('/'));
    if (drive)
        path = driveRoot_ + QLatin1Char('/') + path.mid(2);
    return QDir::cleanPath(path);
}

QString TreeFileSearch::Find(const QString& root, const QString& fileName)
{
    if (root.isEmpty() || fileName.isEmpty())
        return {};
    return SearchFolder(fs::path(QFile::encodeName(MapRoot(root)).toStdString()), fileName, mayEnter_);
}

QString FakeFileSearch::Find(const QString& root, const QString& fileName)
{
    queries.push_back({root, fileName});
    // Scans in the order of placing, so for names equal but for case the first one placed answers.
    for (const auto& [name, path] : placed_) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return path;
    }
    return {};
}

void FakeFileSearch::Place(const QString& fileName, const QString& path)
{
    placed_.emplace_back(fileName, path);
}

} // namespace winsvc
