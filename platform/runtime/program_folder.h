// SPDX-License-Identifier: MIT
#pragma once
// The program folder, where Vek.ini, ErroMsgTable.txt, Project.csv and Vek.mpp live: the executable's
// folder when it is writable, otherwise the per-user application data folder, seeded on first use with
// the data files shipped beside the executable. Paths use "/".

#include <QString>

namespace rt
{

class ProgramFolder
{
  public:
    explicit ProgramFolder(QString path) : path_(std::move(path)), installPath_(path_) {}

    // The folder for an executable living in exeDir (dataDir overrides the per-user data folder).
    static ProgramFolder Resolve(const QString& exeDir, const QString& dataDir = {});

    const QString& path() const { return path_; }
    QString File(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    // The folder of the executable and the programs installed beside it (the program folder itself
    // unless Resolve moved that to the user's data folder).
    const QString& installPath() const { return installPath_; }
    QString InstalledFile(const QString& name) const { return installPath_ + QLatin1Char('/') + name; }

  private:
    QString path_;
    QString installPath_;
};

} // namespace rt
