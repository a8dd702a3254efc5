// SPDX-License-Identifier: MIT
#include "core/windows_services.h"

#include "core/app.h"
#include "core/build_info.h"
#include "core/fsobre.h"
#include "core/fvek.h"

QString FindExecutableFor(App& app, const QString& document)
{
    return app.services.associations->ProgramFor(document);
}

bool OpenDocument(App& app, const QString& document)
{
    return app.services.documents->Open(document);
}

QString WindowsUserName(App& app)
{
    return app.services.user->Name();
}

QString FindFile(App& app, const QString& root, const QString& fileName)
{
    return app.services.files->Find(root, fileName);
}

// The address goes to the desktop's handler as it is: no temporary file in the program folder and no
// command line made of the address.
void OpenBrowser(App& app, const QString& address)
{
    if (app.services.documents->Open(address))
        return;
    const Settings& s = app.settings;
    if (s.OptEN || s.OptCT)
        app.ui.MsgBox(QStringLiteral("Sorry, I did not find your Browser"));
    if (s.OptPT)
        app.ui.MsgBox(QStringLiteral("Desculpe, não encontrei o seu Browser"));
}

void msobrevek_Click(App& app)
{
    app.fsobre().Show(ui::vbModal);
}

void mhomepage_Click(App& app)
{
    // Reading the link loads the about box hidden when it is not loaded; it stays loaded.
    OpenBrowser(app, app.fsobre().Label5.Caption());
}

void msupport_Click(App& app)
{
    OpenBrowser(app, build::SupportPage());
}

void WireHelpCommands(App& app)
{
    fvek& f = app.fvek();
    f.msobrevek.Click = [&app] { msobrevek_Click(app); };
    f.mhomepage.Click = [&app] { mhomepage_Click(app); };
    f.msupport.Click = [&app] { msupport_Click(app); };
}
