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
    explicit ProgramFolder(QString path) : path_(std::move(path)) {}

    // The folder for an executable living in exeDir (dataDir overrides the per-user data folder).
    static ProgramFolder Resolve(const QString& exeDir, const QString& dataDir = {});

    const QString& path() const { return path_; }
    QString File(const QString& name) const { return path_ + QLatin1Char('/') + name; }

  private:
    QString path_;
};

} // namespace rt
