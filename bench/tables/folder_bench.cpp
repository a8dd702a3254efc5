// SPDX-License-Identifier: MIT
// Writing the project folder of a generated project (2,000 WBS elements, 10,000 activities, 15,000
// relations) and reading it back, beside the unavoidable work: the same bytes read and written as a set the
// way the writer replaces a folder (every file to a temporary synced to disk, the set put in place at the
// end). Goal: a ratio under 3. The plain buffered copy of the same bytes stays beside it for reference.

#include "bench/tables/bench_app.h"
#include "import/read_project.h"
#include "platform/sapsim/ps_generator.h"
#include "tables/folder_set.h"
#include "tables/project_folder.h"
#include "tables/read_tables.h"
#include "tables/write_tables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace
{

constexpr int kWbsElements = 2000;
constexpr int kActivities = 10000;
constexpr int kRelations = 15000;
constexpr int kRounds = 8;

qint64 FolderBytes(const QString& folder)
{
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        bytes += f.size();
    return bytes;
}

// The same files copied through plain buffered reads and writes.
void PlainCopy(const QString& from, const QString& to, QByteArray& sink)
{
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files)) {
        QFile in(f.filePath());
        in.open(QIODevice::ReadOnly);
        sink = in.readAll();
        QFile out(QDir(to).filePath(f.fileName()));
        out.open(QIODevice::WriteOnly);
        out.write(sink);
    }
}

// The same files read and written as the writer writes a folder: each to a temporary flushed to disk,
// the set replacing the folder at the end.
void SetCopy(const QString& from, const QString& to, QByteArray& sink)
{
    tables::FolderSet set(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files)) {
        QFile in(f.filePath());
        in.open(QIODevice::ReadOnly);
        sink = in.readAll();
        QSaveFile out(set.Path(f.fileName()));
        out.open(QIODevice::WriteOnly);
        out.write(sink);
        out.commit();
    }
    set.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    bench::BenchApp b;
    App& app = b.app;
    const QString error = sapsim::GenerateProject(*b.sap.system, b.sap.demo.client, QStringLiteral("GEN-1"),
                                                  kActivities, kRelations, kWbsElements);
    if (!error.isEmpty() || !b.LogOn(b.sap.demo.description, b.sap.demo.client)) {
        std::printf("cannot set up: %s\n", qPrintable(error));
        return 1;
    }
    app.settings.Project = QStringLiteral("GEN-1");
    ReadProjectDefinition(app);
    ReadWbs(app);
    ReadProjectNetworks(app);
    ReadComponents(app);
    const QString root = b.folder.filePath(QStringLiteral("Tables"));
    const QString folder = tables::ProjectFolderPath(root, app.settings.Project);
    const QString plain = b.folder.filePath(QStringLiteral("Plain"));
    QDir().mkpath(folder);
    QDir().mkpath(plain);
    Settings& s = app.settings;
    s.TWbsH = s.TWbs = s.TWbsM = s.TNet = s.TAct = s.TActE = s.TActM = s.TRel = true;

    const QString setFolder = b.folder.filePath(QStringLiteral("Set/GEN-1"));
    QDir().mkpath(setFolder);
    double write = 1e9, read = 1e9, copy = 1e9, synced = 1e9, writeCpu = 1e9, readCpu = 1e9;
    QByteArray sink;
    bool readBack = false;
    for (int round = 0; round < kRounds; ++round) {
        s.FolderTable = root;
        s.Project = QStringLiteral("GEN-1");
        const bench::Times writing =
            bench::WallAndProcessorSeconds([&] { tables::WriteTables(app, QStringLiteral("IT")); });
        write = std::min(write, writing.wall);
        writeCpu = std::min(writeCpu, writing.processor);
        s.FolderTable = folder;
        const bench::Times reading = bench::WallAndProcessorSeconds([&] { readBack = tables::ReadProjectTables(app); });
        read = std::min(read, reading.wall);
        readCpu = std::min(readCpu, reading.processor);
        // A failed reading stops early and would pass for a fast one.
        if (!readBack) {
            std::printf("the folder could not be read back: %s\n", qPrintable(b.quiet.msgbox.last));
            return 1;
        }
        copy = std::min(copy, bench::Seconds([&] { PlainCopy(folder, plain, sink); }));
        synced = std::min(synced, bench::Seconds([&] { SetCopy(folder, setFolder, sink); }));
    }
    const int wbs = app.tables.gEWbsElementTable->RowCount();
    const int activities = app.tables.gEActivityTable->RowCount();
    const int relations = app.tables.gERelation->RowCount();
    const double mb = double(FolderBytes(folder)) / 1e6;
    std::printf("project folder of %d WBS elements, %d activities, %d relations: %.1f MB\n", wbs, activities, relations,
                mb);
    if (wbs != kWbsElements || activities != kActivities || relations != kRelations)
        std::printf("the generated project is not of the sizes asked for\n");
    std::printf("write: %.3f s (processor %.3f s), %.1f MB/s\n", write, writeCpu, mb / write);
    std::printf("read:  %.3f s (processor %.3f s), %.1f MB/s\n", read, readCpu, mb / read);
    std::printf("the same bytes read and written as a set replaced and synced as the writer does: %.3f s\n", synced);
    std::printf("ratio (write + read) / that: %.2f (goal under 3)\n", (write + read) / synced);
    std::printf("for reference, plain buffered read and write of the same bytes: %.3f s; ratio %.2f\n", copy,
                (write + read) / copy);
    return 0;
}
