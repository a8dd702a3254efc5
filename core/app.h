// SPDX-License-Identifier: MIT
#pragma once
// The App context: the few records of shared state that the program's forms and operations reach.
// The program holds one; each test builds a fresh one over a temporary program folder, scripted ports
// and recording fakes (core/testing/app_fixture.h).
//
// The main window is declared once at start-up, by the program's composition (shell/program.h), before
// anything reaches it. The other forms are declared on first request through their accessor. Declaring
// does not load a form: the first touch of it or of one of its controls does, see platform/ui/form.h.

#include "core/curve_windows.h"
#include "core/log_state.h"
#include "core/maintain_parameters.h"
#include "core/progress_state.h"
#include "core/project_tables.h"
#include "core/relation_split.h"
#include "core/sap_session.h"
#include "core/settings.h"
#include "core/startup_state.h"
#include "core/transfer_state.h"
#include "core/table_query.h"
#include "core/tables_state.h"
#include "platform/msproject/application.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/locale_profile.h"
#include "platform/runtime/program_folder.h"
#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/front_end.h"
#include "platform/ui/ui_context.h"
#include "platform/winsvc/win_services.h"

#include <functional>
#include <memory>

class fvek;
class fbitmap;
class fsobre;
class fcustom;
class frelationps;
class fopcoes;
class ferrorlog;
class fresources;
class fexpimp;
class fimportnet;
class fexportnet;
class fprinter;
class fqtable;

// What a run is built from.
struct AppParts {
    rt::ProgramFolder folder{QString()};
    ui::Ports ports;
    winsvc::WinServices services;
    // The planning application; its program folder and clock default to the App's.
    msp::ApplicationSettings msproject;
    std::unique_ptr<rt::Clock> clock = std::make_unique<rt::SystemClock>();
    rt::LocaleProfile locale = rt::LocaleProfile::System();
    // The SAP front end the controls are created from; none: the SAP components are not installed.
    std::shared_ptr<sapgui::FrontEnd> sapFrontEnd;
};

struct App {
    explicit App(AppParts parts);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    rt::ProgramFolder programFolder;
    std::unique_ptr<rt::Clock> clock;
    rt::LocaleProfile locale;
    rt::Err err; // the pending error of steps run with errors trapped

    Settings settings;
    StartupState startup;
    ProgressState progress;
    SapSession sap;
    MaintainParameters maintain;
    LogState log;
    TransferState transfer;
    ProjectTables tables;
    RelationParts relation;
    TableQuery query;
    CurveWindows curves;
    TablesState tablesState;
    std::shared_ptr<sapgui::FrontEnd> sapFrontEnd;

    winsvc::WinServices services;
    msp::Server msproject;
    // Ends the process at the end of shutdown (the program quits its event loop; tests record it).
    std::function<void()> endProcess;

    ui::UiContext ui;

    // Declares the main window; start-up does it once, before anything asks for it.
    ::fvek& DeclareMainWindow();

    // The main window, declared by start-up.
    ::fvek& fvek();
    // The other forms of the frame (declared on first call).
    ::fbitmap& fbitmap();
    ::fsobre& fsobre();
    ::fcustom& fcustom();
    ::frelationps& frelationps();
    ::fopcoes& fopcoes();
    ::ferrorlog& ferrorlog();
    ::fresources& fresources();
    ::fexpimp& fexpimp();
    ::fimportnet& fimportnet();
    ::fexportnet& fexportnet();
    ::fprinter& fprinter();
    ::fqtable& fqtable(); // the Tables Explorer

  private:
    ::fvek* fvek_ = nullptr;
    ::fbitmap* fbitmap_ = nullptr;
    ::fsobre* fsobre_ = nullptr;
    ::fcustom* fcustom_ = nullptr;
    ::frelationps* frelationps_ = nullptr;
    ::fopcoes* fopcoes_ = nullptr;
    ::ferrorlog* ferrorlog_ = nullptr;
    ::fresources* fresources_ = nullptr;
    ::fexpimp* fexpimp_ = nullptr;
    ::fimportnet* fimportnet_ = nullptr;
    ::fexportnet* fexportnet_ = nullptr;
    ::fprinter* fprinter_ = nullptr;
    ::fqtable* fqtable_ = nullptr;
};
