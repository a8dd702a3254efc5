// SPDX-License-Identifier: MIT
#include "installer/finstall.h"

#include "installer/install_pictures.h"
#include "installer/setup_list.h"
#include "platform/runtime/runtime_error.h"

#include <QDir>

namespace installer
{

// Runs the install window: the constructor lays out the controls and hooks up their events, the
// mouse handlers switch the hint line, and a click on Install does the work. That click looks for
// SAP's front end, writes setup.lst and starts setup.exe, in that order. sSapLogon carries the
// search result to WriteSetupList, and sFilePath names the file in hand for both the writer and
// the error message, so it has to be set before the step that uses it.
QString SapLogonProgram()
{
    return QStringLiteral("saplogon");
}

} // namespace installer

namespace
{

// The drive the search walks; the file search maps it to its configured root.
const QString kDriveRoot = QStringLiteral("c:\\");

} // namespace

fInstall::fInstall(ui::FormInit init, installer::InstallerServices services)
    : Form(init, QStringLiteral("fInstall")), services_(std::move(services))
{
    SetCaption(QStringLiteral("Install Vek"));
    SetDesignClientSize(6900, 4200);
    // The background picture is 460 by 280 pixels; 6900 by 4200 is 15 times that both ways, so
    // stretching keeps its proportions.
    Image4.Move(0, 0, 6900, 4200);
    Image4.SetStretch(true);
    Image4.SetPicture(installer::BackgroundPicture());
    Image3.Move(360, 360, 720, 720);
    Image3.SetStretch(true);
    Image3.SetPicture(installer::ProgramPicture());
    Label2.Move(1320, 480, 5220, 540);
    Label2.SetBackStyle(0);
    Label2.SetWordWrap(true);
    Label2.SetFont(ui::Font{QStringLiteral("MS Sans Serif"), 12, true});
    Label2.SetForeColor(ui::vbWhite);
    Image1.Move(360, 3120, 480, 480);
    Image1.SetStretch(true);
    Image1.SetPicture(installer::ArrowPicture());
    Label1.Move(840, 3240, 3000, 285);
    Label1.SetBackStyle(0);
    Command1.Move(3960, 3180, 1215, 375);
    Command1.SetDefault(true);
    Command2.Move(5325, 3180, 1215, 375);
    Command2.SetCancel(true);

    // The handlers capture a bare this, so they must not be called once the form is gone.
    Load = [this] { Form_Load(); };
    Command1.MouseMove = [this](int b, int s, float x, float y) { Command1_MouseMove(b, s, x, y); };
    Command2.MouseMove = [this](int b, int s, float x, float y) { Command2_MouseMove(b, s, x, y); };
    Image4.MouseMove = [this](int b, int s, float x, float y) { Image4_MouseMove(b, s, x, y); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void fInstall::Form_Load()
{
    Command1.SetCaption(QStringLiteral("Install"));
    Command2.SetCaption(QStringLiteral("Cancel"));
    Label1.SetCaption(QString());
    Label2.SetCaption(installer::FullTitle());
    Image1.SetVisible(false);
}

void fInstall::Command1_MouseMove(int, int, float, float)
{
    Label1.SetCaption(QStringLiteral("    Press install to continue"));
    Image1.SetVisible(true);
}

void fInstall::Command2_MouseMove(int, int, float, float)
{
    Label1.SetCaption(QStringLiteral("    Exit without installing Vek"));
    Image1.SetVisible(false);
}

// The background fills the client area, so a pointer leaving a button comes back over it, and the
// hint and arrow are cleared here.
void fInstall::Image4_MouseMove(int, int, float, float)
{
    Label1.SetCaption(QString());
    Image1.SetVisible(false);
}

void fInstall::Command2_Click()
{
    ui::Unload(*this);
}

void fInstall::Command1_Click()
{
    ui::CursorPort& cursor = Context().cursor();
    try {
        cursor.Hourglass();
        // An empty result does not stop the installation; it only changes the flag WriteSetupList
        // passes on.
        sSapLogon = services_.files->Find(kDriveRoot, installer::SapLogonProgram());
        sFilePath = services_.folder + QStringLiteral("/setup.lst");
        try {
            WriteSetupList();
        } catch (const rt::RuntimeError&) {
            // Without a user folder there is no second place to try, so the first error goes on to
            // the outer handler and its message.
            if (services_.userFolder.isEmpty())
                throw;
            QDir().mkpath(services_.userFolder);
            // Changed before the second try, so that an error there names this path and not the
            // first one.
            sFilePath = services_.userFolder + QStringLiteral("/setup.lst");
            WriteSetupList();
        }
        sFilePath = services_.folder + QStringLiteral("/setup.exe");
        services_.programs->Start(sFilePath);
        cursor.Restore();
        // Reached only when the start did not throw; after an error the window stays open.
        ui::Unload(*this);
    } catch (const rt::RuntimeError& e) {
        // Restored before the message box, so the user does not answer it under an hourglass.
        cursor.Restore();
        Context().MsgBox(QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") +
                             rt::ErrorText(e.number()) + QStringLiteral(" on ") + sFilePath,
                         ui::vbOKOnly);
    }
}

void fInstall::WriteSetupList()
{
    installer::WriteSetupListFile(sFilePath, !sSapLogon.isEmpty());
}
