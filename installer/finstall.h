// SPDX-License-Identifier: MIT
#pragma once
// fInstall, the installer's one window: Install looks for SAP's front end, writes setup.lst beside the
// installer and starts the package's bootstrapper from there; Cancel ends the installer.

#include "platform/ui/controls.h"
#include "platform/winsvc/file_search.h"
#include "platform/winsvc/program_starter.h"

#include <memory>

namespace installer
{

// What the installer works with: its own folder (where setup.lst and the bootstrapper live), the file
// search whose drive root stands for "c:\", the way programs are started, and the user's own data folder,
// which takes setup.lst when the installer's folder cannot (an installed package, owned by the system).
struct InstallerServices {
    QString folder;
    std::shared_ptr<winsvc::FileSearch> files;
    std::shared_ptr<winsvc::ProgramStarter> programs;
    QString userFolder;
};

// SAP's front-end program as it is named on this platform.
QString SapLogonProgram();

} // namespace installer

class fInstall : public ui::Form
{
  public:
    fInstall(ui::FormInit init, installer::InstallerServices services);

    void Form_Load();
    void Command1_MouseMove(int button, int shift, float x, float y);
    void Command2_MouseMove(int button, int shift, float x, float y);
    void Image4_MouseMove(int button, int shift, float x, float y);
    void Command1_Click();
    void Command2_Click();
    void WriteSetupList();

    // Declared first: the background lies under every other control.
    ui::Image Image4{*this, QStringLiteral("Image4")};
    ui::Image Image3{*this, QStringLiteral("Image3")};
    ui::Image Image1{*this, QStringLiteral("Image1")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::CommandButton Command1{*this, QStringLiteral("Command1")};
    ui::CommandButton Command2{*this, QStringLiteral("Command2")};

    // The path of SAP's front end, empty when it was not found, and the file being written or started.
    QString sSapLogon;
    QString sFilePath;

  private:
    installer::InstallerServices services_;
};
