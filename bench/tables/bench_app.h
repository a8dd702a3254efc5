// SPDX-License-Identifier: MIT
#pragma once
// An App for the benchmarks of the tables road: quiet ports (every box takes its first button, nothing
// is drawn), a temporary program folder and the demo system, logged on; a clock that does not sleep, so
// that the export's two-second pauses do not count.

#include "bench/sapsim/bench_system.h"
#include "core/app.h"
#include "core/processing_log.h"
#include "core/sap_connection.h"
#include "platform/runtime/ansi_file.h"
#include "platform/sapgui/logon_ui.h"
#include "shell/main_window_commands.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace bench
{

class QuietMessageBox final : public ui::MessageBoxPort
{
  public:
    QString last; // the text of the last box, for a benchmark to tell why a step failed

  protected:
    ui::MsgBoxResult Ask(const ui::MsgBoxPrompt& box) override
    {
        last = box.prompt;
        if (box.Buttons() == ui::vbYesNo || box.Buttons() == ui::vbYesNoCancel)
            return ui::vbYes;
        return ui::vbOK;
    }
};

class QuietDialogs final : public ui::CommonDialogPort
{
  public:
    ui::DialogAnswer Show(const ui::DialogRequest&) override { return {}; }
};

class QuietCursor final : public ui::CursorPort
{
  public:
    void SetPointer(ui::MousePointer p) override { pointer_ = p; }
    ui::MousePointer Pointer() const override { return pointer_; }

  private:
    ui::MousePointer pointer_ = ui::vbDefault;
};

class QuietPump final : public ui::EventPump
{
  public:
    void DoEvents() override {}
};

class QuietTimers final : public ui::TimerPort
{
    class Driver final : public ui::TimerDriver
    {
      public:
        void Set(bool, int) override {}
    };

  public:
    std::unique_ptr<ui::TimerDriver> Create(std::function<void()>) override { return std::make_unique<Driver>(); }
};

struct QuietPorts {
    QuietMessageBox msgbox;
    QuietDialogs dialogs;
    QuietCursor cursor;
    QuietPump pump;
    QuietTimers timers;
    ui::Ports ports() { return {&msgbox, &dialogs, &cursor, &pump, &timers, nullptr}; }
};

struct BenchApp {
    BenchSystem sap;
    sapgui::ScriptedLogonUi logon;
    QTemporaryDir folder;
    QuietPorts quiet;
    winsvc::RecordingWinServices services; // nothing is opened or started
    App app{[this] {
        AppParts parts;
        parts.folder = rt::ProgramFolder(folder.path());
        parts.ports = quiet.ports();
        parts.services = services.Services();
        parts.clock = std::make_unique<rt::FakeClock>();
        parts.locale = rt::LocaleProfile::EnglishUS();
        parts.msproject.locale = parts.locale; // the plan reads the dates the program writes
        parts.sapFrontEnd = std::make_shared<sapgui::FrontEnd>(
            sap.host.FrontEndConfig(&logon, std::make_shared<rt::LocaleProfile>(rt::LocaleProfile::EnglishUS())));
        return parts;
    }()};

    BenchApp()
    {
        BuildMainWindow(app);
        app.startup.gListSep = QStringLiteral(";");
        app.startup.gListSepMark = QStringLiteral(";_");
        app.settings.OptEN = true;
        app.settings.OptELAdd = true;
        app.settings.OptELMed = true;
        rt::WriteAnsiLines(ErrorLogPath(app), {});
    }

    // The connect command with a logon to system (a description of the logon list) and client.
    bool LogOn(const QString& system, const QString& client)
    {
        logon.QueueLogon(
            sapgui::LogonData{system, {}, {}, {}, client, sap.demo.user, sap.demo.password, sap.demo.language});
        mconectar_Click(app);
        return app.sap.gConnected;
    }
};

// Seconds that f takes.
template <typename F> double Seconds(F f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Times {
    double wall = 0, processor = 0;
};

// Seconds that f takes, elapsed and of processor time the process spends: a busy machine stretches the
// elapsed time more.
template <typename F> Times WallAndProcessorSeconds(F f)
{
    timespec start, end;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    const double wall = Seconds(f);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return {wall, double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9};
}

} // namespace bench
