// SPDX-License-Identifier: MIT
// The network dialog as users meet it behind Network > Import: the criterion it opens on, the sample
// values, "?" in a box, Update keeping the range, OK without a selection, and its captions per language.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "import/fimportnet.h"
#include "tests/import/menu_import.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

// The menu import with no criterion stored.
struct NetworkDialog : importtest::MenuImport {
    // Runs after the MenuImport constructor, so the dialog finds all three criterion flags false
    // unless a test sets one before calling Run.
    NetworkDialog() { t->settings.OptNet = t->settings.OptTex = t->settings.OptPlt = false; }
    // Returns once the dialog has closed, so locals that a script captured by reference can be
    // checked right after the call.
    void Run(const std::function<void(fimportnet&)>& script) { InNetworkDialog(script); }
};

// Copies the rows as text in list order, which lets a test compare them after the form is gone. An
// empty list gives an empty QStringList, equal to the {} of a case that expects no rows.
QStringList Entries(const ui::ListBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.ListCount(); ++i)
        entries << list.List(i);
    return entries;
}

// What the dialog shows of its criterion: option buttons, label, boxes and their tooltip.
QStringList Criterion(const fimportnet& f)
{
    // The three option values are joined into one string of digits, so "010" means that Option2
    // alone is chosen. The expected rows in the tests below must keep this order of six strings.
    return {QString::number(f.Option1.Value()) + QString::number(f.Option2.Value()) +
                QString::number(f.Option3.Value()),
            f.Label2.Caption(),
            f.Text1.Text(),
            f.Text2.Text(),
            f.Text1.ToolTipText(),
            f.Text2.ToolTipText()};
}

} // namespace

// The first set flag in the order number, short text, plant wins; an empty stored range shows the samples.
TEST(NetworkDialog, OpensOnTheFirstSetCriterionWithItsRangeOrSamples)
{
    // The flags column holds what the settings read after the dialog has closed, not what went in.
    // "short text and plant" goes in as 011 and must come out as 010; "no flag" goes in as 000 and
    // comes out as 100, because number is the default.
    const struct {
        const char* name;
        bool net, tex, plt;
        const char* lowPlt;
        QStringList shown;
        const char* flags;
    } cases[] = {
        {"no flag",
         false,
         false,
         false,
         "",
         {"100", "Network", "001000000000", "001000000500", "Network number", "Network number"},
         "100"},
        {"short text and plant",
         false,
         true,
         true,
         "",
         {"010", "Short Text", "Project Alfa", "Project Omega", "Short Text", "Short Text"},
         "010"},
        {"number and plant",
         true,
         false,
         true,
         "",
         {"100", "Network", "001000000000", "001000000500", "Network number", "Network number"},
         "100"},
        {"all three",
         true,
         true,
         true,
         "",
         {"100", "Network", "001000000000", "001000000500", "Network number", "Network number"},
         "100"},
        {"plant with a stored From",
         false,
         false,
         true,
         "2100",
         {"001", "Plant", "2100", "3000", "Plant", "Plant"},
         "001"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps settings changed by one dialog out of the next.
        NetworkDialog d;
        Settings& s = d.t->settings;
        s.OptNet = c.net;
        s.OptTex = c.tex;
        s.OptPlt = c.plt;
        s.LowPlt = QString::fromLatin1(c.lowPlt);
        QStringList shown;
        // This script only reads, so InNetworkDialog ends the dialog with Cancel. Whatever the
        // settings show afterwards comes from opening the form, not from OK.
        d.Run([&](fimportnet& f) { shown = Criterion(f); });
        EXPECT_EQ(shown, c.shown) << c.name;
        // Opening reduces the flags to the one criterion shown, and Cancel does not bring the old
        // combination back.
        EXPECT_EQ(QString::number(s.OptNet) + QString::number(s.OptTex) + QString::number(s.OptPlt),
                  QString::fromLatin1(c.flags))
            << c.name;
        EXPECT_EQ(s.LowPlt, QString::fromLatin1(c.lowPlt)) << c.name << ": loading stores nothing";
        // In the last case the To box showed the sample 3000 beside the stored 2100. The setting
        // must still be empty, which shows that each box falls back on its sample by itself and
        // that the sample is display only.
        EXPECT_EQ(s.HighPlt, QString()) << c.name;
    }
}

// Choosing a criterion shows its own range or samples; a box whose whole text is "?" takes the sample.
TEST(NetworkDialog, ChoosingACriterionAndAskingForTheSample)
{
    // The member pointers pick the option button to click and the box to type into, so one loop
    // body serves all criteria. Only a lone "?" is replaced: "21?" stays as typed.
    const struct {
        const char* name;
        ui::OptionButton fimportnet::*option;
        ui::TextBox fimportnet::*box;
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"number, ? in From",
         &fimportnet::Option1,
         &fimportnet::Text1,
         "?",
         {"100", "Network", "001000000000", "001000000500", "Network number", "Network number"}},
        {"short text, ? in To",
         &fimportnet::Option2,
         &fimportnet::Text2,
         "?",
         {"010", "Short Text", "Project Alfa", "Project Omega", "Short Text", "Short Text"}},
        {"plant, ? in From",
         &fimportnet::Option3,
         &fimportnet::Text1,
         "?",
         {"001", "Plant", "0001", "3000", "Plant", "Plant"}},
        {"plant, a text holding ?",
         &fimportnet::Option3,
         &fimportnet::Text2,
         "21?",
         {"001", "Plant", "0001", "21?", "Plant", "Plant"}},
        {"short text, a stored range",
         &fimportnet::Option2,
         &fimportnet::Text1,
         "Beta",
         {"010", "Short Text", "Beta", "Zeta", "Short Text", "Short Text"}},
    };
    for (const auto& c : cases) {
        NetworkDialog d;
        Settings& s = d.t->settings;
        // These stored values make the "?" cases stricter. With Zeta stored, "?" in To must still
        // give the sample Project Omega, while the last case leaves To alone and must show Zeta.
        s.HighTex = QStringLiteral("Zeta");
        s.LowNet = QStringLiteral("000004000001");
        QStringList shown;
        d.Run([&](fimportnet& f) {
            // No flag is set, so the dialog opens on number and shows the stored From value. This
            // is checked before the click switches to the criterion of the case.
            EXPECT_EQ(f.Text1.Text(), QStringLiteral("000004000001")) << c.name;
            (f.*c.option).UserClick();
            EXPECT_TRUE((f.*c.box).UserType(QString::fromLatin1(c.typed))) << c.name;
            shown = Criterion(f);
        });
        EXPECT_EQ(shown, c.shown) << c.name;
        // In the first case "?" replaced this number in the box with the sample 001000000000, yet
        // the setting keeps its value because Update was not clicked.
        EXPECT_EQ(s.LowNet, QStringLiteral("000004000001")) << c.name << ": typing stores nothing";
        EXPECT_EQ(s.LowTex, QString()) << c.name;
        EXPECT_EQ(s.HighTex, QStringLiteral("Zeta")) << c.name;
        EXPECT_EQ(s.LowPlt, QString()) << c.name;
    }
}

// Update stores the boxes into the active criterion's range, lists what SAP holds in it and counts it;
// OK stores nothing more and takes the selection in list order.
TEST(NetworkDialog, UpdateStoresTheRangeAndListsTheNetworks)
{
    // The last two columns name the pair of settings that Update has to fill. The ranges include
    // their ends and compare as text: "Engenharia do projeto" is itself the upper bound and is
    // listed, while 000004000001 lies below 001000000000 and is left out of the number case.
    const struct {
        const char* name;
        ui::OptionButton fimportnet::*option;
        const char* from;
        const char* to;
        QStringList entries;
        QString Settings::*low;
        QString Settings::*high;
    } cases[] = {
        {"plant",
         &fimportnet::Option3,
         "2100",
         "2100",
         {"000004000001 > Engenharia do projeto", "001000000100 > Project Beta - utilidades",
          "VK1000-MONT > Construção e montagem"},
         &Settings::LowPlt,
         &Settings::HighPlt},
        {"number",
         &fimportnet::Option1,
         "001000000000",
         "001000000500",
         {"001000000100 > Project Beta - utilidades"},
         &Settings::LowNet,
         &Settings::HighNet},
        {"short text",
         &fimportnet::Option2,
         "Construção",
         "Engenharia do projeto",
         {"000004000001 > Engenharia do projeto", "VK1000-MONT > Construção e montagem"},
         &Settings::LowTex,
         &Settings::HighTex},
        {"a range without networks", &fimportnet::Option3, "9000", "9999", {}, &Settings::LowPlt, &Settings::HighPlt},
    };
    for (const auto& c : cases) {
        NetworkDialog d;
        Settings& s = d.t->settings;
        QStringList entries;
        d.Run([&](fimportnet& f) {
            // Before the first Update the list has not been read, so the caption is checked here
            // and the count in Label1 only after the click.
            EXPECT_EQ(f.Label3.Caption(), QStringLiteral("DEV 100  Total: ")) << c.name;
            (f.*c.option).UserClick();
            // The short text bounds contain accented letters, so they are decoded as UTF-8;
            // Latin-1 would turn the ç of Construção into two characters.
            EXPECT_TRUE(f.Text1.UserType(QString::fromUtf8(c.from))) << c.name;
            EXPECT_TRUE(f.Text2.UserType(QString::fromUtf8(c.to))) << c.name;
            f.CUpdate.UserClick();
            entries = Entries(f.List1);
            EXPECT_EQ(f.Label1.Caption(), QString::number(c.entries.size())) << c.name;
            EXPECT_EQ(f.StatusBar1.Panels(1).Text(), QString::number(c.entries.size()) + QStringLiteral(" Network OK"))
                << c.name;
            // Changes From after the range was stored. If OK stored the boxes again, this text
            // would show up in the low setting checked after the dialog.
            EXPECT_TRUE(f.Text1.UserType(QStringLiteral("typed after Update"))) << c.name;
            // Chosen from the last entry up with Ctrl: the rows still follow the list.
            if (const int n = f.List1.ListCount(); n > 0) {
                EXPECT_TRUE(f.List1.UserClick(n - 1)) << c.name;
                // With three entries the plain click takes row 2, then rows 1 and 0 are added.
                // With a single entry the loop does not run.
                for (int e = n - 2; e >= 0; --e)
                    EXPECT_TRUE(f.List1.UserClick(e, true)) << c.name;
                f.cok.UserClick();
                // OK with a selection closes the form, so InNetworkDialog finds it unloaded and
                // does not click Cancel.
                EXPECT_FALSE(f.Loaded()) << c.name;
            }
        });
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(s.*c.low, QString::fromUtf8(c.from)) << c.name;
        EXPECT_EQ(s.*c.high, QString::fromUtf8(c.to)) << c.name;
        QStringList chosen;
        // Cuts each entry at the separator, so "000004000001 > Engenharia do projeto" leaves
        // 000004000001, the value expected in the NETWORK column.
        for (const QString& entry : c.entries)
            chosen << entry.section(QStringLiteral(" > "), 0, 0);
        // For the range without networks the script does not click OK, so there is no selection to
        // compare.
        if (!entries.isEmpty()) {
            EXPECT_EQ(coretest::TableColumn(d.t->maintain.gINetworkList, QStringLiteral("NETWORK")), chosen) << c.name;
        }
    }
}

// OK without a selection asks for one and keeps the dialog open; on an empty list it reads the list first.
TEST(NetworkDialog, OkWithNothingSelectedAsksForASelection)
{
    // The first case expects three rows although Update is not clicked: OK has to fill the list
    // itself before it asks for a selection.
    const struct {
        const char* name;
        bool update;
        const char* plant;
        int listed;
    } cases[] = {
        {"list never read", false, "2100", 3},
        {"list read, nothing chosen", true, "2100", 3},
        {"range without networks", true, "9000", 0},
    };
    for (const auto& c : cases) {
        NetworkDialog d;
        Settings& s = d.t->settings;
        s.OptPlt = true;
        s.LowPlt = s.HighPlt = QString::fromLatin1(c.plant);
        // The message box appears inside the OK click, so its answer must be queued before the
        // dialog runs.
        d.t.script.msgbox.Answer(ui::vbOK);
        d.Run([&](fimportnet& f) {
            if (c.update)
                f.CUpdate.UserClick();
            f.cok.UserClick();
            EXPECT_TRUE(f.Loaded()) << c.name;
            EXPECT_TRUE(f.Visible()) << c.name;
            EXPECT_EQ(f.List1.ListCount(), c.listed) << c.name;
            EXPECT_EQ(f.Label1.Caption(), QString::number(c.listed)) << c.name;
        });
        // Comparing the whole list of texts also proves that the message came up exactly once,
        // even for the empty range where OK has nothing to offer.
        EXPECT_EQ(d.t.script.msgbox.texts(),
                  QStringList{QStringLiteral("Make a selection using Shift and/or Ctrl key, please")})
            << c.name;
        EXPECT_EQ(d.t.script.msgbox.pending(), 0) << c.name;
        // The refused OK leaves the form open, so the Cancel click of InNetworkDialog ends it and
        // sets this text.
        EXPECT_EQ(d.t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("Importation canceled!")) << c.name;
        EXPECT_FALSE(d.t->startup.gMSProject) << c.name << ": nothing imported";
    }
}

// The captions of each interface language; the check box, OK and Cancel keep their design captions.
TEST(NetworkDialog, CaptionsPerLanguage)
{
    // The captions follow the order in which the script collects them. "Network" or "Rede" occurs
    // twice, first for Option1 and then for Label2, which names the active criterion; with no flag
    // set that is number.
    const struct {
        const char* name;
        bool Settings::*flag;
        QStringList captions;
        const char* canceled;
    } cases[] = {
        {"English",
         &Settings::OptEN,
         {"Selection Criterion", "Network", "Short Text", "Plant", " To", "Update", "Network", "Update Options", "OK",
          "Cancelar"},
         "Importation canceled!"},
        {"Portuguese",
         &Settings::OptPT,
         {"Critério de Seleção", "Rede", "Texto Breve", "Centro", "Até", "Atualizar", "Rede", "Update Options", "OK",
          "Cancelar"},
         "Importação cancelada!"},
        {"Custom",
         &Settings::OptCT,
         {"Selection Criterion", "Network", "Short Text", "Plant", " To", "Update", "Network", "Update Options", "OK",
          "Cancelar"},
         "Importation canceled!"},
    };
    for (const auto& c : cases) {
        NetworkDialog d;
        Settings& s = d.t->settings;
        // The MenuImport constructor turned English on. It is cleared first so that exactly one
        // language flag is set; the English case sets it again on the next line.
        s.OptEN = false;
        s.*c.flag = true;
        QStringList captions;
        QString tip;
        d.Run([&](fimportnet& f) {
            captions = QStringList{f.Frame1.Caption(), f.Option1.Caption(),  f.Option2.Caption(), f.Option3.Caption(),
                                   f.Label4.Caption(), f.CUpdate.Caption(),  f.Label2.Caption(),  f.CheckOpt.Caption(),
                                   f.cok.Caption(),    f.ccancelar.Caption()};
            tip = f.CheckOpt.ToolTipText();
        });
        EXPECT_EQ(captions, c.captions) << c.name;
        EXPECT_EQ(tip, QStringLiteral("Update Processing Options with data of imported network")) << c.name;
        // The script only reads captions, so the dialog is canceled and the main window's status
        // text must follow the chosen language too.
        EXPECT_EQ(d.t->fvek().StatusBar1.Panels(1).Text(), QString::fromUtf8(c.canceled)) << c.name;
    }
}

// The options box follows ChOpt behind Network > Import; behind the tables' network import it is hidden.
TEST(NetworkDialog, TheOptionsBoxOnlyWhereTheImportUpdatesOptions)
{
    const struct {
        const char* name;
        ui::Menu fvek::*command;
        bool visible;
    } cases[] = {
        {"plan import", &fvek::mimportarnetwork, true},
        {"tables import", &fvek::mimportarnetworktable, false},
    };
    for (const auto& c : cases) {
        NetworkDialog d;
        d.t->settings.ChOpt = true;
        // Starts with the opposite of the expected value, and ticked with false, so the checks
        // below fail if the dialog does not open and the script does not run.
        bool visible = !c.visible, ticked = false;
        // Registered here directly because InNetworkDialog always clicks mimportarnetwork, while
        // this test also needs the other menu command.
        d.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [&](fimportnet& f) {
            visible = f.CheckOpt.Visible();
            ticked = f.CheckOpt.Value() == ui::vbChecked;
            // A user can only click the box where it is shown; in the tables case it stays
            // untouched.
            if (visible)
                f.CheckOpt.UserClick();
            f.ccancelar.UserClick();
        });
        EXPECT_TRUE((d.t->fvek().*c.command).UserClick()) << c.name;
        EXPECT_EQ(visible, c.visible) << c.name;
        // The box takes its tick from ChOpt even while it is hidden.
        EXPECT_TRUE(ticked) << c.name;
        // Where the box is visible, the click turns ChOpt from true to false, and Cancel does not
        // undo it. Where it is hidden, ChOpt stays true, hence the negated column.
        EXPECT_EQ(d.t->settings.ChOpt, !c.visible) << c.name << ": clearing the box clears ChOpt";
    }
}
