// SPDX-License-Identifier: MIT
#pragma once
// fvek, the main window: the MDI parent with the menu tree, the toolbar, the three-panel status bar and
// the progress display. Each menu item's Click is the command of that item; the toolbar and the status
// bar raise the same Click. Commands of other subsystems are wired onto these items by their owners
// (assign `app.fvek().mimportar.Click = ...`); an item nobody wired does nothing.

#include "platform/ui/controls.h"

// Holds the main window as one object whose controls and menu items are members, so other code
// reaches an item by its name. The members are built in declaration order before the constructor
// body runs; the body then sets the design state and attaches this window's handlers. After that,
// control comes in through callbacks: an event on a control calls the matching method here, and a
// menu item's Click runs what was assigned to it. A parent menu must stand above its children,
// because each child takes a reference to it while being built.
struct App;

// The callbacks set by the constructor hold this window's address, so the object must stay where
// it was built.
class fvek : public ui::Form
{
  public:
    // app is kept by reference and must outlive the window.
    fvek(ui::FormInit init, App& app);

    // Start-up's steps of the load handler (main_window_init.cpp).
    void ToolbarImages();
    void SetMenuBitmaps();
    // Replaces the short caption that the constructor sets.
    void InitMainWindow();
    // The connect command, as the toolbar and the status bar run it.
    void mconectar_Click() { mconectar.Click.Raise(); }

    // Handlers of this window (main_window_events.cpp).
    void Form_Load();
    // A value written to cancel goes back to the code that is closing the window.
    void Form_Unload(int& cancel);
    void Form_Resize();
    void Form_MouseUp(int button, int shift, float x, float y);
    void Timer1_Timer();
    // The panel arrives as an argument because one event serves the whole bar; the connection
    // panel has the key conectar.
    void StatusBar1_PanelDblClick(ui::StatusPanel panel);
    void StatusBar1_MouseUp(int button, int shift, float x, float y);
    // One handler serves all the buttons; the keys given in fvek.cpp tell them apart.
    void Toolbar1_ButtonClick(ui::ToolbarButton button);
    // Only the CurvaS button has a drop-down, with the entries Simples, Consolidado,
    // ActiveSelection and ProjetoAtivo.
    void Toolbar1_ButtonMenuClick(ui::ButtonMenu entry);
    void mtoolbar_Click();
    void mstatusbar_Click();
    void mvertical_Click();
    void mhorizontal_Click();
    void mtabular_Click();
    void msair_Click();

    // The window's caption, set by InitMainWindow.
    static QString MainCaption();

    // Controls, in the order the window declares them.
    ui::TimerControl Timer1{*this, QStringLiteral("Timer1")};
    // DeclareProgress makes this the container of Label1.
    ui::PictureBox Picture3{*this, QStringLiteral("Picture3")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    // Container of Picture2, whose position counts from this box's corner.
    ui::PictureBox Picture1{*this, QStringLiteral("Picture1")};
    ui::PictureBox Picture2{*this, QStringLiteral("Picture2")};
    // Gets its three panels in DeclareStatusBar; their order there fixes the numbers that other
    // code uses.
    ui::StatusBar StatusBar1{*this, QStringLiteral("StatusBar1")};
    // Filled from ToolbarPictures before the buttons are added.
    ui::ImageList ImageList1{*this, QStringLiteral("ImageList1")};
    // Shared by several commands, so each sets the dialog title before showing it; otherwise the
    // title of an earlier command would remain.
    ui::CommonDialog CommonDialog1{*this, QStringLiteral("CommonDialog1")};
    // Built from the kButtons table in fvek.cpp; a row's place in the table gives the button its
    // number.
    ui::Toolbar Toolbar1{*this, QStringLiteral("Toolbar1")};

    // The menu tree, in menu order; the design captions.
    ui::Menu mr3system{*this, QStringLiteral("mr3system"), QStringLiteral("&R/3 System")};
    // WireHandlers gives this item no handler; mconectar_Click raises whatever its owner assigned.
    ui::Menu mconectar{mr3system, QStringLiteral("mconectar"), QStringLiteral("Conectar...")};
    ui::Menu mdesconectar{mr3system, QStringLiteral("mdesconectar"), QStringLiteral("Desconectar")};
    ui::Menu msapsysinfo{mr3system, QStringLiteral("msapsysinfo"), QStringLiteral("SAP System Information")};
    // A caption of "-" makes a separator line. The names count by menu: m11 to m13 are in the
    // first menu, and m611 is the first separator in the first submenu of the sixth.
    ui::Menu m11{mr3system, QStringLiteral("m11"), QStringLiteral("-")};
    ui::Menu msaplogon{mr3system, QStringLiteral("msaplogon"), QStringLiteral("SAP Logon")};
    ui::Menu m12{mr3system, QStringLiteral("m12"), QStringLiteral("-")};
    // This item, merrorlog and mereturn get their handlers from WireFileCommands.
    ui::Menu merrorlogset{mr3system, QStringLiteral("merrorlogset"), QStringLiteral("Error Log Settings")};
    ui::Menu merrorlog{mr3system, QStringLiteral("merrorlog"), QStringLiteral("Error Log")};
    ui::Menu mereturn{mr3system, QStringLiteral("mereturn"), QStringLiteral("Error Return")};
    ui::Menu m13{mr3system, QStringLiteral("m13"), QStringLiteral("-")};
    // Handled by the window itself, in msair_Click.
    ui::Menu msair{mr3system, QStringLiteral("msair"), QStringLiteral("Sair")};
    ui::Menu mprojeto{*this, QStringLiteral("mprojeto"), QStringLiteral("Projeto")};
    // Wired with mabrir by WireFileCommands; a failure here shows in the first status panel.
    ui::Menu mnovo{mprojeto, QStringLiteral("mnovo"), QStringLiteral("Novo")};
    ui::Menu mabrir{mprojeto, QStringLiteral("mabrir"), QStringLiteral("Abrir...")};
    ui::Menu m21{mprojeto, QStringLiteral("m21"), QStringLiteral("-")};
    // The toolbar has buttons with matching keys for this item and for mexportar, mtransferir,
    // mrecursos and mopcoes.
    ui::Menu mimportar{mprojeto, QStringLiteral("mimportar"), QStringLiteral("Importar PS...")};
    ui::Menu mexportar{mprojeto, QStringLiteral("mexportar"), QStringLiteral("Exportar MSP...")};
    ui::Menu m22{mprojeto, QStringLiteral("m22"), QStringLiteral("-")};
    ui::Menu mtransferir{mprojeto, QStringLiteral("mtransferir"), QStringLiteral("Transferir PS entre Clientes...")};
    ui::Menu m23{mprojeto, QStringLiteral("m23"), QStringLiteral("-")};
    ui::Menu mrecursos{mprojeto, QStringLiteral("mrecursos"), QStringLiteral("Recursos")};
    ui::Menu mopcoes{mprojeto, QStringLiteral("mopcoes"), QStringLiteral("Opções")};
    ui::Menu mtabelas{*this, QStringLiteral("mtabelas"), QStringLiteral("Tabelas")};
    // Has the same caption as mimportarnetwork, and mexportartabelas the same as mexportarnetwork,
    // so tell items apart by member name, not by caption.
    ui::Menu mimportartabelas{mtabelas, QStringLiteral("mimportartabelas"), QStringLiteral("Importar...")};
    ui::Menu mexportartabelas{mtabelas, QStringLiteral("mexportartabelas"), QStringLiteral("Exportar...")};
    ui::Menu m31{mtabelas, QStringLiteral("m31"), QStringLiteral("-")};
    // Runs mabrirtabelas_Click; mabrir in the menu before has the same caption but opens a plan.
    ui::Menu mabrirtabelas{mtabelas, QStringLiteral("mabrirtabelas"), QStringLiteral("Abrir...")};
    ui::Menu mnetwork{*this, QStringLiteral("mnetwork"), QStringLiteral("Network")};
    ui::Menu mimportarnetwork{mnetwork, QStringLiteral("mimportarnetwork"), QStringLiteral("Importar...")};
    ui::Menu mexportarnetwork{mnetwork, QStringLiteral("mexportarnetwork"), QStringLiteral("Exportar...")};
    ui::Menu m41{mnetwork, QStringLiteral("m41"), QStringLiteral("-")};
    ui::Menu mimportarnetworktable{mnetwork, QStringLiteral("mimportarnetworktable"), QStringLiteral("Importar ...")};
    ui::Menu mexportarnetworktable{mnetwork, QStringLiteral("mexportarnetworktable"), QStringLiteral("Exportar...")};
    ui::Menu mcurvas{*this, QStringLiteral("mcurvas"), QStringLiteral("Curva 'S'")};
    // Starts disabled, so it cannot be chosen until other code enables it.
    ui::Menu mcurvasr3{mcurvas, QStringLiteral("mcurvasr3"), QStringLiteral("PS...")};
    // A submenu: its four items match the drop-down of the toolbar's CurvaS button.
    ui::Menu mcurvasmsp{mcurvas, QStringLiteral("mcurvasmsp"), QStringLiteral("MSProject")};
    ui::Menu msimples{mcurvasmsp, QStringLiteral("msimples"), QStringLiteral("Simples...")};
    ui::Menu mconsolidado{mcurvasmsp, QStringLiteral("mconsolidado"), QStringLiteral("Consolidado...")};
    ui::Menu mactiveselection{mcurvasmsp, QStringLiteral("mactiveselection"), QStringLiteral("Seleção Ativa")};
    ui::Menu mprojetoativo{mcurvasmsp, QStringLiteral("mprojetoativo"), QStringLiteral("Projeto Ativo")};
    // Ticked by the constructor, unlike the other items of this menu.
    ui::Menu mescala{mcurvas, QStringLiteral("mescala"), QStringLiteral("Escala")};
    ui::Menu mimprimircurvas{mcurvas, QStringLiteral("mimprimircurvas"), QStringLiteral("Iimprimir")};
    ui::Menu mcopiarcurvas{mcurvas, QStringLiteral("mcopiarcurvas"), QStringLiteral("Copiar")};
    ui::Menu m51{mcurvas, QStringLiteral("m51"), QStringLiteral("-")};
    ui::Menu mfecharcurvas{mcurvas, QStringLiteral("mfecharcurvas"), QStringLiteral("Fechar")};
    // Has four submenus, mtable, mfields, mmytable and moptions; mntable and mviewfields open one
    // more level inside them.
    ui::Menu mexplorer{*this, QStringLiteral("mexplorer"), QStringLiteral("Explorer")};
    ui::Menu mqtable{mexplorer, QStringLiteral("mqtable"), QStringLiteral("Open")};
    ui::Menu m61{mexplorer, QStringLiteral("m61"), QStringLiteral("-")};
    ui::Menu mtable{mexplorer, QStringLiteral("mtable"), QStringLiteral("Table")};
    ui::Menu mntable{mtable, QStringLiteral("mntable"), QStringLiteral("New")};
    // Has the same caption as mtable, two levels up.
    ui::Menu mnewtable{mntable, QStringLiteral("mnewtable"), QStringLiteral("Table")};
    ui::Menu mnewfolder{mntable, QStringLiteral("mnewfolder"), QStringLiteral("Folder")};
    ui::Menu mnewroot{mntable, QStringLiteral("mnewroot"), QStringLiteral("Root")};
    ui::Menu m611{mtable, QStringLiteral("m611"), QStringLiteral("-")};
    ui::Menu mcuttable{mtable, QStringLiteral("mcuttable"), QStringLiteral("Cut")};
    ui::Menu mpastetable{mtable, QStringLiteral("mpastetable"), QStringLiteral("Paste")};
    ui::Menu m612{mtable, QStringLiteral("m612"), QStringLiteral("-")};
    ui::Menu mremovetable{mtable, QStringLiteral("mremovetable"), QStringLiteral("Remove Table")};
    ui::Menu mrename{mtable, QStringLiteral("mrename"), QStringLiteral("Rename")};
    ui::Menu m613{mtable, QStringLiteral("m613"), QStringLiteral("-")};
    ui::Menu msinglesel{mtable, QStringLiteral("msinglesel"), QStringLiteral("Single Select")};
    ui::Menu mfields{mexplorer, QStringLiteral("mfields"), QStringLiteral("Fields")};
    ui::Menu mcopytomytable{mfields, QStringLiteral("mcopytomytable"), QStringLiteral("Copy to My Table")};
    ui::Menu m621{mfields, QStringLiteral("m621"), QStringLiteral("-")};
    ui::Menu mviewfields{mfields, QStringLiteral("mviewfields"), QStringLiteral("View")};
    // Starts ticked together with mviewfieldslist, so the pair does not begin as an either-or
    // choice.
    ui::Menu mviewfieldsdetail{mviewfields, QStringLiteral("mviewfieldsdetail"), QStringLiteral("Detail")};
    ui::Menu mviewfieldslist{mviewfields, QStringLiteral("mviewfieldslist"), QStringLiteral("List")};
    ui::Menu mfieldsgridlines{mfields, QStringLiteral("mfieldsgridlines"), QStringLiteral("GridLines")};
    // m631 to m633 divide this submenu into four groups: preview, import and open, rows, and the
    // editing of fields.
    ui::Menu mmytable{mexplorer, QStringLiteral("mmytable"), QStringLiteral("My Table")};
    ui::Menu mqpreview{mmytable, QStringLiteral("mqpreview"), QStringLiteral("Preview")};
    ui::Menu mcloseqpreview{mmytable, QStringLiteral("mcloseqpreview"), QStringLiteral("Close Preview")};
    ui::Menu m631{mmytable, QStringLiteral("m631"), QStringLiteral("-")};
    ui::Menu mimportmytable{mmytable, QStringLiteral("mimportmytable"), QStringLiteral("Import Table")};
    ui::Menu mopenmytable{mmytable, QStringLiteral("mopenmytable"), QStringLiteral("Open Table")};
    ui::Menu m632{mmytable, QStringLiteral("m632"), QStringLiteral("-")};
    ui::Menu mrows{mmytable, QStringLiteral("mrows"), QStringLiteral("Rows")};
    ui::Menu mcloserows{mmytable, QStringLiteral("mcloserows"), QStringLiteral("Close Rows")};
    ui::Menu m633{mmytable, QStringLiteral("m633"), QStringLiteral("-")};
    ui::Menu mmovedown{mmytable, QStringLiteral("mmovedown"), QStringLiteral("Move Down")};
    ui::Menu mmoveup{mmytable, QStringLiteral("mmoveup"), QStringLiteral("Move Up")};
    ui::Menu mremovefield{mmytable, QStringLiteral("mremovefield"), QStringLiteral("Remove Field (s)")};
    ui::Menu mremoveallfields{mmytable, QStringLiteral("mremoveallfields"), QStringLiteral("Remove All Fields")};
    // m641 sets the show entry apart from the two removal entries, which follow the same pattern
    // as the pair that ends mmytable.
    ui::Menu moptions{mexplorer, QStringLiteral("moptions"), QStringLiteral("Options")};
    ui::Menu mshowoption{moptions, QStringLiteral("mshowoption"), QStringLiteral("Show Option")};
    ui::Menu m641{moptions, QStringLiteral("m641"), QStringLiteral("-")};
    ui::Menu mremoveoption{moptions, QStringLiteral("mremoveoption"), QStringLiteral("Remove Option  (s)")};
    ui::Menu mremovealloptions{moptions, QStringLiteral("mremovealloptions"), QStringLiteral("Remove All Options")};
    ui::Menu m62{mexplorer, QStringLiteral("m62"), QStringLiteral("-")};
    ui::Menu mcloseqtable{mexplorer, QStringLiteral("mcloseqtable"), QStringLiteral("Close")};
    ui::Menu mver{*this, QStringLiteral("mver"), QStringLiteral("Ver")};
    // Handled by this window, like mstatusbar; both start ticked.
    ui::Menu mtoolbar{mver, QStringLiteral("mtoolbar"), QStringLiteral("Barra de Ferramentas")};
    ui::Menu mstatusbar{mver, QStringLiteral("mstatusbar"), QStringLiteral("Barra de Status")};
    ui::Menu mferramentas{*this, QStringLiteral("mferramentas"), QStringLiteral("Ferramentas")};
    ui::Menu mnumerarpep{mferramentas, QStringLiteral("mnumerarpep"), QStringLiteral("Numerar Elemento PEP...")};
    ui::Menu malterarpep{mferramentas, QStringLiteral("malterarpep"), QStringLiteral("Alterar Elemento PEP...")};
    // The one item of this menu that starts disabled.
    ui::Menu mverificarpep{mferramentas, QStringLiteral("mverificarpep"), QStringLiteral("Verificar PEP Nivel 1...")};
    ui::Menu mcriaratv{mferramentas, QStringLiteral("mcriaratv"), QStringLiteral("Criar Atividade...")};
    ui::Menu m71{mferramentas, QStringLiteral("m71"), QStringLiteral("-")};
    // This item and mdizadimsp name the two directions of one conversion.
    ui::Menu mmspdizadi{mferramentas, QStringLiteral("mmspdizadi"), QStringLiteral("Converter MSP >> DizaDI...")};
    ui::Menu mdizadimsp{mferramentas, QStringLiteral("mdizadimsp"), QStringLiteral("Converter DizaDI >> MSP...")};
    ui::Menu m72{mferramentas, QStringLiteral("m72"), QStringLiteral("-")};
    ui::Menu malterarpepexcel{mferramentas, QStringLiteral("malterarpepexcel"), QStringLiteral("Alterar Elemento PEP no Excel...")};
    // The constructor marks this menu as the window list, so the open child windows appear in it
    // besides its three own items.
    ui::Menu mjanela{*this, QStringLiteral("mjanela"), QStringLiteral("Janela")};
    // This item and the next two are handled by the window itself.
    ui::Menu mvertical{mjanela, QStringLiteral("mvertical"), QStringLiteral("Vertical")};
    ui::Menu mhorizontal{mjanela, QStringLiteral("mhorizontal"), QStringLiteral("Horizontal")};
    ui::Menu mtabular{mjanela, QStringLiteral("mtabular"), QStringLiteral("Tabular")};
    ui::Menu mauxilio{*this, QStringLiteral("mauxilio"), QStringLiteral("Auxílio")};
    ui::Menu mauxiliogeral{mauxilio, QStringLiteral("mauxiliogeral"), QStringLiteral("Auxílio Geral")};
    ui::Menu msobrevek{mauxilio, QStringLiteral("msobrevek"), QStringLiteral("Sobre o Vek")};
    // A submenu: the two items under it carry the commands.
    ui::Menu mvekweb{mauxilio, QStringLiteral("mvekweb"), QStringLiteral("Vek on the Web")};
    ui::Menu mhomepage{mvekweb, QStringLiteral("mhomepage"), QStringLiteral("Vek Home Page")};
    ui::Menu msupport{mvekweb, QStringLiteral("msupport"), QStringLiteral("Online Support")};
  private:
    // This method and the three after it run once, from the constructor. DeclareToolbar and
    // DeclareStatusBar append, so a second call would double the buttons and panels.
    void DeclareToolbar();
    void DeclareStatusBar();
    void DeclareProgress();
    // Called last, after the starting values are set.
    void WireHandlers();

    // Not owned; used by reference for the life of the window.
    App& app_;
};
