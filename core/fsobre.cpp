// SPDX-License-Identifier: MIT
#include "core/fsobre.h"

#include "core/app.h"
#include "core/build_info.h"
#include "core/windows_services.h"

#include <QFile>

namespace
{

QString OwnershipNotice()
{
    return QStringLiteral("Vek - Copyright © 2002-2004 Vek Planning");
}

QString WarningEnglish()
{
    return QStringLiteral(
        "Warning: this computer program is protected by copyright law and international treaties. "
        "Unauthorized reproduction or distribution of this program, or any portion of it, may result in "
        "severe civil and criminal penalties.");
}

QString WarningPortuguese()
{
    return QStringLiteral(
        "Aviso: este programa de computador está protegido pelas leis de direitos autorais e por tratados "
        "internacionais. A reprodução ou distribuição não autorizada deste programa, ou de qualquer parte "
        "dele, poderá resultar em severas penalidades civis e criminais.");
}

// The label's own pointer (the pointing hand).
constexpr int kLinkPointer = 99;

// StartSysInfo shows this when neither registry entry leads to a started program.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

} // namespace

// Sets the layout and assigns the handlers; the texts that depend on version, build or language
// are left to Form_Load.
fsobre::fsobre(ui::FormInit init, App& app) : Form(init, QStringLiteral("fsobre")), app_(app)
{
    SetCaption(QStringLiteral("Sobre o Vek"));
    SetDesignClientSize(7590, 5370);
    Image2.Move(240, 240, 960, 960);
    Image2.SetStretch(true);
    Image2.SetPicture(ui::MakePicture(QStringLiteral("V"), ui::RGB(0, 84, 166), 64));
    Label1.Move(1440, 240, 5910, 285);
    Frame1.Move(1440, 645, 5910, 1455);
    Label5.SetContainer(Frame1);
    Label5.Move(240, 420, 5430, 285);
    Label5.SetForeColor(ui::vbBlack);
    Label5.SetBackStyle(0);
    Label2.SetBackStyle(0);
    Label2.SetContainer(Frame1);
    Label2.Move(240, 840, 5430, 285);
    Image3.Move(240, 1440, 480, 480);
    Image3.SetStretch(true);
    Image3.SetPicture(ui::MakePicture(QStringLiteral("P"), ui::RGB(16, 124, 16), 32));
    Image4.Move(720, 1440, 480, 480);
    Image4.SetStretch(true);
    Image4.SetPicture(ui::MakePicture(QStringLiteral("S"), ui::RGB(200, 80, 0), 32));
    Label3.Move(240, 2280, 7110, 900);
    Label3.SetWordWrap(true);
    Line1(0).SetPoints(240, 3300, 7350, 3300);
    Line1(0).SetBorderColor(ui::vbButtonShadow);
    Line1(1).SetPoints(240, 3315, 7350, 3315);
    Line1(1).SetBorderColor(ui::vbWhite);
    Command1.Move(5835, 4380, 1515, 375);
    Command1.SetCaption(QStringLiteral("OK"));
    Command1.SetDefault(true);
    // The same button is default and cancel, so both Enter and Esc close the box.
    Command1.SetCancel(true);
    cmdSysInfo.Move(5835, 4860, 1515, 375);
    cmdSysInfo.SetCaption(QStringLiteral("System Info..."));

    Load = [this] { Form_Load(); };
    MouseMove = [this](int b, int s, float x, float y) { Form_MouseMove(b, s, x, y); };
    Label5.MouseDown = [this](int b, int s, float x, float y) { Label5_MouseDown(b, s, x, y); };
    Label5.Click = [this] { Label5_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdSysInfo.Click = [this] { cmdSysInfo_Click(); };
}

void fsobre::Form_Load()
{
    Label1.SetCaption(QStringLiteral("Version ") + app_.startup.gAppVersion + QStringLiteral(" 08Sep2004"));
    Frame1.SetCaption(OwnershipNotice());
    // Label5_Click opens whatever this caption holds, so it must remain a complete address.
    Label5.SetCaption(build::HomePage());
    Label5.SetToolTipText(QStringLiteral("Vek Home Page"));
    Label2.SetCaption(build::ContactMail());
    // The English warning goes in first and is replaced when OptPT is set, so other languages get
    // English.
    Label3.SetCaption(WarningEnglish());
    if (app_.settings.OptPT)
        Label3.SetCaption(WarningPortuguese());
}

// Turns the link back to black once the pointer moves over the form itself, which undoes the
// colour set by Label5_MouseDown.
void fsobre::Form_MouseMove(int, int, float, float)
{
    Label5.SetForeColor(0);
}

// Marks the press with the hand pointer and a colour. Label5_Click puts the pointer back; the
// colour waits for Form_MouseMove.
void fsobre::Label5_MouseDown(int, int, float, float)
{
    Label5.SetMousePointer(kLinkPointer);
    Label5.SetForeColor(0xFF0000);
}

void fsobre::Label5_Click()
{
    Label5.SetMousePointer(ui::vbDefault);
    OpenBrowser(app_, Label5.Caption());
}

void fsobre::Command1_Click()
{
    ui::Unload(*this);
}

void fsobre::cmdSysInfo_Click()
{
    StartSysInfo();
}

// Tries two registry entries in turn: the first holds the program's full path, the second only its
// folder. Both sit in one try block, so a RuntimeError from the first, for instance from Start,
// skips the second and leads straight to the message. A successful start returns before the
// message.
void fsobre::StartSysInfo()
{
    // GetKeyValue takes the root as a plain number and casts it back to RegistryRoot, so pass only
    // values of that type.
    const auto root = std::uint32_t(winsvc::RegistryRoot::LocalMachine);
    QString path;
    try {
        if (GetKeyValue(root, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                        path)) {
            app_.services.programs->Start(path);
            return;
        }
        if (GetKeyValue(root, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                        path)) {
            // A folder of C:\Tools gives C:\Tools\MSINFO32.EXE. The file is checked before the
            // start because the entry may name a folder without it.
            const QString program = path + QStringLiteral("\\MSINFO32.EXE");
            if (QFile::exists(program)) {
                app_.services.programs->Start(program);
                return;
            }
        }
    } catch (const rt::RuntimeError&) {
    }
    app_.ui.MsgBox(kUnavailable);
}

// Clears KeyVal first, so the caller never sees text from an earlier lookup. True means that the
// value exists, not that KeyVal has text: only a kRegString value is copied.
bool fsobre::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    KeyVal.clear();
    const auto value = app_.services.registry->QueryValue(winsvc::RegistryRoot(KeyRoot), KeyName, SubKeyRef);
    if (!value)
        return false;
    QString text = value->data;
    // Registry strings can carry their closing null in the data. One is cut, so that the text can
    // be joined to a file name.
    if (!text.isEmpty() && text.back() == QChar(0))
        text.chop(1);
    if (value->type == winsvc::kRegString)
        KeyVal = text;
    return true;
}
