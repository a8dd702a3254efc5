// SPDX-License-Identifier: MIT
// The main window's declaration: design values of its controls and the wiring of its handlers.

#include "core/fvek.h"

#include "core/app.h"
#include "core/command_pictures.h"

namespace
{

// One row of the table below. A separator has an empty key and tip; a button's key is how code
// finds it, as DeclareToolbar does with CurvaS.
struct ButtonDesign {
    const char* key;
    int style;
    const char* toolTip;
};

// Toolbar1's buttons, numbered from 1 in this order.
constexpr ButtonDesign kButtons[] = {
    {"Conectar", ui::tbrDefault, "Connect to R/3 System"},
    {"SapLogon", ui::tbrDefault, "SAP Logon"},
    {"ErrorLog", ui::tbrDefault, "Open Error Log"},
    {"", ui::tbrSeparator, ""},
    {"Abrir", ui::tbrDefault, "Open Project MSP"},
    {"Importar", ui::tbrDefault, "Import SAP R/3 PS >> MSProject"},
    {"Exportar", ui::tbrDefault, "Export MSProject >> SAP R/3 PS"},
    {"Transferir", ui::tbrDefault, "Transfer PS between Systems/Clients"},
    {"Recursos", ui::tbrDefault, "Resources for MSProject"},
    {"Opcoes", ui::tbrDefault, "Processing Options for MSProject"},
    {"", ui::tbrSeparator, ""},
    {"ImportarTabelas", ui::tbrDefault, "Import SAP R/3 PS >> Tables (csv)"},
    {"ExportarTabelas", ui::tbrDefault, "Export Tables (csv) >> SAP R/3 PS"},
    {"AbrirTabelas", ui::tbrDefault, "Open Table in Excel"},
    {"", ui::tbrSeparator, ""},
    {"CurvaS", ui::tbrDropdown, "'S' Curve for MSProject"},
    {"", ui::tbrSeparator, ""},
    {"QTable", ui::tbrDefault, "Tables Explorer"},
    {"", ui::tbrSeparator, ""},
    {"Auxilio", ui::tbrDefault, "Help - Contents"},
    {"Sair", ui::tbrDefault, "Exit"},
};

} // namespace

QString fvek::MainCaption()
{
    return QStringLiteral("Vek - Dizezedir oru DAZ E/3 Ziduvuz Evazor");
}

// The controls and menus are members and already exist when this body runs, so it only sets their
// starting state. WireHandlers comes last, so none of the writes above it can reach a handler of
// this window.
fvek::fvek(ui::FormInit init, App& app) : Form(init, QStringLiteral("fvek"), ui::FormKind::MdiParent), app_(app)
{
    SetCaption(QStringLiteral("Vek"));
    SetDesignClientSize(10620, 6105);
    SetBackColor(ui::vbApplicationWorkspace);
    // This item and mverificarpep start disabled; the ticks set below are the starting state of
    // the items they belong to.
    mcurvasr3.SetEnabled(false);
    mescala.SetChecked(true);
    msinglesel.SetChecked(true);
    mviewfieldsdetail.SetChecked(true);
    mviewfieldslist.SetChecked(true);
    mfieldsgridlines.SetChecked(true);
    mtoolbar.SetChecked(true);
    mstatusbar.SetChecked(true);
    mverificarpep.SetEnabled(false);
    // Makes this menu list the open child windows.
    mjanela.SetWindowList(true);

    DeclareToolbar();
    DeclareStatusBar();
    DeclareProgress();
    WireHandlers();
}

// Appends pictures, buttons and drop-down entries, so it must run once per window; a second run
// would add them all again.
void fvek::DeclareToolbar()
{
    for (const ui::Picture& picture : ToolbarPictures())
        ImageList1.Add(picture);
    // fromLatin1 is enough only while the table's keys and tips stay plain ASCII; accented text
    // like that of the drop-down entries below would need another conversion.
    for (const ButtonDesign& b : kButtons)
        Toolbar1.AddButton(QString::fromLatin1(b.key), b.style).SetToolTipText(QString::fromLatin1(b.toolTip));
    // Looked up by key, so a button added to the table earlier does not disturb it.
    ui::ToolbarButton curve = Toolbar1.Buttons(QStringLiteral("CurvaS"));
    curve.AddButtonMenu(QStringLiteral("Simples..."), QStringLiteral("Simples"));
    curve.AddButtonMenu(QStringLiteral("Consolidado..."), QStringLiteral("Consolidado"));
    curve.AddButtonMenu(QStringLiteral("Seleção Ativa..."), QStringLiteral("ActiveSelection"));
    curve.AddButtonMenu(QStringLiteral("Projeto Ativo"), QStringLiteral("ProjetoAtivo"));
}

void fvek::DeclareStatusBar()
{
    // Panels are numbered from 1 in the order added, and mnovo_Click writes its failure message to
    // this first one. The widths 7940, 1700 and 740 make 10380, which leaves 240 of the design
    // width of 10620.
    StatusBar1.AddPanel().SetWidth(10620 - 2680);
    StatusBar1.AddPanel(QStringLiteral("conectar")).SetWidth(1700);
    StatusBar1.AddPanel({}, {}, ui::sbrTime).SetWidth(740);
}

void fvek::DeclareProgress()
{
    // Starts 80 to the right of Picture1, whose right edge is at 6840 + 2400 = 9240.
    Picture3.Move(9320, 60, 1215, 240);
    Picture3.SetBorderStyle(0);
    Label1.SetContainer(Picture3);
    Label1.Move(0, 0, 1215, 240);
    Label1.SetCaption(QStringLiteral("Label1"));
    Picture1.Move(6840, 60, 2400, 240);
    Picture1.SetBackColor(ui::vbWindowBackground);
    Picture1.SetForeColor(ui::vbWindowText);
    Picture2.SetContainer(Picture1);
    // Measured inside Picture1, so 0, 0 is that box's corner and 1000 covers part of its width of
    // 2400.
    Picture2.Move(0, 0, 1000, 240);
    Picture2.SetBorderStyle(0);
    Picture2.SetBackColor(ui::RGB(192, 192, 255));
    Picture2.SetForeColor(ui::vbWindowText);
}

// Assigns only events that this class handles; other menu items get theirs elsewhere, as in
// WireFileCommands. The lambdas capture this, and the controls holding them are members of the
// same window.
void fvek::WireHandlers()
{
    Load = [this] { Form_Load(); };
    // cancel goes by reference, so Form_Unload can hand its answer back to the caller.
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    Resize = [this] { Form_Resize(); };
    MouseUp = [this](int button, int shift, float x, float y) { Form_MouseUp(button, shift, x, y); };
    Timer1.Timer = [this] { Timer1_Timer(); };
    StatusBar1.PanelDblClick = [this](ui::StatusPanel panel) { StatusBar1_PanelDblClick(panel); };
    StatusBar1.MouseUp = [this](int button, int shift, float x, float y) { StatusBar1_MouseUp(button, shift, x, y); };
    Toolbar1.ButtonClick = [this](ui::ToolbarButton button) { Toolbar1_ButtonClick(button); };
    Toolbar1.ButtonMenuClick = [this](ui::ButtonMenu entry) { Toolbar1_ButtonMenuClick(entry); };
    mtoolbar.Click = [this] { mtoolbar_Click(); };
    mstatusbar.Click = [this] { mstatusbar_Click(); };
    mvertical.Click = [this] { mvertical_Click(); };
    mhorizontal.Click = [this] { mhorizontal_Click(); };
    mtabular.Click = [this] { mtabular_Click(); };
    msair.Click = [this] { msair_Click(); };
}
