// SPDX-License-Identifier: MIT
// The main window's own handlers: load and unload, resize, pop-up menus, the progress timer, the
// status bar and toolbar dispatch, and the View and Window commands.

#include "core/app.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/startup.h"

namespace
{

// The toolbar's keys and the commands they run, in the order they are compared.
struct KeyCommand {
    const char* key;
    ui::Menu fvek::*item;
};

constexpr KeyCommand kButtonCommands[] = {
    {"Conectar", &fvek::mconectar},
    {"SapLogon", &fvek::msaplogon},
    {"ErrorLog", &fvek::merrorlog},
    {"Abrir", &fvek::mabrir},
    {"Importar", &fvek::mimportar},
    {"Exportar", &fvek::mexportar},
    {"Transferir", &fvek::mtransferir},
    {"Recursos", &fvek::mrecursos},
    {"Opcoes", &fvek::mopcoes},
    {"ImportarTabelas", &fvek::mimportartabelas},
    {"ExportarTabelas", &fvek::mexportartabelas},
    {"AbrirTabelas", &fvek::mabrirtabelas},
    {"CurvaS", &fvek::msimples},
    {"QTable", &fvek::mqtable},
    {"Auxilio", &fvek::mauxiliogeral},
    {"Sair", &fvek::msair},
};

constexpr KeyCommand kEntryCommands[] = {
    {"Simples", &fvek::msimples},
    {"Consolidado", &fvek::mconsolidado},
    {"ActiveSelection", &fvek::mactiveselection},
    {"ProjetoAtivo", &fvek::mprojetoativo},
};

// Twips that panels 2 and 3 and the bar's edges take beside panel 1.
constexpr int kOtherPanels = 2680;

} // namespace

void fvek::Form_Load()
{
    MainWindowLoad(app_);
}

void fvek::Form_Unload(int& cancel)
{
    // The planning application's window closes with the program: its changed plans are asked about first.
    if (!app_.msproject.State().QueryQuit()) {
        cancel = 1;
        return;
    }
    MainWindowUnload(app_);
}

void fvek::Form_Resize()
{
    const int width = Width();
    if (width > kOtherPanels)
        StatusBar1.Panels(1).SetWidth(width - kOtherPanels);
}

void fvek::Form_MouseUp(int button, int, float, float)
{
    if (button == ui::vbRightButton)
        PopupMenu(mprojeto);
}

void fvek::StatusBar1_MouseUp(int button, int, float, float)
{
    if (button == ui::vbRightButton)
        PopupMenu(mr3system);
}

void fvek::Timer1_Timer()
{
    DrawWork(app_);
    if (app_.progress.gProgress > 1.0f)
        InitWork(app_);
}

void fvek::StatusBar1_PanelDblClick(ui::StatusPanel panel)
{
    if (panel.Key() == QLatin1String("conectar") && !app_.sap.gConnected)
        mconectar_Click();
}

// The toolbar runs the item's command whatever the item's enabled state.
void fvek::Toolbar1_ButtonClick(ui::ToolbarButton button)
{
    const QString key = button.Key();
    for (const KeyCommand& c : kButtonCommands)
        if (key == QLatin1String(c.key)) {
            (this->*c.item).Click.Raise();
            return;
        }
}

void fvek::Toolbar1_ButtonMenuClick(ui::ButtonMenu entry)
{
    const QString key = entry.Key();
    for (const KeyCommand& c : kEntryCommands)
        if (key == QLatin1String(c.key)) {
            (this->*c.item).Click.Raise();
            return;
        }
}

void fvek::mtoolbar_Click()
{
    Settings& s = app_.settings;
    s.Tool = !s.Tool;
    Toolbar1.SetVisible(s.Tool);
    mtoolbar.SetChecked(s.Tool);
}

void fvek::mstatusbar_Click()
{
    Settings& s = app_.settings;
    s.Status = !s.Status;
    StatusBar1.SetVisible(s.Status);
    mstatusbar.SetChecked(s.Status);
}

void fvek::mvertical_Click()
{
    Arrange(ui::vbTileVertical);
}

void fvek::mhorizontal_Click()
{
    Arrange(ui::vbTileHorizontal);
}

void fvek::mtabular_Click()
{
    Arrange(ui::vbCascade);
}

void fvek::msair_Click()
{
    ui::Unload(*this);
}
