// SPDX-License-Identifier: MIT
// Preview and import of My Table across two tables of the simulated system: the calls sent, the rows
// joined by number, the file written (cp1252, CR LF) after the rows are read, the overwrite question.

#include "tests/explorer/explorer_fixture.h"

#include <QFile>

using explorertest::Explorer;

namespace
{

// T001 chunk (company code, name), T024 chunk (purchasing group, name), T001 chunk (city). T001 gives
// four rows, T024 two; one company name holds the list separator ("," in the test's locale), one would
// start a formula in a spreadsheet.
void Fixture(Explorer& x)
{
    // Values are read as UTF-8 because some hold accented letters; the field names are plain
    // ASCII.
    auto row = [](std::initializer_list<std::pair<const char*, const char*>> values) {
        QHash<QString, QString> r;
        for (const auto& [field, value] : values)
            r.insert(QString::fromLatin1(field), QString::fromUtf8(value));
        return r;
    };
    x.AddRows(QStringLiteral("T001"), {row({{"BUKRS", "Z1"}, {"BUTXT", "Alpha, Beta"}, {"ORT01", "Curitiba"}}),
                                       row({{"BUKRS", "Z2"}, {"BUTXT", "Gama"}, {"ORT01", "São Luís"}}),
                                       row({{"BUKRS", "Z3"}, {"BUTXT", "=HYPERLINK(\"x\")"}, {"ORT01", "Natal"}}),
                                       row({{"BUKRS", "Z4"}, {"BUTXT", "Épsilon"}, {"ORT01", "Belém"}})});
    x.AddRows(QStringLiteral("T024"),
              {row({{"EKGRP", "Z01"}, {"EKNAM", "Buyer one"}}), row({{"EKGRP", "Z02"}, {"EKNAM", "Buyer two"}})});
    // The tables have to be opened before copying, since CopyFields looks up its keys in the field
    // list that opening fills.
    x.OpenTable(QStringLiteral("T001"));
    x.OpenTable(QStringLiteral("T024"));
    x.CopyFields({"T001-BUKRS", "T001-BUTXT"});
    x.CopyFields({"T024-EKGRP", "T024-EKNAM"});
    // Copying the city after the T024 fields starts a second run of T001, which makes the third
    // chunk.
    x.CopyFields({"T001-ORT01"});
    fqtable& w = x.w();
    // Both lines end in AND, as lines awaiting a successor do. The T001 line serves the first and
    // the third chunk.
    for (const char* line : {"T001-BUKRS LIKE 'Z%' AND", "T024-EKGRP LIKE 'Z%' AND"})
        w.ListView3.Add(0, QString::fromLatin1(line), QString::fromLatin1(line));
    // Recording is cleared last, so the calls made while opening the tables do not appear among
    // those a test checks.
    x.t.sap->system->SetRecording(true);
    x.t.sap->system->ClearCalls();
}

// Gives one text for each RFC_READ_TABLE call in the order sent, such as "T001:BUKRS,BUTXT". The
// parameter table selects what follows the colon: the field names for "FIELDS", otherwise the
// selection lines.
QStringList Sent(Explorer& x, const QString& table)
{
    QStringList sent;
    for (const sapsim::RecordedCall& call : x.t.sap->system->calls())
        if (call.name == QLatin1String("RFC_READ_TABLE"))
            sent.append(call.scalars.value(QStringLiteral("QUERY_TABLE")).toString() + QLatin1Char(':') +
                        coretest::TableColumn(call.tables.value(table), table == QLatin1String("FIELDS")
                                                                            ? QStringLiteral("FIELDNAME")
                                                                            : QStringLiteral("TEXT"))
                            .join(QLatin1Char(',')));
    return sent;
}

void TwoTables(Settings& s)
{
    // The two tables must be in the settings before the program starts, so that the tree has the
    // nodes Fixture opens.
    s.SAT = 2;
    s.ssAddTab[1] = QStringLiteral("T001");
    s.ssAddTab[2] = QStringLiteral("T024");
}

} // namespace

TEST(ExplorerImport, PreviewJoinsTheChunksByRowNumber)
{
    Explorer x(true, TwoTables);
    Fixture(x);
    fqtable& w = x.w();
    ASSERT_TRUE(x.main().mqpreview.UserClick());
    EXPECT_EQ(Sent(x, QStringLiteral("FIELDS")), (QStringList{"T001:BUKRS,BUTXT", "T024:EKGRP,EKNAM", "T001:ORT01"}));
    // Table prefix and closing AND are gone, and the T001 condition is sent twice. Both T001 reads
    // therefore select the same rows, which joining by row number relies on.
    EXPECT_EQ(Sent(x, QStringLiteral("OPTIONS")),
              (QStringList{"T001:BUKRS LIKE 'Z%'", "T024:EKGRP LIKE 'Z%'", "T001:BUKRS LIKE 'Z%'"}));
    for (const sapsim::RecordedCall& call : x.t.sap->system->calls())
        EXPECT_EQ(call.scalars.value(QStringLiteral("ROWCOUNT")).toInt(), 20);
    // The row number takes the first column and the five fields follow, so the first T024 field is
    // column 4.
    ASSERT_EQ(w.ListView4.ColumnCount(), 6);
    EXPECT_EQ(w.ListView4.ColumnHeaders(4).Text(), QStringLiteral("T024-EKGRP"));
    // One line with the field texts stands above the four rows. It is numbered 0, so row 1 is list
    // item 2 with the key "R1".
    ASSERT_EQ(w.ListView4.Count(), 5);
    ui::ListItem texts = w.ListView4.ListItems(1);
    EXPECT_EQ(texts.Text(), QStringLiteral("0"));
    EXPECT_EQ(texts.SubItems(2), QStringLiteral("Company Name"));
    ui::ListItem first = w.ListView4.ListItems(2);
    EXPECT_EQ(first.Key(), QStringLiteral("R1"));
    // The company code keeps the blanks that fill its four characters, while the last field of the
    // chunk comes without padding.
    EXPECT_EQ(first.SubItems(1), QStringLiteral("Z1  "));
    EXPECT_EQ(first.SubItems(2), QStringLiteral("Alpha, Beta"));
    EXPECT_EQ(first.SubItems(4), QStringLiteral("Buyer one"));
    ui::ListItem last = w.ListView4.ListItems(5);
    // T024 has only two rows, so its columns are empty in row 4. The city from the third chunk
    // still lands in its own column.
    EXPECT_EQ(last.SubItems(3), QString());
    EXPECT_EQ(last.SubItems(5), QStringLiteral("Belém"));
    // The longest chunk sets the row count: 4 rows from T001 against 2 from T024.
    EXPECT_EQ(w.gMyTableRows, 4);
    // The 75 bytes are the widths of the five fields added up: 4 + 25 + 3 + 18 + 25.
    EXPECT_EQ(x.Status(),
              QStringLiteral("My Table > 5 Fields 4 Rows 75 Bytes/Row was completed successfully in 0.00 s"));

    // A closed preview pane opens again for the next preview.
    ASSERT_TRUE(x.main().mcloseqpreview.UserClick());
    // Closing shrinks the pane to a height of 30 and disables its own menu item.
    EXPECT_EQ(w.ListView4.Height(), 30);
    EXPECT_FALSE(x.main().mcloseqpreview.Enabled());
    w.Text2.SetText(QStringLiteral("5000"));
    ASSERT_TRUE(x.main().mqpreview.UserClick());
    EXPECT_GT(w.ListView4.Height(), 2000);
    // The box asks for 5000 rows, but a preview requests no more than 200.
    EXPECT_EQ(x.t.sap->system->calls().last().scalars.value(QStringLiteral("ROWCOUNT")).toInt(), 200);
}

TEST(ExplorerImport, ImportWritesTheFileAfterTheRowsAreRead)
{
    Explorer x(true, TwoTables);
    Fixture(x);
    x.t.fakes.associations->Associate(QStringLiteral("csv"), QStringLiteral("/usr/bin/sheets"));
    // The earlier file matters only for its folder, which the save dialog proposes again with the
    // table's name.
    x.t->settings.MyTableF = x.t.folder.File(QStringLiteral("old.csv"));
    const QString file = x.t.folder.File(QStringLiteral("companies.csv"));
    // Dialog answers are queued before the click because the dialog is answered while the command
    // runs.
    x.t.script.dialogs.Choose(file);
    ASSERT_TRUE(x.main().mimportmytable.UserClick());
    const ui::DialogRequest& request = x.t.script.dialogs.requests().first();
    EXPECT_EQ(request.state.DialogTitle, QStringLiteral("Save My Table as"));
    EXPECT_EQ(request.state.FileName, x.t.folder.File(QStringLiteral("T001")));
    EXPECT_EQ(request.state.Filter, QStringLiteral("Text (*.csv)|*.csv|Text (*.txt)|*.txt"));
    EXPECT_TRUE(
        testsupport::MatchesGolden(testsupport::ReadBytes(file), QStringLiteral("explorer/golden/MyTable.csv")));
    EXPECT_EQ(x.t->settings.MyTableF, file);
    // The program registered for csv is started once, with the written file as its only argument.
    ASSERT_EQ(x.t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(x.t.fakes.programs->started[0].arguments, QStringList{file});
    EXPECT_TRUE(x.Status().startsWith(QStringLiteral("My Table > 5 Fields 4 Rows 75 Bytes/Row")));

    // The file exists now: No keeps it, and nothing is read from SAP.
    x.t.sap->system->ClearCalls();
    x.t.script.dialogs.Choose(file);
    x.t.script.msgbox.Answer(ui::vbNo);
    ASSERT_TRUE(x.main().mimportmytable.UserClick());
    // The list holds a single question for both imports: the first found no file to replace and
    // asked nothing.
    EXPECT_EQ(x.t.script.msgbox.texts(),
              QStringList{file + QStringLiteral(" already exists.\nDo you want to replace it?")});
    // The calls were cleared after the first import, so an empty list shows that the refusal came
    // before any read.
    EXPECT_TRUE(x.t.sap->system->calls().isEmpty());
    EXPECT_TRUE(
        testsupport::MatchesGolden(testsupport::ReadBytes(file), QStringLiteral("explorer/golden/MyTable.csv")));
}

TEST(ExplorerImport, WithoutAViewerTheImportSaysTheRowsWereWritten)
{
    Explorer x(true, TwoTables);
    Fixture(x);
    const QString file = x.t.folder.File(QStringLiteral("companies.csv"));
    x.t.script.dialogs.Choose(file);
    // This test registers no program for csv, so the import ends with a message that needs an
    // answer.
    x.t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(x.main().mimportmytable.UserClick());
    EXPECT_EQ(x.t.script.msgbox.texts(),
              QStringList{QStringLiteral("4 rows were written to ") + file +
                          QStringLiteral(".\nNo program on this computer opens .csv files to show them.")});
    EXPECT_TRUE(
        testsupport::MatchesGolden(testsupport::ReadBytes(file), QStringLiteral("explorer/golden/MyTable.csv")));
    EXPECT_TRUE(x.Status().startsWith(QStringLiteral("My Table > 5 Fields 4 Rows"))) << x.Status().toStdString();
}

TEST(ExplorerImport, FailedReadsAndRefusedLimitsLeaveTheChosenFileAlone)
{
    Explorer x(true, TwoTables);
    Fixture(x);
    const QString file = x.t.folder.File(QStringLiteral("keep.csv"));
    {
        // The inner block closes the file before the import starts, so its content is on disk by
        // then.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\r\n");
    }
    // Every read fails (a selection line SAP cannot parse): the file stays as it was.
    for (ui::ListItem line : x.w().ListView3.AllItems())
        line.SetText(line.Text() + QStringLiteral(" ="));
    x.t.script.dialogs.Choose(file);
    // Yes agrees to replace the file; the three OKs answer one error message for each of the three
    // chunks.
    x.t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK).Answer(ui::vbOK).Answer(ui::vbOK);
    ASSERT_TRUE(x.main().mimportmytable.UserClick());
    // The old content survives even though replacing it was agreed to, because writing starts only
    // once rows have been read.
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("kept\r\n"));
    EXPECT_EQ(x.Status(), file + QStringLiteral(" was not written: no rows were read"));
    EXPECT_EQ(x.t.fakes.programs->started.size(), 0u);

    // A negative row limit is refused before anything is asked.
    x.t->fqtable().Text2.SetText(QStringLiteral("-5"));
    x.t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(x.main().mimportmytable.UserClick());
    EXPECT_EQ(x.t.script.msgbox.texts().last(),
              QStringLiteral("The maximum rows box holds -5: enter 0 for all rows or a positive number"));
    // The one request is from the first import; the refused limit did not open another dialog.
    EXPECT_EQ(x.t.script.dialogs.requests().size(), 1);
}

TEST(ExplorerImport, OtherCommandsWaitWhileTheImportRuns)
{
    Explorer x(true, TwoTables);
    Fixture(x);
    const QString file = x.t.folder.File(QStringLiteral("busy.csv"));
    x.t.script.dialogs.Choose(file);
    x.t.script.msgbox.Answer(ui::vbOK); // no program for .csv files
    int refused = 0;
    // The callback runs whenever the import lets pending events through, and tries a preview, the
    // close command and the window's close button at that moment. UserClick returns false for a
    // command that is not accepted.
    x.t.script.pump.OnDoEvents([&] {
        refused += x.main().mqpreview.UserClick() ? 0 : 1;
        refused += x.main().mcloseqtable.UserClick() ? 0 : 1;
        x.w().UserClose();
    });
    ASSERT_TRUE(x.main().mimportmytable.UserClick());
    // The callback is removed so that later event handling does not click these commands again.
    x.t.script.pump.OnDoEvents({});
    // How often events are let through is not laid down, so the test asks only that at least one
    // click was refused. That also shows the callback did run during the import.
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(x.w().Loaded());
    EXPECT_EQ(x.w().ListView4.ColumnCount(), 1); // no preview ran in between
    EXPECT_TRUE(
        testsupport::MatchesGolden(testsupport::ReadBytes(file), QStringLiteral("explorer/golden/MyTable.csv")));
}

TEST(ExplorerImport, TheSaveDialogProposesTheFirstTableInTheFolderOfThePreviousFile)
{
    struct Case {
        const char* previous;
        const char* field;
        const char* proposed;
    };
    // The folder is taken from the previous file with its own kind of separator, and the name from
    // the first field's table. Slashes inside a table name become underscores, so "/ABC/T1" gives
    // "_ABC_T1"; left in place they would read as folders.
    const Case cases[] = {
        {"", "T001-BUKRS", "T001"},
        {"/data/old.csv", "T001-BUKRS", "/data/T001"},
        {"C:\\Data\\old.csv", "MARA-MATNR", "C:\\Data\\MARA"},
        {"/data/old.csv", "/ABC/T1-F1", "/data/_ABC_T1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Explorer x(true, [&](Settings& s) {
            s.MyTableF = QString::fromLatin1(c.previous);
            // One stored field line is enough to fill My Table, so no table has to be opened in
            // the tree.
            s.SFI = 1;
            s.ssField[1] = QStringLiteral("C004 ") + QString::fromLatin1(c.field) + QStringLiteral(" Field");
        });
        x.t.script.dialogs.Cancel();
        ASSERT_TRUE(x.main().mimportmytable.UserClick());
        EXPECT_EQ(x.t.script.dialogs.requests().first().state.FileName, QString::fromLatin1(c.proposed));
        // The dialog was cancelled, yet the setting now holds the proposed name.
        EXPECT_EQ(x.t->settings.MyTableF, QString::fromLatin1(c.proposed));
    }
}

TEST(ExplorerImport, OpenTableOpensTheChosenFileAndKeepsTheSetting)
{
    Explorer x;
    x.t->settings.MyTableF = QStringLiteral("/data/T001.csv");
    x.t.script.dialogs.Cancel();
    ASSERT_TRUE(x.main().mopenmytable.UserClick());
    EXPECT_EQ(x.t.script.dialogs.requests().first().state.DialogTitle, QStringLiteral("Open Table"));
    EXPECT_EQ(x.t.fakes.programs->started.size(), 0u);

    const QString file = x.t.folder.File(QStringLiteral("other.csv"));
    // The temporary QFile creates an empty file and closes it at the end of the statement, so
    // there is something to open.
    QFile(file).open(QIODevice::WriteOnly);
    x.t.fakes.associations->Associate(QStringLiteral("csv"), QStringLiteral("/usr/bin/sheets"));
    x.t.script.dialogs.Choose(file);
    ASSERT_TRUE(x.main().mopenmytable.UserClick());
    ASSERT_EQ(x.t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(x.t.fakes.programs->started[0].arguments, QStringList{file});
    // Opening another file leaves MyTableF alone, whereas an import stores the chosen name there.
    EXPECT_EQ(x.t->settings.MyTableF, QStringLiteral("/data/T001.csv"));
}
