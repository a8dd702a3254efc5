// SPDX-License-Identifier: MIT
#include "explorer/fqtable.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/menu_states.h"
#include "core/status_message.h"

namespace
{

// Builds the Tables Explorer window and handles its opening, its closing and its right-click
// menus. The constructor places the controls, makes the pictures and ties the events to the
// window's methods, while content waits for Form_Load, which sets tips and visibility, has
// SetupControls create the list columns and then calls the loaders for the tree, the fields and
// the options. Form_Unload is the counterpart: it switches the table menus off again and saves the
// tree and the explorer's state. TypeIcon and the tree handlers depend on the order in which the
// constructor adds the pictures, so these must change together.
struct Tip {
    const char* en;
    const char* pt;
};

// The pictures of ImageList1: the tree's closed and open nodes, then one per ABAP type (see TypeIcon).
struct ImageDef {
    const char* letter;
    ui::OleColor color;
};
// Position is meaning here, because pictures are addressed by a number that starts at 1: "+" is 1,
// "-" is 2, "C" is 3 and "s" is 11. An entry inserted in the middle would shift the icons that
// TypeIcon returns.
constexpr ImageDef kImages[] = {
    {"+", 0x40A0E0}, {"-", 0x20C0F0}, {"C", 0x808080}, {"N", 0x00A000}, {"P", 0x008080}, {"D", 0xC00000},
    {"T", 0xC06000}, {"X", 0x800080}, {"I", 0x0060C0}, {"F", 0x0000C0}, {"s", 0x606060},
};

} // namespace

fqtable::fqtable(ui::FormInit init, App& app) : Form(init, QStringLiteral("fqtable"), ui::FormKind::MdiChild), app_(app)
{
    SetCaption(QStringLiteral("Tables Explorer"));
    SetDesignClientSize(10770, 7650);
    Label1.Move(0, 30, 2505, 210);
    Label1.SetCaption(QStringLiteral("  Table"));
    TreeView1.Move(0, 240, 2505, 4695);
    ListView1.Move(2520, 0, 3375, 4935);
    ListView2.Move(5880, 0, 4335, 2415);
    ListView3.Move(5880, 2685, 4335, 1860);
    ListView4.Move(0, 4920, 10200, 2535);
    // The five buttons stand edge to edge: the last one starts at 5880 + 4 * 285 = 7020 and ends
    // at 7305, just left of Check1 at 7340.
    for (int i = 0; i <= 4; ++i)
        Command3(i).Move(5880 + 285 * i, 2400, 285, 285);
    Check1.Move(7340, 2400, 1185, 285);
    Check1.SetCaption(QStringLiteral("All Rows"));
    Text2.Move(8640, 2400, 1575, 285);
    Combo2.Move(5880, 4560, 1350, 315);
    Combo3.Move(7200, 4560, 630, 315);
    Text1.Move(7800, 4560, 1455, 315);
    Combo4.Move(9240, 4560, 630, 315);
    Command2.Move(9840, 4560, 315, 315);
    for (ui::ComboBox* box : {&Combo2, &Combo3, &Combo4})
        box->SetStyle(ui::vbComboDropdownList);
    for (const ImageDef& image : kImages)
        ImageList1.Add(ui::MakePicture(QString::fromLatin1(image.letter), image.color));
    const char* buttons[] = {"+", "x", "v", "^", "P"};
    for (int i = 0; i <= 4; ++i) {
        Command3(i).SetCaption(QString());
        Command3(i).SetStyle(1);
        Command3(i).SetPicture(ui::MakePicture(QString::fromLatin1(buttons[i]), 0xE0C080, 14));
    }
    Command2.SetCaption(QString());
    Command2.SetStyle(1);
    Command2.SetPicture(ui::MakePicture(QStringLiteral("+"), 0x80C080, 14));
    // Tab order is the order of this list, not that of the screen: Command3(0) gets 9, between
    // Text2 and Check1, while the other four buttons come last with 13 to 16.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TreeView1, &ListView1, &ListView2, &ListView3, &Combo2, &Combo3, &Text1, &Command2, &Text2, &Command3(0),
             &Check1, &Combo4, &ListView4, &Command3(1), &Command3(2), &Command3(3), &Command3(4)})
        c->SetTabIndex(tab++);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    for (ui::Control* list :
         std::initializer_list<ui::Control*>{&TreeView1, &ListView1, &ListView2, &ListView3, &ListView4}) {
        // The pointer is captured by value because the loop variable is gone when the event fires;
        // the controls it points to are members of the window.
        list->MouseMove = [this, list](int button, int, float x, float y) { List_MouseMove(*list, button, x, y); };
        list->MouseUp = [this, list](int button, int, float, float) { List_MouseUp(*list, button); };
    }
    auto defaultPointer = [this](int, int, float, float) { app_.ui.cursor().SetPointer(ui::vbDefault); };
    Check1.MouseMove = defaultPointer;
    Text2.MouseMove = defaultPointer;
    Command3.Wire([this, defaultPointer](ui::CommandButton& b, int index) {
        b.MouseMove = defaultPointer;
        b.Click = [this, index] { Command3_Click(index); };
    });
    TreeView1.BeforeLabelEdit = [this](int& cancel) { TreeView1_BeforeLabelEdit(cancel); };
    TreeView1.AfterLabelEdit = [this](int& cancel, QString& text) { TreeView1_AfterLabelEdit(cancel, text); };
    TreeView1.Click = [this] { TreeView1_Click(); };
    TreeView1.DblClick = [this] { TreeView1_DblClick(); };
    // Pictures 2 and 1 are the open and closed entries of kImages; new nodes are added with
    // picture 1, so they start out closed.
    TreeView1.Expand = [](ui::Node node) { node.SetImage(2); };
    TreeView1.Collapse = [](ui::Node node) { node.SetImage(1); };
    ListView2.ItemClick = [this](ui::ListItem item) {
        SetStatusMessage(app_, item.Text() + QLatin1Char(' ') + item.ToolTipText());
    };
    ListView3.AfterLabelEdit = [this](int& cancel, QString& text) { ListView3_AfterLabelEdit(cancel, text); };
    Command2.Click = [this] { app_.ui.busy().RunCommand([this] { Command2_Click(); }); };
    Combo2.Click = [this] { Combo2.SetToolTipText(Combo2.Text()); };
    Check1.Click = [this] { Check1_Click(); };
    Text2.Change = [this] { Text2_Change(); };
}

::fqtable& App::fqtable()
{
    // The window is created on the first call, and later calls return the same object as long as
    // fqtable_ is set. The leading :: is needed because inside App the plain name means this
    // method, not the class.
    if (!fqtable_)
        fqtable_ = &ui.Add<::fqtable>(*this);
    return *fqtable_;
}

// Maps an ABAP type letter to its picture in ImageList1. "N" is at position 0 and gives 4, "P"
// gives 5 and "s" gives 11. "C", an unknown letter, an empty text or one longer than a single
// character gives 3, the "C" picture. Case counts: "S" is not found and gives 3 as well.
int TypeIcon(const QString& typeLetter)
{
    static const QString letters = QStringLiteral("NPDTXIFs");
    const int at = typeLetter.size() == 1 ? letters.indexOf(typeLetter[0]) : -1;
    return at < 0 ? 3 : 4 + at;
}

void fqtable::Form_Load()
{
    const Settings& s = app_.settings;
    const bool pt = s.OptPT;
    // Entry i belongs to control i of the array tipped below, so both arrays must keep the same
    // order and the same length of ten, which the loop has fixed.
    const Tip tips[] = {
        {"Comparison operator", "Operador de comparação"},
        {"Logical conjunction", "Conjunção Lógica"},
        {"Contents should be between '  '", "Conteúdo deve estar entre '  '"},
        {"Maximum rows to import", "No. máximo de linhas para importar"},
        {"Add Option", "Adicionar Opção"},
        {"Copy to My Table", "Copiar para Minha Tabela"},
        {"Remove Fields", "Remover Campos"},
        {"Move Down", "Mover Abaixo"},
        {"Move Up", "Mover Acima"},
        {"Preview", "Vizualizar"},
    };
    ui::Control* tipped[] = {&Combo3,      &Combo4,      &Text1,       &Text2,       &Command2,
                             &Command3(0), &Command3(1), &Command3(2), &Command3(3), &Command3(4)};
    Combo2.SetToolTipText(QStringLiteral("FieldName"));
    // The texts are read as UTF-8 since the Portuguese ones hold accented letters, which
    // fromLatin1 would garble.
    for (int i = 0; i < 10; ++i)
        tipped[i]->SetToolTipText(QString::fromUtf8(pt ? tips[i].pt : tips[i].en));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &Combo3, &Combo4, &Text1, &Command2})
        c->SetVisible(false);
    fvek& main = app_.fvek();
    // With the rows panel switched off in the settings, its check box, row limit and five buttons
    // are hidden, and the menu item for closing it is disabled to match.
    if (!s.ChRow) {
        Check1.SetVisible(false);
        Text2.SetVisible(false);
        for (int i = 0; i <= 4; ++i)
            Command3(i).SetVisible(false);
        main.mcloserows.SetEnabled(false);
    }
    SetupControls();
    // The boxes are plain drop-down lists, so nothing can be typed into them; the empty last entry
    // is the way to choose no operator, and likewise no conjunction below.
    for (const char* op : {"EQ", "NE", "GE", "LE", "GT", "LT", "LIKE", ""})
        Combo3.AddItem(QString::fromLatin1(op));
    for (const char* conjunction : {"AND", "OR", ""})
        Combo4.AddItem(QString::fromLatin1(conjunction));
    Text1.SetText(QStringLiteral("'"));
    Text2.SetText(QString::number(app_.settings.sRows));
    // A stored limit of 0 is shown as 20, while 500 stays 500.
    if (Text2.Text() == QLatin1String("0"))
        Text2.SetText(QStringLiteral("20"));
    EnableTableMenus(app_);
    // SetupControls has to come before these calls, so that the lists already have their columns
    // when entries are put into them.
    LoadTablesExplorer();
    PasteListItem();
    LoadOptions();
    AddTreeNodes();
    ShowFieldsHint();
}

void fqtable::SetupControls()
{
    // RenameFolder turns single selection off while a label is edited, and
    // TreeView1_AfterLabelEdit turns it on again under the same setting.
    const bool single = app_.settings.ChSsl;
    TreeView1.SetImageList(&ImageList1);
    // Manual means that a click does not open a label for editing; RenameFolder starts it in code.
    TreeView1.SetLabelEdit(ui::tvwManual);
    TreeView1.SetSorted(true);
    TreeView1.SetSingleSel(single);
    TreeView1.SetHotTracking(single);
    // ValidateFolder refuses names that contain this character, as a node's path could otherwise
    // not be split back into its names.
    TreeView1.SetPathSeparator(QStringLiteral("\\"));
    TreeView1.SetIndentation(200);
    TreeView1.SetStyle(7);
    TreeView1.SetLineStyle(0);

    ListView1.SetSmallIcons(&ImageList1);
    ListView1.SetView(ui::lvwReport);
    ListView1.SetAllowColumnReorder(true);
    ListView1.SetLabelEdit(ui::lvwManual);
    ListView1.SetMultiSelect(true);
    ListView1.SetFullRowSelect(true);
    ListView1.AddColumn(QStringLiteral("C1"), QStringLiteral("FieldName"), 1800);
    ListView1.AddColumn(QStringLiteral("C2"), QStringLiteral("FieldText"), 3000);
    ListView1.AddColumn(QStringLiteral("C3"), QStringLiteral("Type"), 535);
    ListView1.AddColumn(QStringLiteral("C4"), QStringLiteral("Length"), 670, ui::lvwColumnRight);

    ListView2.SetSmallIcons(&ImageList1);
    ListView2.SetView(ui::lvwReport);
    ListView2.SetGridLines(true);
    ListView2.SetLabelEdit(ui::lvwManual);
    ListView2.SetMultiSelect(true);
    // The three widths add up to 2595 + 535 + 670 = 3800, the width of the single column in
    // ListView3 below.
    ListView2.AddColumn(QStringLiteral("C1"), QStringLiteral("My Table"), 2595);
    ListView2.AddColumn(QStringLiteral("C2"), QStringLiteral("Type"), 535);
    ListView2.AddColumn(QStringLiteral("C3"), QStringLiteral("Length"), 670, ui::lvwColumnRight);

    ListView3.SetView(ui::lvwReport);
    ListView3.SetGridLines(true);
    // Unlike the other lists, this one lets the user edit a line in place; the new text goes
    // through ListView3_AfterLabelEdit.
    ListView3.SetLabelEdit(ui::lvwAutomatic);
    ListView3.SetMultiSelect(true);
    ListView3.AddColumn(QStringLiteral("C1"), QStringLiteral("Options"), 3800);

    ListView4.SetView(ui::lvwReport);
    ListView4.SetGridLines(true);
    ListView4.AddColumn(QStringLiteral("C1"), QStringLiteral("Preview"), 10200);

    // The menus belong to the main window, so their marks are set to what ListView1 has just been
    // given: report view, and no grid lines.
    fvek& main = app_.fvek();
    main.mcloseqpreview.SetEnabled(true);
    main.mfieldsgridlines.SetChecked(false);
    main.mviewfieldsdetail.SetChecked(true);
    main.mviewfieldslist.SetChecked(false);
}

void fqtable::Form_Activate()
{
    DisableCurveMenus(app_);
}

// The window cannot close under a running preview or import, which use its lists.
void fqtable::Form_QueryUnload(int& cancel, int)
{
    // The Running guard holds this flag and clears it when its scope ends, also when an exception
    // leaves it, so the window cannot stay locked open.
    if (running_)
        cancel = 1;
}

void fqtable::Form_Unload(int&)
{
    DisableTableMenus(app_);
    // The result is ignored, so the saves below run whether or not the read succeeds.
    ReadLIMytable();
    // The cut list does not outlive the window: SaveTree puts the whole tree where it was kept, which a Paste
    // in the next window would take for the cut list.
    cutKey.clear();
    SaveTree();
    SaveTablesExplorer();
    SetStatusMessage(app_, QString());
}

void fqtable::List_MouseUp(ui::Control& list, int button)
{
    if (button != ui::vbRightButton)
        return;
    fvek& main = app_.fvek();
    // The sender is recognised by its address. ListView2 and ListView4 both fall through to the My
    // Table menu, and so would a further list wired to this handler.
    if (&list == &TreeView1)
        PopupMenu(main.mtable);
    else if (&list == &ListView1)
        PopupMenu(main.mfields);
    else if (&list == &ListView3)
        PopupMenu(main.moptions);
    else
        PopupMenu(main.mmytable);
}
