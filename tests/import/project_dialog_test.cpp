// SPDX-License-Identifier: MIT
// The project dialog against a fresh simulated system: the project list, taking the project from the box,
// the coupling of its boxes, how it is left, and a picture of each layout.

#include "core/app.h"
#include "core/testing/app_fixture.h"
#include "import/fexpimp.h"
#include "platform/ui/testing/form_snapshot.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Drives the dialog's form as a user would and checks what the actions leave in the settings, the
// transfer state and the scripted message boxes. Dialog starts the application on the simulated
// system, and its Show queues a script before it opens the form modally, so checks inside the
// script see the open form and checks after Show see what it left behind. Other tests skip the
// modal loop and call or click the form directly. A modal script has to end with the form closed,
// otherwise Show does not return.
struct Dialog {
    explicit Dialog(bool connect = true) : t(coretest::WithSapSystem())
    {
        // A caller passing false gets the simulated system without a logon, which the "no
        // connection" case needs. EXPECT is used because a fatal gtest assertion cannot stand in a
        // constructor.
        if (connect) {
            EXPECT_TRUE(t.LogOn());
        }
        t->transfer.gProcessTitle = QStringLiteral("Import SAP R/3 PS >> MSProject");
    }
    // Shows the dialog modally in layout; script plays the user.
    void Show(fexpimp::Layout layout, std::function<void(fexpimp&)> script)
    {
        // Queued first because the modal Show below blocks until the form is left.
        t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), std::move(script));
        fexpimp& f = t->fexpimp();
        f.SetLayout(layout);
        f.Show(ui::vbModal);
    }
    TestApp t;
};

} // namespace

TEST(ProjectDialog, ListsTheProjectsWhenTheBoxTakesTheFocusAndKeepsEachOnce)
{
    Dialog d;
    d.t->settings.Project = QStringLiteral("TYPED");
    d.Show(fexpimp::Layout::Import, [&](fexpimp& f) {
        EXPECT_EQ(f.Label1.Caption(), QStringLiteral("1"));
        EXPECT_EQ(f.Label3.Caption(), QStringLiteral("DEV 100  Total: "));
        ASSERT_EQ(f.cbprojeto.ListCount(), 1);
        EXPECT_EQ(f.cbprojeto.List(0), QStringLiteral("VK-1000 > Amplia\u00e7\u00e3o da planta S\u00e3o Paulo"));
        // Filling the list must not replace the project that was already in the settings.
        EXPECT_EQ(f.cbprojeto.Text(), QStringLiteral("TYPED"));
        // Moving to OK and back makes the box take the focus a second time with its list already
        // filled; a count of 2 would mean the same project was added again.
        f.cok.SetFocus();
        f.cbprojeto.SetFocus();
        EXPECT_EQ(f.cbprojeto.ListCount(), 1);
        f.ccancelar.UserClick();
    });
    const auto& calls = d.t.sap->system->calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].name, QStringLiteral("ProjectDefinition.Getlist"));
    EXPECT_EQ(d.t->maintain.gProjectDefinitionList->RowCount(), 1);
}

TEST(ProjectDialog, TakesProjectAndDescriptionFromTheBox)
{
    struct Case {
        const char* text;
        const char* descriptionBefore;
        const char* project;
        const char* description;
    };
    // A text with a description after the first " > " is split there and keeps its case, so "a > b
    // > c" gives "a" and "b > c". Without a description the project is put in capitals, "p-1"
    // becoming "P-1", and the old description stays.
    const Case cases[] = {
        {"p-1 > Main plant", "Old", "p-1", "Main plant"},
        {"p-1", "Old", "P-1", "Old"},
        {"P-1 > ", "Old", "P-1", "Old"},
        {"P-1 > ", "", "P-1", ""},
        {"a > b > c", "", "a", "b > c"},
    };
    for (const Case& c : cases) {
        Dialog d;
        d.t->settings.ProjDesc = QString::fromUtf8(c.descriptionBefore);
        fexpimp& f = d.t->fexpimp();
        f.cbprojeto.SetText(QString::fromUtf8(c.text));
        f.ReadProject();
        EXPECT_EQ(d.t->settings.Project, QString::fromUtf8(c.project)) << c.text;
        EXPECT_EQ(d.t->settings.ProjDesc, QString::fromUtf8(c.description)) << c.text;
        // The key is system, client and project run together, so the first case gives "DEV100p-1".
        EXPECT_EQ(d.t->transfer.gSysClient, QStringLiteral("DEV100") + QString::fromUtf8(c.project)) << c.text;
    }
}

TEST(ProjectDialog, ObjectBoxesCarryEachOther)
{
    Dialog d;
    Settings& s = d.t->settings;
    fexpimp& f = d.t->fexpimp();
    // Ticking CheckRec pulls CheckNet on, and unticking CheckNet takes CheckRec off again, so
    // ChRec does not stay set without ChNet.
    f.CheckRec.UserClick();
    EXPECT_TRUE(s.ChRec);
    EXPECT_TRUE(s.ChNet);
    EXPECT_EQ(f.CheckNet.Value(), ui::vbChecked);
    f.CheckNet.UserClick();
    EXPECT_FALSE(s.ChNet);
    EXPECT_FALSE(s.ChRec);
    EXPECT_EQ(f.CheckRec.Value(), ui::vbUnchecked);
    for (auto [box, flag] : {std::pair{&f.CheckWbs, &s.ChWbs},
                             {&f.CheckRel, &s.ChRel},
                             {&f.CheckUf, &s.ChUf},
                             {&f.CheckJv, &s.ChJv},
                             {&f.CheckOf, &s.ChOf},
                             {&f.CheckOpt, &s.ChOpt}}) {
        box->UserClick();
        EXPECT_TRUE(*flag) << box->Name().toStdString();
        box->UserClick();
        EXPECT_FALSE(*flag) << box->Name().toStdString();
    }
}

TEST(ProjectDialog, LoadingTicksTheBoxesOfTheSetFlagsWithTheirRules)
{
    Dialog d;
    Settings& s = d.t->settings;
    // A pair of flags the boxes would not allow: loading must repair it by setting ChNet too, not
    // just show it.
    s.ChRec = true;
    s.ChNet = false;
    s.TWbsM = true;
    fexpimp& f = d.t->fexpimp();
    ui::Load(f);
    EXPECT_EQ(f.CheckRec.Value(), ui::vbChecked);
    EXPECT_EQ(f.CheckNet.Value(), ui::vbChecked);
    EXPECT_TRUE(s.ChNet);
    EXPECT_EQ(f.CheckTWbsM.Value(), ui::vbChecked);
    // The table flag TWbsM ticks its own box and leaves the object box CheckWbs alone.
    EXPECT_EQ(f.CheckWbs.Value(), ui::vbUnchecked);
}

TEST(ProjectDialog, NetworkTableBoxesGoTogetherOnlyForAnotherSystemOrProject)
{
    struct Case {
        const char* tableKey;
        bool together;
    };
    // The current key becomes DEV100P-1. A table key of QAS200P-1 differs from it, so one click on
    // CheckTRel ticks the four other network boxes; an equal key leaves them as they were.
    for (const Case& c : {Case{"QAS200P-1", true}, Case{"DEV100P-1", false}}) {
        Dialog d;
        Settings& s = d.t->settings;
        d.t->transfer.gTableSysClient = QString::fromUtf8(c.tableKey);
        fexpimp& f = d.t->fexpimp();
        d.t->settings.Project = QStringLiteral("P-1");
        f.SetLayout(fexpimp::Layout::ExportTables);
        // Brings gSysClient up to date before the click, since the coupling depends on how it
        // compares with gTableSysClient.
        f.ReadProject();
        f.CheckTRel.UserClick();
        EXPECT_TRUE(s.TRel) << c.tableKey;
        for (auto [box, flag] : {std::pair{&f.CheckTNet, &s.TNet},
                                 {&f.CheckTAct, &s.TAct},
                                 {&f.CheckTActE, &s.TActE},
                                 {&f.CheckTActM, &s.TActM}}) {
            EXPECT_EQ(box->Value() == ui::vbChecked, c.together) << c.tableKey << box->Name().toStdString();
            EXPECT_EQ(*flag, c.together) << c.tableKey;
        }
        f.CheckTWbs.UserClick();
        EXPECT_EQ(f.CheckTWbsH.Value(), ui::vbUnchecked) << "WBS tables are never coupled";
    }
}

TEST(ProjectDialog, HowTheDialogIsLeft)
{
    struct Case {
        const char* name;
        std::function<void(fexpimp&)> act;
        bool canceled;
        const char* project;
    };
    const Case cases[] = {
        {"OK",
         [](fexpimp& f) {
             f.cbprojeto.UserPick(0);
             f.cok.UserMouseMove(0, 0, 1, 1);
             f.cok.UserClick();
         },
         false, "VK-1000"},
        {"Cancel", [](fexpimp& f) { f.ccancelar.UserClick(); }, true, "OLD"},
        {"frame", [](fexpimp& f) { f.UserClose(); }, true, "OLD"},
        {"Enter after typing",
         [](fexpimp& f) {
             // Typed without a description, so the project is stored in capitals as VK-2000. Enter
             // has to do the same as a click on OK.
             f.cbprojeto.UserType(QStringLiteral("vk-2000"));
             EXPECT_TRUE(ui::UserPressEnter(f));
         },
         false, "VK-2000"},
    };
    for (const Case& c : cases) {
        Dialog d;
        d.t->settings.Project = QStringLiteral("OLD");
        // Starts from the opposite of the expected result, so a way out that forgets to set the
        // flag fails.
        d.t->transfer.gDialogCanceled = !c.canceled;
        d.Show(fexpimp::Layout::Import, c.act);
        EXPECT_FALSE(d.t->fexpimp().Loaded()) << c.name;
        EXPECT_EQ(d.t->transfer.gDialogCanceled, c.canceled) << c.name;
        EXPECT_EQ(d.t->settings.Project, QString::fromUtf8(c.project)) << c.name;
    }
}

TEST(ProjectDialog, OkWithoutAProjectStaysOpenSilently)
{
    Dialog d;
    d.Show(fexpimp::Layout::Import, [](fexpimp& f) {
        f.cbprojeto.UserType(QString());
        f.cok.UserClick();
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(f.Visible());
        // OK left the form open, so the script must cancel it for Show to return.
        f.ccancelar.UserClick();
    });
    EXPECT_TRUE(d.t.script.msgbox.prompts().isEmpty());
}

// A list that cannot be read, because its call fails or because no connection was ever made, tells why
// and offers to reconnect.
TEST(ProjectDialog, AFailingListOffersToReconnect)
{
    const struct {
        const char* why;
        bool connected;
        const char* error; // the description the first message shows
    } cases[] = {
        {"the list call fails", true, "Logged off"},
        {"no connection", false, "Object variable or With block variable not set"},
    };
    for (const auto& c : cases) {
        // Both causes run with both answers, four runs in all.
        for (bool reconnect : {false, true}) {
            Dialog d(c.connected);
            if (c.connected)
                d.t.sap->system->FailNextCallWithError(QStringLiteral("ProjectDefinition.Getlist"), 8793,
                                                       QStringLiteral("Logged off"));
            // Answers are used in the order queued: OK for the message with the cause, then Yes or
            // No for the offer to reconnect.
            d.t.script.msgbox.Answer(ui::vbOK).Answer(reconnect ? ui::vbYes : ui::vbNo);
            // Only a Yes leads to a new logon, so only then is one queued.
            if (reconnect)
                d.t.QueueLogon();
            d.t->transfer.gDialogCanceled = false;
            d.Show(fexpimp::Layout::Import, [&](fexpimp& f) {
                EXPECT_EQ(d.t->sap.gConnected, reconnect)
                    << c.why << d.t.script.msgbox.texts().join(QLatin1Char('|')).toStdString();
                if (!reconnect) {
                    EXPECT_EQ(f.Label1.Caption(), QString()) << c.why << ": no count before a list is read";
                }
                // The form may already be gone when the script gets here, so it is cancelled only
                // if still loaded.
                if (f.Loaded())
                    f.ccancelar.UserClick();
            });
            ASSERT_EQ(d.t.script.msgbox.prompts().size(), 2) << c.why;
            EXPECT_EQ(d.t.script.msgbox.texts()[0], QString::fromLatin1(c.error)) << c.why;
            EXPECT_EQ(d.t.script.msgbox.texts()[1],
                      QStringLiteral(
                          "Error in BAPI ProjectDefinition.Getlist\nVek can continue. Would you like to reconnect?"));
            // The dialog counts as cancelled after a successful reconnect too; the false set
            // before Show proves the form wrote it.
            EXPECT_TRUE(d.t->transfer.gDialogCanceled) << c.why;
        }
    }
}

TEST(ProjectDialog, EveryLayoutOnScreen)
{
    const std::pair<fexpimp::Layout, const char*> layouts[] = {{fexpimp::Layout::Import, "import"},
                                                               {fexpimp::Layout::Export, "export"},
                                                               {fexpimp::Layout::ReadTables, "tables"},
                                                               {fexpimp::Layout::ExportTables, "tables_export"}};
    // Two languages times four layouts give eight pictures, each from a fresh application so no
    // flag carries over.
    for (bool portuguese : {false, true}) {
        for (const auto& [layout, name] : layouts) {
            Dialog d;
            d.t->settings.OptPT = portuguese;
            d.t->settings.OptEN = !portuguese;
            d.t->settings.ChWbs = true;
            d.t->settings.ChNet = true;
            d.t->settings.TAct = true;
            fexpimp& f = d.t->fexpimp();
            f.SetLayout(layout);
            // Shown without vbModal, so the call returns and the picture can be taken; processing
            // the events first lets Qt lay out and paint the form.
            f.Show();
            QCoreApplication::processEvents();
            const QString path = ui::testing::SaveFormPng(
                f, QStringLiteral("fexpimp_%1_%2")
                       .arg(QString::fromLatin1(name), portuguese ? QStringLiteral("pt") : QStringLiteral("en")));
            // Checks that a readable picture was written; it is not compared with a stored one.
            EXPECT_FALSE(QImage(path).isNull());
            f.ccancelar.UserClick();
        }
    }
}
