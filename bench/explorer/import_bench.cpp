// SPDX-License-Identifier: MIT
// Import of My Table into a file: 100,000 rows (and the demo project's) of 10 fields of one table (AFVC), through the
// Import Table command, against the time of the RFC_READ_TABLE calls alone (the same chunks read the same way). Goals:
// the import under 1 s, and under 1.5 times the reads.

#include "bench/sapsim/bench_system.h"
#include "core/app.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "explorer/fqtable.h"
#include "platform/sapgui/logon_ui.h"
#include "platform/sapsim/storage.h"
#include "platform/ui/qt/qt_ports.h"
#include "shell/main_window_commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace
{

// Keep this a multiple of 100: FillActivities writes kRows / 100 networks of 100 activities, and a
// remainder would be lost, leaving the table short of the count main checks.
constexpr int kRows = 100000;

// The save dialog chooses the bench's file; every question is answered Yes.
class ChosenFile final : public ui::CommonDialogPort
{
  public:
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    // The request is ignored, so whichever dialog a command opens through this port gets the same
    // path at once and the run never waits for a user.
    ui::DialogAnswer Show(const ui::DialogRequest&) override
    {
        ui::DialogAnswer a;
        a.cancelled = false;
        a.fileName = path_;
        return a;
    }

  private:
    QString path_;
};

class AnswerYes final : public ui::MessageBoxPort
{
  protected:
    ui::MsgBoxResult Ask(const ui::MsgBoxPrompt&) override { return ui::vbYes; }
};

void FillActivities(BenchSystem& b)
{
    // Find's result is dereferenced unchecked, so the dictionary must hold AFVC.
    const sapsim::TableDef& afvc = *b.system->dictionary().Find(QStringLiteral("AFVC"));
    const auto& layout = *afvc.layout;
    sapsim::Transaction t(b.system->db());
    sapsim::RowWriter writer(b.system->db(), afvc);
    // One row buffer serves all writes. The same columns are set on each pass, so nothing carries
    // over from the row before, and the other columns stay empty.
    QVector<QString> row(layout.size());
    // Columns are found by name, so the order of the layout does not matter; a misspelt name would
    // index the row wrongly.
    auto at = [&](const char* name) { return layout.IndexOf(QString::fromLatin1(name)); };
    for (int n = 0; n < kRows / 100; ++n)
        for (int a = 1; a <= 100; ++a) {
            row[at("NETWORK")] = QString::number(4100000 + n);
            // Steps of ten padded to four digits: a = 1 gives "0010" and a = 100 gives "1000", so
            // numbers are unique within a network.
            row[at("ACTIVITY")] = QStringLiteral("%1").arg(a * 10, 4, 10, QLatin1Char('0'));
            row[at("CONTROL_KEY")] = QStringLiteral("PS01");
            row[at("WORK_CNTR")] = a % 2 ? QStringLiteral("ENG-MEC") : QStringLiteral("MONTAGEM");
            row[at("PLANT")] = QStringLiteral("2100");
            row[at("DESCRIPTION")] = QStringLiteral("Activity %1 of network %2").arg(a).arg(n);
            // Runs from 0.5 (a = 9) to 8.5 (a = 8), so no duration is zero.
            row[at("DURATION_NORMAL")] = QString::number(a % 9 + 0.5, 'f', 1);
            row[at("EARLY_START_DATE")] = QStringLiteral("20260105");
            row[at("WBS_ELEMENT")] = QStringLiteral("VK-1000.%1").arg(n % 50);
            writer.Write(b.demo.client, row);
        }
    // All rows are written inside the one transaction opened above and committed together here.
    t.Commit();
}

// My Table as it comes back from the settings: ten AFVC fields.
void StoreMyTable(Settings& s)
{
    const char* fields[] = {"C012 AFVC-NETWORK Network",
                            "C004 AFVC-ACTIVITY Activity",
                            "C004 AFVC-ELEMENT Element",
                            "C004 AFVC-CONTROL_KEY Control Key",
                            "C008 AFVC-WORK_CNTR Work Cntr",
                            "C004 AFVC-PLANT Plant",
                            "C040 AFVC-DESCRIPTION Description",
                            "P005 AFVC-DURATION_NORMAL Duration Normal",
                            "D008 AFVC-EARLY_START_DATE Early Start Date",
                            "C024 AFVC-WBS_ELEMENT Wbs Element"};
    // The count must match the entries of fields; the settings' slots are filled from 1, so
    // fields[0] lands in ssField[1].
    s.SFI = 10;
    for (int i = 0; i < 10; ++i)
        s.ssField[i + 1] = QString::fromLatin1(fields[i]);
    s.SOP = 0;
}

// Elapsed time, not processor time, so whatever else the machine does counts too.
double Seconds(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, as that is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    BenchSystem bench;
    FillActivities(bench);

    sapgui::ScriptedLogonUi logon;
    ui::QtPorts qt;
    ChosenFile dialogs(bench.dir.filePath(QStringLiteral("activities.csv")));
    AnswerYes msgbox;
    // A copy of the Qt ports with two of them replaced. The ports hold plain pointers to dialogs
    // and msgbox, which are declared before app and so outlive it.
    ui::Ports ports = qt.ports();
    ports.dialogs = &dialogs;
    ports.msgbox = &msgbox;
    winsvc::RecordingWinServices services;
    AppParts parts;
    parts.folder = rt::ProgramFolder(bench.dir.filePath(QStringLiteral("program")));
    parts.ports = ports;
    parts.services = services.Services();
    parts.sapFrontEnd = std::make_shared<sapgui::FrontEnd>(bench.host.FrontEndConfig(&logon, nullptr));
    App app(std::move(parts));
    BuildMainWindow(app);
    // The direct reads below pass this same separator to ReadChunk, so both sides are measured
    // with the same one.
    app.startup.gListSep = QStringLiteral(";");
    StoreMyTable(app.settings);
    app.settings.sRows = 0;

    const sapsim::SeedSettings& d = bench.demo;
    // The logon is queued before the connect command runs, because the scripted logon has no user
    // to ask.
    logon.QueueLogon(sapgui::LogonData{d.description, d.systemId, {}, {}, d.client, d.user, d.password, d.language});
    mconectar_Click(app);
    if (!app.sap.gConnected) {
        std::fprintf(stderr, "logon failed\n");
        return 1;
    }
    fvek& main = app.fvek();
    // The field list is stored and the logon done by now; raising the click takes the menu's own
    // way to the My Table window.
    main.mqtable.Click.Raise();
    fqtable& w = app.fqtable();
    w.Text2.SetText(QStringLiteral("0"));

    // Import and reads alternate, so a busy machine weighs on both alike; the best of each counts.
    int32_t rows = 0;
    // Starts far above any real time, so the first pass always replaces both values.
    double import = 1e9, reads = 1e9;
    for (int i = 0; i < 5; ++i) {
        import = std::min(import, Seconds([&] {
                              main.mimportmytable.Click.Raise();
        rows = w.gMyTableRows;
    }));
    // The same window's reads without the import command around them. ReadLIMytable runs first,
    // and gChunkCount is looked at only afterwards; chunks count from 1.
    reads = std::min(reads, Seconds([&] {
                         w.ReadLIMytable();
                         for (int16_t k = 1; k <= w.gChunkCount; ++k)
                             w.ReadChunk(k, 0, app.startup.gListSep);
                     }));
}
// Each pass chooses the same path, so this is the size after the last import, not a sum of five.
const qint64 bytes = QFile(app.settings.MyTableF).size();
std::printf("Tables Explorer import: %d rows x 10 fields, %d chunk(s), %lld bytes written\n", rows, w.gChunkCount,
            static_cast<long long>(bytes));
std::printf("  import into a file          %8.3f s   (goal < 1 s)\n", import);
std::printf("  RFC_READ_TABLE calls alone  %8.3f s\n", reads);
std::printf("  ratio                       %8.2f     (goal < 1.5)\n", import / reads);
// The demo project's activities are read as well.
return rows >= kRows ? 0 : 1;
}
