// SPDX-License-Identifier: MIT
#pragma once
// A project folder written as a set: every file goes into a staging folder beside it first, the files the
// writing leaves alone are linked in beside them, and at the end the staging folder takes the folder's
// place in one step (the folders are exchanged). A failure or a kill before that step leaves the old folder
// whole; a link planted in a file's place is replaced, never written through. A staging folder that a
// killed run left behind is cleared at the next writing (a subfolder it holds goes back into the folder).

#include <QString>

namespace tables
{

class FolderSet
{
  public:
    // folder may not exist yet; its parent must.
    explicit FolderSet(const QString& folder);
    ~FolderSet();
    FolderSet(const FolderSet&) = delete;
    FolderSet& operator=(const FolderSet&) = delete;

    // Where the new content of the file named name is written.
    QString Path(const QString& name) const;
    // Puts the staged files in the folder's place, keeping its other entries. Raises the run-time error
    // of the failing step, the old folder then unchanged.
    void Commit();

  private:
    QString folder_;
    QString staging_;
    bool committed_ = false;
};

} // namespace tables
