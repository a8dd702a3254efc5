// SPDX-License-Identifier: MIT
#include "core/startup.h"

#include "core/app.h"
#include "core/build_info.h"
#include "core/captions.h"
#include "core/fsobre.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/settings_file.h"

#include <QFile>

#include <limits>

namespace
{

// Runs one step of start-up with errors trapped: the error's description in a message box, then on.
template <typename F> void Trapped(App& app, F&& step)
{
    try {
        step();
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(e.description());
    }
}

// Shutdown ignores every error and goes on with the next step.
template <typename F> void Ignored(F&& step)
{
    try {
        step();
    } catch (const rt::RuntimeError&) {
    }
}

void EnsureSettingsFile(App& app)
{
    QFile ini(SettingsPath(app));
    if (ini.open(QIODevice::ReadOnly))
        return;
    QFile created(SettingsPath(app));
    (void)created.open(QIODevice::WriteOnly);
}

// The organizer items of Vek.mpp, in the order they are copied.
const std::pair<int, const char*> kItems[] = {
    {msp::kItemTable, "VEK"}, {msp::kItemMap, "ImportMap"}, {msp::kItemModule, "MSProjectmVek"},
    {msp::kItemView, "VEK"}, {msp::kItemView, "VEK_PT"}};

} // namespace

QString AppVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(build::kVersionMajor).arg(build::kVersionMinor).arg(build::kVersionRevision);
}

void Main(App& app)
{
    app.startup.gAppVersion = AppVersionText();
    fsobre& splash = app.fsobre();
    ui::Load(splash);
    splash.SetHeight(3700);
    splash.Show(ui::vbModeless);
    // The start-up below keeps the event loop waiting; the splash must be painted before it begins.
    app.ui.DoEvents();
    EnsureSettingsFile(app);
    Trapped(app, [&] {
        // A bad line is reported and skipped; reading goes on with the next line.
        for (const QString& text : SettingsProblemTexts(ReadSettings(app)))
            app.ui.MsgBox(text);
    });
    int started = 0;
    Trapped(app, [&] { started = CheckProjectVersion(app); });
    Trapped(app, [&] {
        if (app.settings.SGlobal != app.startup.gAppVersion && started == 1)
            InstallGlobal(app);
    });
    Trapped(app, [&] { app.fvek().Show(ui::vbModeless); });
}

int CheckProjectVersion(App& app)
{
    StartupState& st = app.startup;
    try {
        st.gMSProject = app.msproject.CreateObject();
        st.gListSep = st.gMSProject->ListSeparator();
        st.gListSepMark = st.gListSep + QStringLiteral("_");
        if (st.gMSProject->Version().left(2) == QLatin1String("9."))
            st.gProjVersion = QStringLiteral("2000");
        if (st.gMSProject->Version().left(2) == QLatin1String("10"))
            st.gProjVersion = QStringLiteral("2002");
        st.gMSProject.reset();
        return 1;
    } catch (const rt::RuntimeError&) {
        ProjectMissingMsg(app);
        st.gListSep = QStringLiteral(";");
        st.gListSepMark = QStringLiteral(";_");
        return 0;
    }
}

void ProjectMissingMsg(App& app)
{
    app.ui.MsgBox(QStringLiteral("Microsoft Project 2000 or 2002 is not installed ") +
                  QStringLiteral("or it needs to be repaired!"));
}

void InstallGlobal(App& app)
{
    const QString path = app.programFolder.File(QStringLiteral("Vek.mpp"));
    StartupState& st = app.startup;
    st.gMSProject = app.msproject.CreateObject();
    msp::Application& project = *st.gMSProject;
    project.FileNew(false);
    project.SetDisplayWizard(false); // 5163
    project.SetDisplayAlerts(false); // 5157
    project.FileClose(0);
    project.FileOpen(path);
    for (const auto& [type, name] : kItems)
        project.OrganizerMoveItem(type, path, QStringLiteral("GLOBAL.MPT"), QString::fromLatin1(name));
    project.SetDisplayWizard(true);
    project.FileClose(0);
    st.gMSProject.reset();
    app.settings.SGlobal = st.gAppVersion;
    // At start-up the main window is not loaded yet: touching it here would run its load (and close
    // the splash) inside the installation, and the welcome line would be lost. The repairs of later
    // commands find it loaded.
    if (app.fvek().Loaded())
        app.fvek().StatusBar1.Panels(1).SetText(QStringLiteral("Global.MPT OK."));
}

void MainWindowLoad(App& app)
{
    fvek& f = app.fvek();
    f.ToolbarImages();
    f.SetMenuBitmaps();
    f.InitMainWindow();
    InitWork(app);
    SetCaptions(app);
    ShowWelcome(app);
    ui::Unload(app.fsobre());
}

void MainWindowUnload(App& app)
{
    fvek& f = app.fvek();
    Settings& s = app.settings;
    // A coordinate that does not fit in 16 bits leaves its setting as it was.
    const auto keep = [](int16_t& field, int twips) {
        if (twips >= std::numeric_limits<int16_t>::min() && twips <= std::numeric_limits<int16_t>::max())
            field = int16_t(twips);
    };
    Ignored([&] {
        keep(s.fvekTop, f.Top());
        keep(s.fvekLeft, f.Left());
        keep(s.fvekHeight, f.Height());
        keep(s.fvekWidth, f.Width());
    });
    Ignored([&] { StopWork(app); });
    Ignored([&] { app.sap.CloseAtShutdown(); });
    Ignored([&] { WriteSettings(app); });
    if (app.endProcess)
        app.endProcess();
}
