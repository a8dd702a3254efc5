// SPDX-License-Identifier: MIT
// The Explorer in the settings: the tree, My Table and the options come back after the window is closed
// and opened again, and Vek.ini is written back byte for byte.

#include "core/settings_file.h"
#include "tests/explorer/explorer_fixture.h"

using explorertest::Explorer;

namespace
{

// Fills the lists from index 1 with their counts beside them. A field line is a type letter, the
// length padded to at least three digits, the field name and its text, parted by blanks.
void Stored(Settings& s)
{
    // A parent has to stand before its children, since a child whose parent is not there yet is
    // lost on loading.
    const QStringList paths = {"Finance", "Finance\\T001", "PS", "PS\\Projects", "PS\\Projects\\PROJ", "T024"};
    s.SAT = int16_t(paths.size());
    for (int i = 0; i < paths.size(); ++i)
        s.ssAddTab[i + 1] = paths[i];
    // A text with blanks, an empty text, and a length of four digits.
    const QStringList fields = {"C004 T001-BUKRS Company Code", "C025 T001-BUTXT ",
                                "P013 A-NETWR Net value in document currency", "C1333 A-LONG Long text"};
    s.SFI = int16_t(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        s.ssField[i + 1] = fields[i];
    const QStringList options = {"T001-BUKRS EQ '1000' OR", "T001-BUKRS EQ '2000' "};
    s.SOP = int16_t(options.size());
    for (int i = 0; i < options.size(); ++i)
        s.ssOption[i + 1] = options[i];
    s.MyTableF = QStringLiteral("/data/T001.csv");
}

} // namespace

TEST(ExplorerStorage, ClosingAndOpeningKeepsTheSettingsByteForByte)
{
    Explorer x(false, Stored);
    fqtable& w = x.w();
    // The reference file is written before the first close, so it holds the settings as Stored
    // filled them and not as the window writes them.
    const QString first = x.t.folder.File(QStringLiteral("first.ini"));
    WriteSettings(x.t->settings, first);
    EXPECT_EQ(w.TreeView1.Count(), 6);
    ASSERT_EQ(w.ListView2.Count(), 4);
    EXPECT_EQ(w.ListView2.ListItems(2).ToolTipText(), QString());
    EXPECT_EQ(w.ListView2.ListItems(3).ToolTipText(), QStringLiteral("Net value in document currency"));
    // A-NETWR is stored with the type letter P and gets icon 5; the character field BUKRS has icon
    // 3 in the field list.
    EXPECT_EQ(w.ListView2.ListItems(3).SmallIcon(), 5);
    EXPECT_EQ(w.ListView2.ListItems(4).SubItems(2), QStringLiteral("1333"));
    EXPECT_EQ(w.ListView3.Count(), 2);
    // Closing writes the lists into the settings and opening rebuilds them from there. Going round
    // more than once also shows a change that adds up, such as a blank gained each time.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(x.main().mcloseqtable.UserClick());
        EXPECT_FALSE(w.Loaded());
        EXPECT_FALSE(x.main().mtable.Enabled());
        x.Open();
    }
    ASSERT_TRUE(x.main().mcloseqtable.UserClick());
    const QString second = x.t.folder.File(QStringLiteral("second.ini"));
    WriteSettings(x.t->settings, second);
    EXPECT_EQ(testsupport::ReadBytes(second), testsupport::ReadBytes(first));
    EXPECT_TRUE(testsupport::ReadBytes(second).contains("ssField  004 C1333 A-LONG Long text\r\n"));
}

// The length of the second line is not a number. The field before it stays, the one after it is
// not read, and neither are the options, which come after the fields.
TEST(ExplorerStorage, FaultyFieldLinesStopTheLoadingWithAMessage)
{
    Explorer x(
        false,
        [](Settings& s) {
            s.SFI = 3;
            s.ssField[1] = QStringLiteral("C004 T001-BUKRS Company Code");
            s.ssField[2] = QStringLiteral("Cabc T001-BUTXT Name");
            s.ssField[3] = QStringLiteral("C004 T001-ORT01 City");
            s.SOP = 1;
            s.ssOption[1] = QStringLiteral("T001-BUKRS EQ 'X' ");
        },
        [](coretest::TestApp& t) { t.script.msgbox.Answer(ui::vbOK); });
    EXPECT_EQ(x.t.script.msgbox.texts(), QStringList{"Error 13: Type mismatch on LoadTablesExplorer"});
    EXPECT_EQ(x.MyTable(), QStringList{"T001-BUKRS"});
    EXPECT_EQ(x.w().ListView3.Count(), 0);
}

TEST(ExplorerStorage, TheStoredListsHoldNineHundredNinetyNineLines)
{
    Explorer x(false);
    fqtable& w = x.w();
    for (int i = 1; i <= 1200; ++i)
        w.TreeView1.Add(QString(), ui::tvwLast, QString::number(i) + QLatin1Char('x'),
                        QString::number(i) + QLatin1Char('x'));
    // These rows have no type icon and no text, so they are stored without a type letter and with
    // a blank at the end: length 1 and A-F999 give "001 A-F999 ".
    for (int i = 1; i <= 1000; ++i)
        w.ListView2.Add(0, QStringLiteral("A-F%1").arg(i), QStringLiteral("A-F%1").arg(i))
            .SetSubItems(2, QStringLiteral("1"));
    // Closing stores the first 999 entries in list order and drops the rest without a message.
    ASSERT_TRUE(x.main().mcloseqtable.UserClick());
    const Settings& s = x.t->settings;
    EXPECT_EQ(s.SAT, 999);
    EXPECT_EQ(s.ssAddTab[999], QStringLiteral("999x"));
    EXPECT_EQ(s.SFI, 999);
    EXPECT_EQ(s.ssField[999], QStringLiteral("001 A-F999 "));
}
