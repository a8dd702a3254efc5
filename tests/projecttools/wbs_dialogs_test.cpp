// SPDX-License-Identifier: MIT
// The WBS change and WBS coding dialogs, reached through the Tools menu: their texts, the code boxes
// that upper-case as the user types, OK enablement, the question about the project definition, the
// refusal of equal texts, and the plan or settings each leaves behind.

#include "core/settings_file.h"
#include "platform/runtime/ansi_file.h"
#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_windows.h"
#include "platform/ui/testing/form_snapshot.h"
#include "projecttools/falterarpep.h"
#include "projecttools/fnumerarpep.h"
#include "tools_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

using toolstest::ToolsRun;

namespace
{

// The description belonging to VK-1000, the project that both dialogs must recognise as existing.
// It differs from the description in the settings, so a question shows which of the two was used.
const QString kVkDescription = QStringLiteral("Ampliação da planta São Paulo");

// Reads a setting back from the file on disk, to tell what was written from what is only in
// memory. Gives an empty string when the key is absent, and the last value when it occurs twice.
QString IniValue(ToolsRun& run, const QString& key)
{
    QString value;
    // A line has a key column of 13 characters and then the value: AlterarDe is followed by 4
    // blanks, and its value starts at position 13. The key is trimmed before the comparison, the
    // value is not.
    for (const QString& line : rt::ReadAnsiLines(SettingsPath(run.app())))
        if (line.left(13).trimmed() == key)
            value = line.mid(13);
    return value;
}

// Tests use this to show that a refused or cancelled dialog wrote nothing. It holds only because a
// new run starts without the file.
bool IniExists(ToolsRun& run)
{
    return QFile::exists(SettingsPath(run.app()));
}

} // namespace

TEST(WbsChangeDialog, TextsOfEachLanguageAndMode)
{
    struct Case {
        bool portuguese;
        const char* mode;
        const char* caption;
        const char* frame;
        const char* from;
        const char* to;
        const char* project;
    };
    const Case cases[] = {
        {false, "Project", "Change WBS", "Change WBS beginning as", "From:", "To:", "Project: Ponte"},
        {false, "Excel", "Change WBS in Excel", "Change WBS beginning as", "From:", "To:", "Project: Ponte"},
        {true, "Project", "Alterar Elemento PEP", "Alterar PEP iniciado por", "De:", "Para:", "Projeto: Ponte"},
        {true, "Excel", "Alterar Elemento PEP no Excel", "Alterar PEP iniciado por", "De:", "Para:", "Projeto: Ponte"},
    };
    for (const Case& c : cases) {
        ToolsRun run(false);
        Settings& s = run->settings;
        // The language is a pair of flags, set as opposites so that exactly one is on.
        s.OptEN = !c.portuguese;
        s.OptPT = c.portuguese;
        s.Project = QStringLiteral("Ponte");
        // This code and AlterarPara are stored in lower case, while the boxes must show P-12 and
        // Q-99: the upper-casing also applies to texts the dialog fills in itself.
        s.ProjDef = QStringLiteral("p-12");
        s.ProjDesc = QStringLiteral("Ponte do Rio Azul");
        s.AlterarPara = QStringLiteral("q-99");
        // The mode has to be set before the dialog is opened, since the caption depends on it. The
        // other texts are the same in both modes.
        run->tablesState.gChangeMode = QString::fromLatin1(c.mode);
        falterarpep& f = AlterarPepDialog(run.app());
        f.Show();
        EXPECT_EQ(f.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f.Frame1.Caption(), QString::fromUtf8(c.frame));
        EXPECT_EQ(f.Label1.Caption(), QString::fromUtf8(c.from));
        EXPECT_EQ(f.Label2.Caption(), QString::fromUtf8(c.to));
        EXPECT_EQ(f.Label3.Caption(), QString::fromUtf8(c.project));
        EXPECT_EQ(f.Label4.Caption(), QStringLiteral("Ponte do Rio Azul"));
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("P-12"));
        EXPECT_EQ(f.Text2.Text(), QStringLiteral("Q-99"));
        // The Cancel button keeps its Portuguese caption in English as well.
        EXPECT_EQ(f.ccancelar.Caption(), QStringLiteral("Cancelar"));
        // Both boxes were filled from the settings, so OK is available without typing.
        EXPECT_TRUE(f.cok.Enabled());
        // The position is checked as a distance from the main window, so the test does not depend
        // on where that window stands.
        EXPECT_EQ(f.Left() - run->fvek().Left(), 1140);
        EXPECT_EQ(f.Top() - run->fvek().Top(), 1150);
    }
}

TEST(WbsChangeDialog, CodeBoxesUpperCaseWithTheCaretKeptAndOkNeedsBothTexts)
{
    ToolsRun run(false);
    run->settings.ProjDef = QStringLiteral("P-12");
    falterarpep& f = AlterarPepDialog(run.app());
    f.Show();
    EXPECT_FALSE(f.cok.Enabled()) << "To is empty";

    // The box rewrites its text on each change and must put the caret back afterwards. ab-12
    // becomes AB-12, an x inserted at position 2 gives ABX-12, and the caret has to stand at 3,
    // behind the new letter.
    for (ui::TextBox* box : {&f.Text1, &f.Text2}) {
        box->SetText(QStringLiteral("ab-12"));
        box->UserSelect(2, 0);
        box->SetSelText(QStringLiteral("x"));
        EXPECT_EQ(box->Text(), QStringLiteral("ABX-12")) << box->Name().toStdString();
        EXPECT_EQ(box->SelStart(), 3) << box->Name().toStdString();
    }
    f.Text2.UserType(QStringLiteral("q-99.01"));
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("Q-99.01"));
    // Q-99.01 has seven characters, so the caret is at the end of the typed text.
    EXPECT_EQ(f.Text2.SelStart(), 7);

    struct Case {
        const char* from;
        const char* to;
        bool enabled;
    };
    // OK is worked out again on each change of either box, including changes made by code. The
    // last case follows three disabled ones and shows that the button comes back.
    for (const Case& c : {Case{"", "Q", false}, Case{"P", "", false}, Case{"", "", false}, Case{"P", "Q", true}}) {
        f.Text1.SetText(QString::fromLatin1(c.from));
        f.Text2.SetText(QString::fromLatin1(c.to));
        EXPECT_EQ(f.cok.Enabled(), c.enabled) << c.from << "/" << c.to;
    }
    f.Text1.SetText(QStringLiteral("P-12"));
    f.Text1.UserFocus();
    // P-12 has four characters.
    EXPECT_EQ(f.Text1.SelLength(), 4) << "the focus selects the whole text";
}

// The same caret rule as above, but through a real Qt line edit, where the upper-cased text
// travels from the form back into the widget while the key is still being handled.
TEST(WbsChangeDialog, TypingIntoTheWindowKeepsTheCaretAfterTheTypedCharacter)
{
    ToolsRun run(false);
    run->settings.ProjDef = QStringLiteral("P-12");
    falterarpep& f = AlterarPepDialog(run.app());
    f.Show();
    ui::QtWindows windows;
    // Creates the Qt window for the form. It must come before the cast below, which relies on the
    // text box being bound to a Qt control.
    windows.Ensure(f);
    auto* line = qobject_cast<QLineEdit*>(static_cast<ui::ControlBinder*>(f.Text1.binder())->widget());
    ASSERT_NE(line, nullptr);
    // Places the cursor between P and the hyphen. At the end of the text a caret that jumped to
    // the end would go unnoticed.
    line->setCursorPosition(1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // sendEvent delivers the key at once, so the results can be checked without running the event
    // loop.
    QCoreApplication::sendEvent(line, &key);
    EXPECT_EQ(line->text(), QStringLiteral("PX-12"));
    EXPECT_EQ(line->cursorPosition(), 2);
    // Text and caret are checked on both sides, since widget and form each hold their own and must
    // agree.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("PX-12"));
    EXPECT_EQ(f.Text1.SelStart(), 2);
}

TEST(WbsChangeDialog, QuestionNamesANewOrAKnownProjectAndCancelKeepsTheDialog)
{
    // The question is a QString and not a plain char pointer, because it is put together with
    // kVkDescription.
    struct Case {
        bool portuguese;
        const char* to;
        QString question;
    };
    // A new code is shown with the description from the settings, a known one with the description
    // of the existing project. The second case types vk-1000 in lower case and still finds
    // VK-1000, as the box has upper-cased it by then.
    const Case cases[] = {
        {false, "Q-99", QStringLiteral("Project Q-99 - Ponte do Rio Azul is new!")},
        {false, "vk-1000",
         QStringLiteral("Project VK-1000 - ") + kVkDescription +
             QStringLiteral(" has already existed. Continue anyway?")},
        {true, "Q-99", QStringLiteral("Projeto Q-99 - Ponte do Rio Azul é novo!")},
        {true, "VK-1000",
         QStringLiteral("Projeto VK-1000 - ") + kVkDescription + QStringLiteral(" já existe. Continua assim mesmo?")},
    };
    for (const Case& c : cases) {
        ToolsRun run;
        run->settings.OptEN = !c.portuguese;
        run->settings.OptPT = c.portuguese;
        run->settings.ProjDesc = QStringLiteral("Ponte do Rio Azul");
        run->settings.ProjDef = QStringLiteral("P-12");
        falterarpep& f = AlterarPepDialog(run.app());
        f.Show();
        f.Text2.UserType(QString::fromLatin1(c.to));
        // The answer is queued before the click, because the question is asked and answered inside
        // UserClick.
        run.t.script.msgbox.Answer(ui::vbCancel);
        ASSERT_TRUE(f.cok.UserClick());
        // Fatal, because the next lines read prompt 0. The exact count also shows that Cancel
        // brings no further message.
        ASSERT_EQ(run.t.script.msgbox.prompts().size(), 1);
        EXPECT_EQ(run.t.script.msgbox.prompts()[0].prompt, c.question);
        EXPECT_EQ(run.t.script.msgbox.prompts()[0].Buttons(), ui::vbOKCancel);
        EXPECT_TRUE(f.Loaded() && f.Visible());
        EXPECT_FALSE(IniExists(run)) << "a cancelled change writes no settings";
        // The new text goes into the settings in memory before the question, and into the file
        // only after OK. Cancel falls between the two.
        EXPECT_EQ(run->settings.AlterarPara, f.Text2.Text()) << "the typed text is kept in memory";
    }
}

TEST(WbsChangeDialog, EqualTextsAreRefusedAfterTheQuestion)
{
    for (const bool portuguese : {false, true}) {
        ToolsRun run;
        run->settings.OptEN = !portuguese;
        run->settings.OptPT = portuguese;
        // Each entry is a number, a colon and a code. Only the code comes back from Codes().
        run.t.script.dialogs.Choose(run.SavePlan({"1:P-12", "2:P-12.01", "3:0010"}));
        // Two answers, used in order: the first accepts the question about the project, the second
        // closes the refusal.
        run.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
        // The menu click shows the dialog modally, so the user's steps are registered beforehand
        // and run while it is open.
        run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& f) {
            // From is P-12, taken from the plan. The typed p-12 is upper-cased before the
            // comparison, so the two texts count as equal.
            f.Text2.UserType(QStringLiteral("p-12"));
            EXPECT_TRUE(f.cok.UserClick());
            EXPECT_TRUE(f.Visible());
            // The refusal leaves the dialog open, so the steps have to close it themselves for the
            // menu command to end.
            f.ccancelar.UserClick();
        });
        ASSERT_TRUE(run->fvek().malterarpep.UserClick());
        EXPECT_EQ(run.t.script.msgbox.texts().last(), portuguese ? QStringLiteral("De e Para devem ser diferentes")
                                                                 : QStringLiteral("From and To should be differents"));
        EXPECT_EQ(run.t.script.msgbox.prompts().last().Buttons(), ui::vbOKOnly);
        EXPECT_EQ(run.Codes(), (QStringList{"P-12", "P-12.01", "0010"}));
        EXPECT_FALSE(IniExists(run));
        // The mode is cleared when the command ends, also when the dialog was cancelled.
        EXPECT_EQ(run->tablesState.gChangeMode, QString()) << "ended with the change";
    }
}

TEST(WbsChangeDialog, ChangeWbsRunsTheMacroOnTheChosenPlan)
{
    ToolsRun run;
    // P-123 shows the prefix rule on a plan: it becomes Q-993. 0010 and M1 do not start with P-12
    // and keep their codes, and the asterisk after M1 is not part of the code.
    const QString plan = run.SavePlan({"1:P-12", "2:P-12.01", "3:P-123", "3:0010", "2:P-12.02", "3:M1*"});
    run.t.script.dialogs.Choose(plan);
    run.t.script.msgbox.Answer(ui::vbOK);
    run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& f) {
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("P-12")) << "the plan's project definition is proposed";
        f.Text2.UserType(QStringLiteral("q-99"));
        EXPECT_TRUE(f.cok.UserClick());
        // An accepted change unloads the dialog, whereas a refused or cancelled question leaves it
        // visible.
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_TRUE(run->fvek().malterarpep.UserClick());
    EXPECT_EQ(run.t.script.dialogs.requests().first().state.DialogTitle, QStringLiteral("Change WBS"));
    EXPECT_EQ(run.Codes(), (QStringList{"Q-99", "Q-99.01", "Q-993", "0010", "Q-99.02", "M1"}));
    // Both texts are in the file after the change, the new one in upper case although it was typed
    // as q-99.
    EXPECT_EQ(IniValue(run, QStringLiteral("AlterarDe")), QStringLiteral("P-12"));
    EXPECT_EQ(IniValue(run, QStringLiteral("AlterarPara")), QStringLiteral("Q-99"));
    // Only the start is compared, as the rest of the message is not fixed by this test.
    EXPECT_TRUE(run.Status().startsWith(QStringLiteral("Project changed in "))) << run.Status().toStdString();
    EXPECT_EQ(run->tablesState.gChangeMode, QString());
    EXPECT_TRUE(run->startup.gMSProject->Visible());
}

TEST(WbsCodingDialog, TextsMaskAndOkEnablement)
{
    for (const bool portuguese : {false, true}) {
        ToolsRun run(false);
        Settings& s = run->settings;
        s.OptEN = !portuguese;
        s.OptPT = portuguese;
        s.Project = QStringLiteral("Ponte");
        s.ProjDef = QStringLiteral("in-3000");
        // The saved number chooses the mask shown at the start: 2 stands for the second entry,
        // PROJDEF.22.33.44.55.666.
        s.MaskID = QStringLiteral("2");
        fnumerarpep& f = NumerarPepDialog(run.app());
        f.Show();
        EXPECT_EQ(f.Caption(), portuguese ? QStringLiteral("Numerar Elemento PEP") : QStringLiteral("Coding WBS"));
        EXPECT_EQ(f.Frame1.Caption(), f.Caption());
        EXPECT_EQ(f.Label1.Caption(),
                  portuguese ? QStringLiteral("Definição do Projeto:") : QStringLiteral("Project Definition:"));
        EXPECT_EQ(f.Label2.Caption(), portuguese ? QStringLiteral("Máscara:") : QStringLiteral("Mask:"));
        EXPECT_EQ(f.Label3.Caption(), portuguese ? QStringLiteral("Projeto: Ponte") : QStringLiteral("Project: Ponte"));
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("IN-3000"));
        EXPECT_EQ(f.Text1.ToolTipText(), QStringLiteral("Ex: IN-3000-03-001, SI-00001,..."));
        EXPECT_EQ(f.Combo1.Text(), QStringLiteral("PROJDEF.22.33.44.55.666"));
        EXPECT_EQ(f.Combo1.ListCount(), 2);
        EXPECT_EQ(f.Combo1.List(0), QStringLiteral("PROJDEF-XXXX0"));
        // The mask is shown as text without an entry being picked. This is how OK can later tell a
        // choice by the user from the saved mask.
        EXPECT_EQ(f.Combo1.ListIndex(), -1);
        EXPECT_EQ(f.Left() - run->fvek().Left(), 1840);
        EXPECT_TRUE(f.cok.Enabled());
        // With the caret at the start, the x becomes X and the caret moves to 1. Without restoring
        // it, the upper-casing could leave it elsewhere.
        f.Text1.UserSelect(0, 0);
        f.Text1.SetSelText(QStringLiteral("x"));
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("XIN-3000"));
        EXPECT_EQ(f.Text1.SelStart(), 1);
        // UserType replaces the whole content, so an empty string clears the box. The mask still
        // has its text, which shows that the project definition alone is enough to disable OK.
        f.Text1.UserType(QString());
        EXPECT_FALSE(f.cok.Enabled());
        f.Text1.UserType(QStringLiteral("p"));
        EXPECT_TRUE(f.cok.Enabled());
    }
}

TEST(WbsCodingDialog, MaskStoredFromTheChosenEntryOrKept)
{
    struct Case {
        const char* saved;
        int pick; // -1: none
        const char* stored;
    };
    // List positions count from 0 and stored masks from 1, so picking entry 1 stores 2 and picking
    // entry 0 stores 1. Without a pick the saved number is kept, and an empty one becomes 1.
    const Case cases[] = {{"2", -1, "2"}, {"", -1, "1"}, {"1", 1, "2"}, {"2", 0, "1"}};
    for (const Case& c : cases) {
        ToolsRun run;
        run->settings.MaskID = QString::fromLatin1(c.saved);
        run.t.script.dialogs.Choose(run.SavePlan({"1:X", "2:Y", "3:0010"}));
        run.t.script.msgbox.Answer(ui::vbOK);
        run.t.script.display.OnModal<fnumerarpep>(QStringLiteral("fnumerarpep"), [&](fnumerarpep& f) {
            // A pick of -1 leaves the list untouched, which is different from picking the entry
            // already shown.
            if (c.pick >= 0)
                f.Combo1.UserPick(c.pick);
            f.Text1.UserType(QStringLiteral("p-100"));
            EXPECT_TRUE(f.cok.UserClick());
        });
        ASSERT_TRUE(run->fvek().mnumerarpep.UserClick());
        EXPECT_EQ(run->settings.MaskID, QString::fromLatin1(c.stored)) << c.saved << " " << c.pick;
        EXPECT_EQ(IniValue(run, QStringLiteral("MaskID")), QString::fromLatin1(c.stored));
        EXPECT_EQ(IniValue(run, QStringLiteral("NumerarWBS")), QStringLiteral("P-100"));
        // The second entry of the plan shows which mask was applied. Mask 1, PROJDEF-XXXX0, gives
        // P-100-00010: the number 0001 and the fixed 0. Mask 2 starts with a two-digit part and
        // gives P-100.01.
        EXPECT_EQ(run.Codes().at(1), QString::fromLatin1(c.stored[0] == '1' ? "P-100-00010" : "P-100.01"));
        EXPECT_TRUE(run.Status().startsWith(QStringLiteral("Projeto numerado em "))) << run.Status().toStdString();
    }
}

TEST(WbsCodingDialog, CancelledQuestionKeepsTheDialogAndTheFile)
{
    ToolsRun run;
    run->settings.ProjDesc = QStringLiteral("Ponte do Rio Azul");
    // Opened directly and not through the menu, so no plan has to be chosen and the dialog can be
    // inspected after the click.
    fnumerarpep& f = NumerarPepDialog(run.app());
    f.Show();
    f.Text1.UserType(QStringLiteral("vk-1000"));
    run.t.script.msgbox.Answer(ui::vbCancel);
    ASSERT_TRUE(f.cok.UserClick());
    EXPECT_EQ(run.t.script.msgbox.texts(), QStringList{QStringLiteral("Project VK-1000 - ") + kVkDescription +
                                                       QStringLiteral(" has already existed. Continue anyway?")});
    EXPECT_TRUE(f.Visible());
    // As in the change dialog, the typed code is kept in memory before the question is asked,
    // while the file is written only after OK.
    EXPECT_EQ(run->settings.NumerarWBS, QStringLiteral("VK-1000"));
    EXPECT_FALSE(IniExists(run));
}

TEST(WbsDialogs, SettingsThatCannotBeWrittenAreReportedAndTheDialogStays)
{
    ToolsRun run;
    // A folder in place of Vek.ini: the settings writer fails.
    ASSERT_TRUE(QDir().mkpath(SettingsPath(run.app())));
    run.t.script.dialogs.Choose(run.SavePlan({"1:P-12", "2:P-12.01"}));
    // The first answer accepts the question about the project, the second closes the error
    // message.
    run.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& f) {
        f.Text2.UserType(QStringLiteral("Q-99"));
        EXPECT_TRUE(f.cok.UserClick());
        // The error is caught and shown while the dialog is open. It stays for another try, so the
        // next step cancels it to let the menu command return.
        EXPECT_TRUE(f.Visible());
        f.ccancelar.UserClick();
    });
    ASSERT_TRUE(run->fvek().malterarpep.UserClick());
    // The number is part of the expected message. The text after it is left open.
    EXPECT_TRUE(run.t.script.msgbox.texts().last().startsWith(QStringLiteral("Error 75: ")))
        << run.t.script.msgbox.texts().last().toStdString();
    // The settings are written before the plan is changed, so a failed write leaves all codes as
    // they were.
    EXPECT_EQ(run.Codes(), (QStringList{"P-12", "P-12.01"}));
}

// Makes pictures of both dialogs for viewing and checks nothing about them. The settings are
// filled so that every label and box has something to show.
TEST(WbsDialogs, Screenshots)
{
    ToolsRun run(false);
    Settings& s = run->settings;
    s.Project = QStringLiteral("Ponte");
    s.ProjDef = QStringLiteral("P-12");
    s.ProjDesc = QStringLiteral("Ponte do Rio Azul");
    s.AlterarPara = QStringLiteral("Q-99");
    for (const bool portuguese : {false, true}) {
        s.OptEN = !portuguese;
        s.OptPT = portuguese;
        // The language is part of the picture's name, so the second pass does not overwrite the
        // first.
        const QString lang = portuguese ? QStringLiteral("_pt") : QStringLiteral("_en");
        falterarpep& change = AlterarPepDialog(run.app());
        change.Show();
        // Lets Qt handle the pending show and paint events, so that the picture is taken of a
        // finished window.
        QCoreApplication::processEvents();
        ui::testing::SaveFormPng(change, QStringLiteral("falterarpep") + lang);
        // Unloaded before the next pass, so that the dialog is loaded again and takes its texts in
        // the other language.
        ui::Unload(change);
        fnumerarpep& coding = NumerarPepDialog(run.app());
        coding.Show();
        QCoreApplication::processEvents();
        ui::testing::SaveFormPng(coding, QStringLiteral("fnumerarpep") + lang);
        ui::Unload(coding);
    }
}
