// SPDX-License-Identifier: MIT
// The logon dialog and the SAP Logon window, rendered offscreen.

#include "platform/sapgui/qt/logon_dialog.h"
#include "platform/sapgui/qt/saplogon_window.h"
#include "tests/fixtures/golden.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Drives the logon dialog and the system list window through their widgets and checks what they
// hand back. Both tests start from the same two systems, DEV and then QAS: the dialog picks one of
// them, while the window edits them in a temporary file that is then loaded again. Each test also
// saves a picture of its window, which is not compared with anything here.
sapgui::SystemList TwoSystems()
{
    sapgui::SystemList list;
    list.entries << sapgui::SystemEntry{QStringLiteral("DEV - Demo system"), QStringLiteral("DEV"),
                                        QStringLiteral("localhost"), QStringLiteral("00"), QStringLiteral("DEV.sqlite")}
                 << sapgui::SystemEntry{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("qas"),
                                        QStringLiteral("01"), QStringLiteral("QAS.sqlite")};
    return list;
}

TEST(SapLogonWindows, LogonDialogPrefillsAndReturnsTheEntry)
{
    sapgui::LogonData prefill;
    prefill.systemId = QStringLiteral("QAS");
    prefill.client = QStringLiteral("200");
    prefill.user = QStringLiteral("ANA");
    // Set only so that the empty password box below proves that a prefilled password is not
    // carried over.
    prefill.password = QStringLiteral("never shown");
    sapgui::LogonDialog dialog(prefill, TwoSystems());
    dialog.show();
    EXPECT_EQ(dialog.systemBox()->currentText(), QStringLiteral("QAS - Quality"));
    EXPECT_EQ(dialog.passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.passwordBox()->text().isEmpty());
    dialog.grab().save(testsupport::OutputPath(QStringLiteral("sapgui/logon_dialog.png")));

    dialog.userBox()->setText(QStringLiteral("ana "));
    dialog.passwordBox()->setText(QStringLiteral("typed"));
    dialog.languageBox()->setText(QStringLiteral("pt"));
    const auto result = dialog.Result();
    // The prefill named only the system id, so host and number come from the chosen entry. User
    // and language come back in capitals, the user without its trailing blank; the password stays
    // as typed.
    EXPECT_EQ(result.systemId, QStringLiteral("QAS"));
    EXPECT_EQ(result.hostName, QStringLiteral("qas"));
    EXPECT_EQ(result.systemNumber, QStringLiteral("01"));
    EXPECT_EQ(result.client, QStringLiteral("200"));
    EXPECT_EQ(result.user, QStringLiteral("ANA"));
    EXPECT_EQ(result.password, QStringLiteral("typed"));
    EXPECT_EQ(result.language, QStringLiteral("PT"));
}

TEST(SapLogonWindows, SapLogonWindowEditsTheSystemList)
{
    testsupport::TempFolder folder;
    const QString path = folder.File(QStringLiteral("saplogon.ini"));
    TwoSystems().Save(path);
    sapgui::SapLogonWindow window(path);
    window.show();
    ASSERT_EQ(window.table()->rowCount(), 2);
    window.grab().save(testsupport::OutputPath(QStringLiteral("sapgui/saplogon_window.png")));

    window.AddEntry();
    // The new entry is row 2, counted from 0. It is filled in before the removal, which moves it
    // up to row 1.
    window.table()->item(2, 1)->setText(QStringLiteral("prd"));
    window.table()->item(2, 4)->setText(QStringLiteral("PRD.sqlite"));
    window.table()->setCurrentCell(0, 0);
    window.RemoveSelected();
    ASSERT_TRUE(window.Save());
    const auto saved = sapgui::SystemList::Load(path);
    ASSERT_EQ(saved.entries.size(), 2);
    EXPECT_EQ(saved.entries[0].systemId, QStringLiteral("QAS"));
    EXPECT_EQ(saved.entries[1].systemId, QStringLiteral("PRD"));
}

} // namespace
