// SPDX-License-Identifier: MIT
// Every command of the main window's menus that is built, clicked through its menu item as a user does:
// each has to do something a user can see. A handler that nobody wired onto its item fails here.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Clicks the menu items listed in a table and checks that each has an effect outside its handler:
// a form shown, a file dialog asked for, a program started, a changed connection. For each row a
// fresh app with a simulated SAP system is started, the row's preparation queues answers and
// state, the item is clicked, and the row's check looks at the result. fchild is an empty child
// form that gives the window-arranging commands something to move.
class fchild : public ui::Form
{
  public:
    fchild(ui::FormInit init, const QString& name) : Form(init, name, ui::FormKind::MdiChild) {}
};

struct MenuCase {
    // A pointer to member, so the table can name an item before any window exists; it is bound to
    // the window of each row's own app.
    ui::Menu fvek::*item;
    std::function<void(TestApp&)> prepare; // answers and state the command needs
    std::function<bool(TestApp&)> acted;   // what the user sees afterwards
};

// Has to run before the click, because the form is shown and hidden again while the click is being
// handled.
void CloseModal(TestApp& t, const char* form)
{
    t.script.display.OnModal(QString::fromLatin1(form), [](ui::Form& f) { f.Hide(); });
}

// Matches a whole entry, so a modal form must be named with its suffix, as in "ferrorlog (modal)".
bool Shown(TestApp& t, const char* what)
{
    return t.script.display.shown().contains(QString::fromLatin1(what));
}

// Puts both children at the same place, so any arrangement has to change the text that ChildPlaces
// gives.
void TwoChildren(TestApp& t)
{
    for (const char* name : {"fa", "fb"}) {
        auto& child = t->ui.Add<fchild>(QString::fromLatin1(name));
        child.Show();
        child.Move(0, 0, 3000, 2000);
    }
}

// Each place ends in a space, so two children at the origin give "0,0 0,0 " with the trailing
// space that the checks compare with.
QString ChildPlaces(TestApp& t)
{
    QString places;
    for (ui::Form* child : t->fvek().MdiChildren())
        places += QStringLiteral("%1,%2 ").arg(child->Left()).arg(child->Top());
    return places;
}

// Rows that need a connection check the logon inside prepare, so a failed logon is reported apart
// from a command that does nothing. For file dialogs a cancelled request is proof enough that the
// command ran.
const MenuCase kCases[] = {
    {&fvek::mconectar, [](TestApp& t) { t.QueueLogon(); }, [](TestApp& t) { return t->sap.gConnected; }},
    {&fvek::mdesconectar, [](TestApp& t) { EXPECT_TRUE(t.LogOn()); }, [](TestApp& t) { return !t->sap.gConnected; }},
    {&fvek::msapsysinfo, [](TestApp& t) { EXPECT_TRUE(t.LogOn()); },
     [](TestApp& t) { return !t.sap->ui.systemInformation.isEmpty(); }},
    {&fvek::msaplogon,
     [](TestApp& t) { t.fakes.files->Place(QStringLiteral("saplogon"), QStringLiteral("/opt/sap/saplogon")); },
     [](TestApp& t) { return !t.fakes.programs->started.empty(); }},
    {&fvek::merrorlogset, [](TestApp& t) { CloseModal(t, "ferrorlog"); },
     [](TestApp& t) { return Shown(t, "ferrorlog (modal)"); }},
    {&fvek::merrorlog, [](TestApp& t) { t.script.msgbox.Answer(ui::vbNo); },
     [](TestApp& t) { return t.script.msgbox.prompts().size() == 1; }},
    {&fvek::mereturn,
     [](TestApp& t) {
         // The structure takes its type from the Maintain call of a SAP object, so a logged-on
         // control is needed before MESSAGE can be filled.
         EXPECT_TRUE(t.LogOn());
         auto wbs = t->sap.gBapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
         t->maintain.gReturn = t->sap.gBapi->DimAsStructure(wbs, QStringLiteral("Maintain"), QStringLiteral("return"));
         t->maintain.gReturn->SetValue(QStringLiteral("MESSAGE"), QStringLiteral("Project VK-1000 locked"));
         t.script.msgbox.Answer(ui::vbOK);
     },
     [](TestApp& t) { return t.script.msgbox.texts() == QStringList{QStringLiteral("Project VK-1000 locked")}; }},
    {&fvek::msair, {}, [](TestApp& t) { return !t->fvek().Loaded() && t.endProcessCalls == 1; }},
    {&fvek::mnovo, {}, [](TestApp& t) { return t->msproject.State().ProjectsCount() == 1; }},
    {&fvek::mabrir, [](TestApp& t) { t.script.dialogs.Cancel(); },
     [](TestApp& t) { return t.script.dialogs.requests().size() == 1; }},
    {&fvek::mrecursos, {}, [](TestApp& t) { return Shown(t, "fresources"); }},
    {&fvek::mopcoes, [](TestApp& t) { CloseModal(t, "fopcoes"); },
     [](TestApp& t) { return Shown(t, "fopcoes (modal)"); }},
    {&fvek::mabrirtabelas, [](TestApp& t) { t.script.dialogs.Cancel(); },
     [](TestApp& t) { return t.script.dialogs.requests().size() == 1; }},
    {&fvek::mtoolbar, {}, [](TestApp& t) { return !t->fvek().Toolbar1.Visible(); }},
    {&fvek::mstatusbar, {}, [](TestApp& t) { return !t->fvek().StatusBar1.Visible(); }},
    {&fvek::mvertical, TwoChildren, [](TestApp& t) { return ChildPlaces(t) != QStringLiteral("0,0 0,0 "); }},
    {&fvek::mhorizontal, TwoChildren, [](TestApp& t) { return ChildPlaces(t) != QStringLiteral("0,0 0,0 "); }},
    {&fvek::mtabular, TwoChildren, [](TestApp& t) { return ChildPlaces(t) != QStringLiteral("0,0 0,0 "); }},
    {&fvek::msobrevek, [](TestApp& t) { CloseModal(t, "fsobre"); },
     [](TestApp& t) { return Shown(t, "fsobre (modal)"); }},
    {&fvek::mhomepage, {}, [](TestApp& t) { return t.fakes.documents->opened.size() == 1; }},
    {&fvek::msupport, {}, [](TestApp& t) { return t.fakes.documents->opened.size() == 1; }},
};

} // namespace

TEST(MenuCommands, EveryBuiltItemActsWhenClickedThroughItsMenu)
{
    for (const MenuCase& c : kCases) {
        // A new app for each row, because commands leave lasting state behind: one closes the
        // window, others log on or hide a bar.
        TestApp t(coretest::WithSapSystem());
        t->settings.SGlobal = AppVersionText();
        // Both bars start visible so that the mtoolbar and mstatusbar rows can be seen to hide
        // them.
        t->settings.Tool = true;
        t->settings.Status = true;
        Main(t.app);
        fvek& f = t->fvek();
        ui::Menu& item = f.*c.item;
        // Rows with {} hold an empty std::function, and calling that would throw. acted has no
        // such check, so every row must supply it.
        if (c.prepare)
            c.prepare(t);
        EXPECT_TRUE(item.UserClick()) << item.Name().toStdString();
        EXPECT_TRUE(c.acted(t)) << item.Name().toStdString() << " did nothing a user could see";
    }
}
