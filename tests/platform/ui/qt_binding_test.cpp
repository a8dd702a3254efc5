// SPDX-License-Identifier: MIT
// The Qt binding: model writes reach the widgets without raising events again, user input in a widget
// raises the model's event once, and a sample main window renders offscreen with readable text.

#include "platform/ui/basic_controls.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/picture_controls.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_display.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/testing/form_snapshot.h"
#include "platform/ui/testing/real_mouse.h"
#include "platform/ui/testing/scripted_ports.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/ui_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ui;
using ui::testing::ScriptedPorts;

namespace
{

// Ties model forms to real Qt widgets and checks both directions: model writes change the widget
// without raising a second event, and input at the widget reaches the model's handlers. The form
// classes lay out menus, bars, tabs and lists in their constructors, in twips. The tests then bind
// a form, mostly through QtWindows::Ensure, reach a control's widget through its binder, and look
// at its properties, events or pixels. Binding has to come first, because the widgets are made
// from the model as it stands then. Two tests use a real QtDisplay in place of the scripted one.
class fmain : public Form
{
  public:
    explicit fmain(FormInit init) : Form(init, QStringLiteral("fmain"), FormKind::MdiParent)
    {
        SetCaption("Vek - Sample main window");
        SetDesignClientSize(10620, 6105);
        SetBackColor(vbApplicationWorkspace);
        mjanela.SetWindowList(true);
        const OleColor colours[] = {RGB(0, 120, 215), RGB(16, 124, 16), RGB(200, 80, 0), RGB(120, 60, 160)};
        const QString letters[] = {"C", "L", "E", "O", "I", "X", "T", "R", "P", "S"};
        // The toolbar numbers its images from 1, so image 10 is letters[9], the "S", in colours[9
        // % 4], the second colour. Image 0 on the separators means none.
        for (int i = 0; i < 10; ++i)
            ImageList1.Add(MakePicture(letters[i], colours[i % 4]));
        Toolbar1.SetImageList(&ImageList1);
        const struct {
            const char* key;
            int style, image;
            const char* tip;
        } buttons[] = {{"Conectar", tbrDefault, 1, "Connect to R/3 System"},
                       {"ErrorLog", tbrDefault, 3, "Open Error Log"},
                       {"", tbrSeparator, 0, ""},
                       {"Abrir", tbrDefault, 4, "Open Project MSP"},
                       {"Importar", tbrDefault, 5, "Import SAP R/3 PS >> MSProject"},
                       {"Exportar", tbrDefault, 6, "Export MSProject >> SAP R/3 PS"},
                       {"", tbrSeparator, 0, ""},
                       {"CurvaS", tbrDropdown, 9, "'S' Curve for MSProject"},
                       {"Sair", tbrDefault, 10, "Exit"}};
        for (const auto& b : buttons)
            Toolbar1.AddButton(b.key, b.style, b.image).SetToolTipText(b.tip);
        // Buttons are found by key, so the drop-down entries can be added once the table is
        // through. The separators have empty keys and cannot be looked up this way.
        Toolbar1.Buttons("CurvaS").AddButtonMenu("Simples...", "Simples");
        Toolbar1.Buttons("CurvaS").AddButtonMenu("Consolidado...", "Consolidado");
        // The first panel takes what the others leave. They need 1700 + 740 = 2440 twips, and
        // reserving 2680 leaves 240 to spare.
        StatusBar1.AddPanel({}, "Welcome to Vek - good morning!").SetWidth(10620 - 2680);
        auto connection = StatusBar1.AddPanel("conectar", "Disconnected ");
        connection.SetWidth(1700);
        connection.SetPicture(MakePicture("D", RGB(200, 0, 0), 14));
        StatusBar1.AddPanel({}, {}, sbrTime).SetWidth(740);
        Resize = [this] {
            // At 2680 twips or less the subtraction would give a zero or negative width, so the
            // panel keeps its last one. At the design width it gets 10620 - 2680 = 7940.
            if (ScaleWidth() > 2680)
                StatusBar1.Panels(1).SetWidth(ScaleWidth() - 2680);
        };
    }
    // The first argument is the parent, either the form for a top-level menu or another menu for
    // an entry. A parent has to be declared before its entries, because members are built in this
    // order. A caption of "-" makes a separator line.
    Menu mr3system{*this, "mr3system", "&R/3 System"};
    Menu mconectar{mr3system, "mconectar", "Connect..."};
    Menu m11{mr3system, "m11", "-"};
    Menu msair{mr3system, "msair", "Exit"};
    Menu mprojeto{*this, "mprojeto", "Project"};
    Menu mimportar{mprojeto, "mimportar", "Import PS..."};
    Menu mexportar{mprojeto, "mexportar", "Export MSP..."};
    Menu mjanela{*this, "mjanela", "Window"};
    Menu mvertical{mjanela, "mvertical", "Tile Vertically"};
    Menu mauxilio{*this, "mauxilio", "Help"};
    Menu msobrevek{mauxilio, "msobrevek", "About Vek"};
    // Declared before the toolbar that keeps a pointer to it, so it is also destroyed after the
    // toolbar.
    ImageList ImageList1{*this, "ImageList1"};
    Toolbar Toolbar1{*this, "Toolbar1"};
    StatusBar StatusBar1{*this, "StatusBar1"};
};

class foptions : public Form
{
  public:
    explicit foptions(FormInit init) : Form(init, QStringLiteral("foptions"), FormKind::MdiChild)
    {
        SetCaption("Processing Options for MSProject");
        SetDesignClientSize(5600, 3800);
        SSTab1.Move(120, 120, 5360, 3000);
        SSTab1.SetTabs(2);
        SSTab1.SetTabCaption(0, "Project");
        SSTab1.SetTabCaption(1, "User Field");
        Frame1.Move(240, 480, 2700, 1500);
        // The second argument is the tab page, counted from 0, so the frame shows with "Project"
        // and not with "User Field".
        Frame1.SetContainer(SSTab1, 0);
        Frame1.SetCaption("      Project ");
        LabelProj.Move(120, 330, 900, 255);
        LabelProj.SetCaption("Profile:");
        LabelProj.SetContainer(Frame1);
        cbperfilproj.Move(1020, 300, 1560, 315);
        cbperfilproj.SetContainer(Frame1);
        cbperfilproj.AddItem("ZPS0001 > Standard project");
        // The text need not equal a row of the list: the row carries a description after the code,
        // and the text holds the code alone.
        cbperfilproj.SetText("ZPS0001");
        Text1.Move(1020, 780, 1560, 315);
        // The binding test expects to find this value in the line edit, to prove that design
        // values reach a new widget.
        Text1.SetText("0000-00");
        Text1.SetContainer(Frame1);
        Option6.Move(3120, 600, 1800, 255);
        Option6.SetCaption("English");
        Option6.SetValue(true);
        Option6.SetContainer(SSTab1, 0);
        Option7.Move(3120, 900, 1800, 255);
        Option7.SetCaption("Português");
        Option7.SetContainer(SSTab1, 0);
        Check1.Move(3120, 1260, 2000, 255);
        Check1.SetCaption("Update options");
        Check1.SetValue(vbChecked);
        Check1.SetContainer(SSTab1, 0);
        caplicar.Move(1800, 3240, 1100, 375);
        caplicar.SetCaption("&Apply");
        ccancelar.Move(3000, 3240, 1100, 375);
        ccancelar.SetCaption("Cancel");
        cok.Move(4200, 3240, 1100, 375);
        cok.SetCaption("OK");
        cok.SetDefault(true);
    }
    TabStrip SSTab1{*this, "SSTab1"};
    Frame Frame1{*this, "Frame1"};
    Label LabelProj{*this, "LabelProj"};
    ComboBox cbperfilproj{*this, "cbperfilproj"};
    TextBox Text1{*this, "Text1"};
    OptionButton Option6{*this, "Option6"};
    OptionButton Option7{*this, "Option7"};
    CheckBox Check1{*this, "Check1"};
    CommandButton caplicar{*this, "caplicar"};
    CommandButton ccancelar{*this, "ccancelar"};
    CommandButton cok{*this, "cok"};
};

class fexplorer : public Form
{
  public:
    explicit fexplorer(FormInit init) : Form(init, QStringLiteral("fexplorer"), FormKind::MdiChild)
    {
        SetCaption("Tables Explorer");
        SetDesignClientSize(6000, 3600);
        Label1.Move(0, 30, 2200, 210);
        Label1.SetCaption("  Table > 1 Folders 2 Tables");
        TreeView1.Move(0, 240, 2200, 3300);
        ListView1.Move(2220, 0, 3780, 3540);
        ListView1.SetView(lvwReport);
        ListView1.SetGridLines(true);
        ListView1.AddColumn("C1", "FieldName", 1200);
        ListView1.AddColumn("C2", "FieldText", 1800);
        ListView1.AddColumn("C3", "Length", 700, lvwColumnRight);
        // The rows are added in Load and not in the constructor, so a first touch such as
        // ListItems(2) fills the lists before it looks anything up.
        Load = [this] {
            // An empty relative makes a root node. The children name their parent by key, so the
            // parent has to be added first.
            TreeView1.Add({}, tvwLast, "SAP", "SAP", 0);
            TreeView1.Add("SAP", tvwChild, "PROJ", "PROJ");
            TreeView1.Add("SAP", tvwChild, "PRPS", "PRPS");
            // The double-click test needs the children's rectangles, and Qt gives an empty one for
            // a row under a collapsed parent.
            TreeView1.Nodes("SAP").SetExpanded(true);
            TreeView1.Nodes("PROJ").SetForeColor(vbBlue);
            // Index 0 appends instead of inserting in front: POST1, added second with the same
            // index, becomes item 2.
            auto item = ListView1.Add(0, {}, "PSPNR");
            // Sub-item 1 is the second column, because the item's own text fills the first.
            item.SetSubItems(1, "Project definition");
            item.SetSubItems(2, "8");
            item = ListView1.Add(0, {}, "POST1");
            item.SetSubItems(1, "Short description");
            item.SetSubItems(2, "40");
        };
    }
    Label Label1{*this, "Label1"};
    TreeView TreeView1{*this, "TreeView1"};
    ListView ListView1{*this, "ListView1"};
    // Gets no place in this constructor. The double-click test gives it a position and rows.
    ListBox List1{*this, "List1"};
};

struct Ui {
    ScriptedPorts script;
    UiContext ui{script.ports()};
};

// The cast is unchecked, so the control must already be bound by a ControlBinder, which means its
// form has been given a Qt window.
QWidget* WidgetOf(Control& control)
{
    return static_cast<ControlBinder*>(control.binder())->widget();
}

// A small dialog whose button stores the typed text and hides the form. Hiding is what ends a
// modal Show.
class flogon : public Form
{
  public:
    explicit flogon(FormInit init) : Form(init, QStringLiteral("flogon"))
    {
        cok.Click = [this] {
            user = Text1.Text();
            Hide();
        };
    }
    TextBox Text1{*this, "Text1"};
    CommandButton cok{*this, "cok"};
    QString user;
};

} // namespace

TEST(QtBinding, AModalFormRunsANestedEventLoopUntilTheModelHidesIt)
{
    ScriptedPorts script;
    QtDisplay display;
    Ports ports = script.ports();
    // Just the display is replaced; the other ports stay scripted. The display is declared before
    // the context and so outlives it.
    ports.display = &display;
    UiContext ui(ports);
    auto& f = ui.Add<flogon>();
    // Queued before Show, because Show does not return until the form is hidden. The timer fires
    // inside the nested event loop, when the widgets exist.
    QTimer::singleShot(0, [&] {
        auto* line = qobject_cast<QLineEdit*>(static_cast<ControlBinder*>(f.Text1.binder())->widget());
        ASSERT_NE(line, nullptr);
        // textEdited is the signal Qt sends for typing and not for setText. Emitting it directly
        // gives the model the text as user input, although the widget's own text does not change.
        Q_EMIT line->textEdited("DEVELOPER");
        static_cast<QPushButton*>(static_cast<ControlBinder*>(f.cok.binder())->widget())->click();
    });
    f.Show(vbModal);
    EXPECT_EQ(f.user, "DEVELOPER");
    EXPECT_FALSE(f.Visible());
}

TEST(QtBinding, ADialogNothingPlacedOpensCentredOnTheMainWindow)
{
    ScriptedPorts script;
    QtDisplay display;
    Ports ports = script.ports();
    ports.display = &display;
    UiContext ui(ports);
    auto& main = ui.Add<fmain>();
    // Moved away from the origin, so that a dialog left in the screen's corner would not pass as
    // centred.
    main.Move(1500, 1500);
    main.Show();
    auto& dialog = ui.Add<flogon>();
    dialog.SetWidth(3000);
    dialog.SetHeight(1500);
    dialog.Show();
    // Compares the two horizontal centres. The main window's width goes to whole pixels and back
    // to twips, as a real window has whole pixels, and four pixels of difference are allowed.
    EXPECT_NEAR(dialog.Left() + dialog.Width() / 2, main.Left() + PixelsFromTwips(main.ScaleWidth()) * kTwipsPerPixel / 2,
                4 * kTwipsPerPixel);
    EXPECT_GT(dialog.Top(), main.Top()) << "not over the main window's menu";
    // The second Show must not centre again, or a window the user had moved would jump back.
    const int placed = dialog.Left();
    dialog.Hide();
    dialog.Show();
    EXPECT_EQ(dialog.Left(), placed) << "a placed window stays where it is";
    dialog.Hide();
    main.Hide();
}

TEST(QtBinding, ModelWritesReachWidgetsAndUserInputRaisesEventsOnce)
{
    Ui t;
    auto& f = t.ui.Add<foptions>();
    // An MDI child needs a parent form in the same context. It is registered for that alone, hence
    // the cast that marks it as used.
    auto& main = t.ui.Add<fmain>();
    (void)main;
    int changes = 0, clicks = 0;
    f.Text1.Change = [&] { ++changes; };
    f.Check1.Click = [&] { ++clicks; };
    f.Show();

    QtWindows windows;
    // Show went to the scripted display, so the widgets are first made here and start from the
    // model's current values.
    windows.Ensure(f);
    auto* line = qobject_cast<QLineEdit*>(static_cast<ControlBinder*>(f.Text1.binder())->widget());
    auto* check = qobject_cast<QCheckBox*>(static_cast<ControlBinder*>(f.Check1.binder())->widget());
    ASSERT_TRUE(line && check);
    EXPECT_EQ(line->text(), "0000-00");

    // The model raises Change once and then updates the line edit. If that update came back as
    // user input, the count would be 2.
    f.Text1.SetText("1234-56");
    EXPECT_EQ(line->text(), "1234-56");
    EXPECT_EQ(changes, 1) << "the widget's update raised no second Change";
    Q_EMIT line->textEdited("typed");
    EXPECT_EQ(f.Text1.Text(), "typed");
    EXPECT_EQ(changes, 2);

    // The design value is checked, so this write is a real change and raises the first Click. The
    // widget's click then toggles it back to checked and raises the second.
    f.Check1.SetValue(vbUnchecked);
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    check->click();
    EXPECT_EQ(f.Check1.Value(), vbChecked);
    EXPECT_EQ(check->checkState(), Qt::Checked);
    EXPECT_EQ(clicks, 2) << "one Click for the code write, one for the user's click";
}

TEST(QtBinding, MouseOnAFormsBackgroundReachesTheForm)
{
    Ui t;
    auto& main = t.ui.Add<fmain>();
    auto& options = t.ui.Add<foptions>();
    options.Show();
    // Keeps the child in the top left corner, so that the far corner of the workspace is bare
    // background.
    options.Move(0, 0, 3000, 2000);
    QStringList heard;
    for (Form* f : {static_cast<Form*>(&main), static_cast<Form*>(&options)}) {
        // Copied into the handlers by value, because it ends with this pass of the loop while the
        // handlers live on.
        const QString name = f->Name();
        f->MouseDown = [&heard, name](int button, int, float, float) {
            heard << name + " down " + QString::number(button);
        };
        f->MouseUp = [&heard, name](int button, int, float, float) {
            heard << name + " up " + QString::number(button);
        };
        f->MouseMove = [&heard, name](int, int, float x, float y) {
            // A position that is not positive on both axes is written as "?", so a wrong
            // conversion of coordinates shows up in the comparison below.
            heard << name + (x > 0 && y > 0 ? " move" : " ?");
        };
    }
    QtWindows windows;
    FormWindow& w = windows.Ensure(main);
    windows.Ensure(options);
    // An MDI area takes mouse events on its empty space in its viewport, so events sent to the
    // window's frame would not test this path.
    QWidget* workspace = w.mdiArea()->viewport();
    const auto send = [](QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent e(type, at, to->mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                      Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QCoreApplication::sendEvent(to, &e);
    };
    const QPoint empty(workspace->width() - 5, workspace->height() - 5);
    send(workspace, QEvent::MouseButtonRelease, empty, Qt::RightButton);
    send(workspace, QEvent::MouseMove, empty, Qt::NoButton);
    FormWindow& child = windows.Ensure(options);
    send(child.client(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    send(child.client(), QEvent::MouseMove, QPoint(12, 12), Qt::NoButton);
    // The model numbers the left button 1 and the right button 2. The workspace's events go to the
    // parent form, and the child's client area reports to the child.
    EXPECT_EQ(heard, QStringList({"fmain up 2", "fmain move", "foptions down 1", "foptions move"}));
}

TEST(QtBinding, AccentsOnCapitalsShowInsideALabelOfTheDesignedHeight)
{
    // Both labels have the same size and the same letters apart from the accent, so any extra ink
    // in the first comes from the accent.
    class flabels : public Form
    {
      public:
        explicit flabels(FormInit init) : Form(init, QStringLiteral("flabels"))
        {
            accented.Move(0, 0, 1860, 255);
            accented.SetCaption(QString::fromUtf8("Área"));
            plain.Move(0, 300, 1860, 255);
            plain.SetCaption(QStringLiteral("Area"));
        }
        Label accented{*this, "accented"};
        Label plain{*this, "plain"};
    };
    Ui t;
    auto& f = t.ui.Add<flabels>();
    QtWindows windows;
    windows.Ensure(f);
    const auto inked = [](Label& label) {
        QWidget* w = static_cast<ControlBinder*>(label.binder())->widget();
        const QImage image = w->grab().toImage();
        // The bottom right corner serves as the background colour, which holds as long as the
        // caption does not reach that far.
        const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != background;
        return count;
    };
    // A clipped accent would leave the two counts nearly equal. The margin of 2 keeps a stray
    // pixel from passing as an accent.
    EXPECT_GT(inked(f.accented), inked(f.plain) + 2) << "the acute accent is drawn, not cut off";
}

TEST(QtBinding, TheStatusClockRefreshesWhenItsTextChanges)
{
    // With seconds in the format the text next changes at the full second: 1000 - 250 = 750 ms.
    EXPECT_EQ(ClockRefreshMs(QStringLiteral("HH:mm:ss"), QTime(9, 15, 30, 250)), 750);
    // Without seconds it waits for the full minute: 60000 - 30250 = 29750 ms.
    EXPECT_EQ(ClockRefreshMs(QStringLiteral("h:mm AP"), QTime(9, 15, 30, 250)), 29750);
    // Exactly on the minute the wait is a whole minute and not 0, which would make the timer fire
    // again at once.
    EXPECT_EQ(ClockRefreshMs(QStringLiteral("HH:mm"), QTime(9, 15, 0, 0)), 60000);
}

TEST(QtBinding, AWindowTheUserMovesKeepsItsNewPlace)
{
    Ui t;
    auto& main = t.ui.Add<fmain>();
    main.Move(600, 300);
    {
        QtWindows windows;
        QWidget* frame = windows.Ensure(main).frame();
        // Lets Qt treat the window as shown, with layout and move events, without putting it on a
        // screen.
        frame->setAttribute(Qt::WA_DontShowOnScreen);
        frame->show();
        // The widget moves in pixels and the model must report twips, so both coordinates are
        // multiplied by kTwipsPerPixel. The events are processed first so that the move reaches
        // the model.
        frame->move(200, 100);
        QCoreApplication::processEvents();
        EXPECT_EQ(main.Left(), 200 * kTwipsPerPixel);
        EXPECT_EQ(main.Top(), 100 * kTwipsPerPixel);
        frame->hide();
    }
    // The window goes before its form does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(QtBinding, ASelectedRowOfAGridLinedListShowsTheHighlight)
{
    Ui t;
    auto& explorer = t.ui.Add<fexplorer>();
    // This touch also loads the form and so creates the rows. The selection is made before any
    // widget exists, so binding has to carry it over. Item 2 of the model is row 1 in Qt.
    explorer.ListView1.ListItems(2).SetSelected(true);
    QtWindows windows;
    windows.Ensure(explorer);
    auto* list = qobject_cast<QTreeWidget*>(static_cast<ControlBinder*>(explorer.ListView1.binder())->widget());
    ASSERT_NE(list, nullptr);
    // Gives the list its design size, so that the rows and the second column lie inside the
    // grabbed image.
    list->resize(PixelsFromTwips(3780), PixelsFromTwips(3540));
    const QImage image = list->viewport()->grab().toImage();
    const QColor highlight = QGuiApplication::palette().highlight().color();
    for (int row : {0, 1}) {
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        // A blank spot at the end of the description cell, clear of the text and the grid line.
        const QPoint spot(list->columnViewportPosition(1) + list->columnWidth(1) - 6, r.center().y());
        // Both rows are checked: the selected one must show the highlight, and the other must not.
        EXPECT_EQ(image.pixelColor(spot) == highlight, row == 1) << "row " << row;
    }
}

TEST(QtBinding, ASampleMainWindowRendersOffscreen)
{
    Ui t;
    auto& main = t.ui.Add<fmain>();
    auto& options = t.ui.Add<foptions>();
    auto& explorer = t.ui.Add<fexplorer>();
    options.Show();
    explorer.Show();
    // The children are placed apart so that both can be seen in the picture, and options is
    // activated last so that it is the active one.
    options.Move(120, 120);
    explorer.Move(4200, 1500);
    options.UserActivate();

    const QString path = ui::testing::SaveFormPng(main, "sample_main_window");
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), PixelsFromTwips(main.ScaleWidth()));
    // The Resize handler sets this width from ScaleWidth, so the value shows that rendering left
    // the client area at its design width.
    EXPECT_EQ(main.StatusBar1.Panels(1).Width(), 10620 - 2680);
    ui::testing::SaveFormPng(options, "sample_options_child");
    ui::testing::SaveFormPng(explorer, "sample_explorer_child");
}

TEST(QtBinding, ARealDoubleClickOnATreeOrListItemRaisesDblClickOnce)
{
    struct Case {
        const char* name;
        // Wires the counters (a Click handler that changes the item, as the program's handlers do) and says
        // where the second item of the control lies.
        std::function<QPoint(fexplorer&, QWidget*, int& clicks, int& dblClicks)> wire;
        std::function<QString(fexplorer&)> chosen;
        const char* expected;
    };
    // Each row finds the second item of its own kind of widget, so the unchecked casts inside are
    // right for that row alone. The row order must match the controls array further down.
    const Case cases[] = {
        {"tree",
         [](fexplorer& f, QWidget* w, int& clicks, int& dblClicks) {
             f.TreeView1.Click = [&f, &clicks] {
                 ++clicks;
                 f.TreeView1.SelectedItem().SetForeColor(vbRed);
             };
             f.TreeView1.DblClick = [&dblClicks] { ++dblClicks; };
             auto* tree = static_cast<QTreeWidget*>(w);
             // The first top-level node is SAP and its child 1 is PRPS, the key expected below.
             return tree->visualItemRect(tree->topLevelItem(0)->child(1)).center();
         },
         [](fexplorer& f) { return f.TreeView1.SelectedItem().Key(); }, "PRPS"},
        {"list view",
         [](fexplorer& f, QWidget* w, int& clicks, int& dblClicks) {
             f.ListView1.ItemClick = [&clicks](ListItem item) {
                 ++clicks;
                 item.SetSubItems(1, "clicked");
             };
             f.ListView1.DblClick = [&dblClicks] { ++dblClicks; };
             auto* list = static_cast<QTreeWidget*>(w);
             return list->visualItemRect(list->topLevelItem(1)).center();
         },
         [](fexplorer& f) { return f.ListView1.SelectedItem().Text(); }, "POST1"},
        {"list box",
         [](fexplorer& f, QWidget* w, int& clicks, int& dblClicks) {
             f.List1.Click = [&f, &clicks] {
                 ++clicks;
                 // The handler renames the row in the middle of the double click, so the chosen
                 // text is "clicked" and no longer "second".
                 f.List1.SetList(f.List1.ListIndex(), "clicked");
             };
             f.List1.DblClick = [&dblClicks] { ++dblClicks; };
             auto* list = static_cast<QListWidget*>(w);
             return list->visualItemRect(list->item(1)).center();
         },
         [](fexplorer& f) { return f.List1.List(f.List1.ListIndex()); }, "clicked"},
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A new context for each case keeps handlers, selections and changed items from leaking
        // into the next one.
        Ui t;
        auto& main = t.ui.Add<fmain>();
        auto& f = t.ui.Add<fexplorer>();
        f.List1.Move(0, 0, 2200, 1000);
        f.List1.AddItem("first");
        f.List1.AddItem("second");
        f.Show();
        QtWindows windows;
        // Both windows are shown, because the explorer is a child inside the main window and has
        // no visible area while its parent is hidden.
        for (Form* form : {static_cast<Form*>(&main), static_cast<Form*>(&f)}) {
            FormWindow& window = windows.Ensure(*form);
            window.top()->setAttribute(Qt::WA_DontShowOnScreen);
            window.top()->show();
        }
        // Layout has to settle before the item rectangles are read, or the click could land beside
        // the row.
        QApplication::processEvents();
        Control* controls[] = {&f.TreeView1, &f.ListView1, &f.List1};
        auto* view = qobject_cast<QAbstractItemView*>(WidgetOf(*controls[i]));
        ASSERT_NE(view, nullptr);
        int clicks = 0, dblClicks = 0;
        const QPoint at = c.wire(f, view, clicks, dblClicks);
        ui::testing::DoubleClick(view->viewport(), at);
        EXPECT_EQ(dblClicks, 1);
        // A double click may raise Click once or for both presses, so only a minimum is checked,
        // while DblClick must come exactly once.
        EXPECT_GE(clicks, 1);
        EXPECT_EQ(c.chosen(f), QString::fromLatin1(c.expected));
    }
}

TEST(QtBinding, AStatusPanelAfterTheFirstShowsItsWholeText)
{
    Ui t;
    auto& main = t.ui.Add<fmain>();
    // Panels are counted from 1, so this is the connection panel. Its new text is longer than the
    // one the form was designed with.
    StatusPanel connected = main.StatusBar1.Panels(2);
    connected.SetText("DEV 100 VEKDEMO ");
    connected.SetPicture(MakePicture("C", RGB(0, 160, 0), 14));
    const QString path = ui::testing::SaveFormPng(main, "status_bar_logged_on");
    EXPECT_FALSE(QImage(path).isNull());

    QtWindows windows;
    FormWindow& window = windows.Ensure(main);
    window.top()->setAttribute(Qt::WA_DontShowOnScreen);
    window.top()->show();
    QApplication::processEvents();
    QWidget* bar = WidgetOf(main.StatusBar1);
    ASSERT_NE(bar, nullptr);
    const QFontMetrics metrics = bar->fontMetrics();
    // The layout is computed with the bar's own font and size, so the rectangles match what that
    // widget would paint.
    const QList<QRect> rects = StatusPanelRects(main.StatusBar1, metrics, bar->width(), bar->height());
    ASSERT_EQ(rects.size(), 3);
    // Besides the text, the panel has to hold the picture of 14 pixels and 6 more for spacing.
    EXPECT_GE(rects[1].width(), metrics.horizontalAdvance(connected.Text()) + 14 + 6) << "the text is not cut";
    const QString clock = QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    EXPECT_GE(rects[2].width(), metrics.horizontalAdvance(clock) + 6) << "nor is the clock's";
    // QRect::right is the last pixel inside the rectangle, so 2 more must land on the bar's last
    // pixel, width - 1. That leaves a gap of two pixels at the edge.
    EXPECT_EQ(rects[2].right() + 2, bar->width() - 1) << "the clock stays inside the bar";
}
