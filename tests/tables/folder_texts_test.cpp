// SPDX-License-Identifier: MIT
// Every text a planner or SAP puts into a project comes back whole through a folder, under either list
// separator: the folder read into memory, sent to SAP through Tables > Export, and read from SAP into a
// folder again through Tables > Import PS. Values SAP zero-fills come back with their zeros.

#include "core/processing_log.h"
#include "platform/runtime/ansi_file.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/system.h"
#include "tables/write_tables.h"
#include "tests/tables/tables_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace tablestest
{
namespace
{

using tables::FolderFile;

// Texts of at most 20 characters (the activity's user field): one per activity of the demo project.
const char* const kTexts[] = {
    "a;b;c",            // the separator of one desktop
    "a,b,c",            // and of the other
    "6\" pipe",         // a double quote inside
    "\"lead quote",     // and in front, where a reader takes it for a quoted field
    "say \"\"x\"\"",    // doubled quotes
    "one\r\ntwo",       // CR LF inside a text
    "lf\nonly",         // LF alone
    "=1+1",             // a formula
    "+55 11 5555",      // the other formula starts
    "-5 days",          //
    "@SUM(A1)",         //
    "\tindent",         //
    "'=quoted",         // an apostrophe the user typed before "="
    "''+two",           // two of them
    "'plain",           // an apostrophe before text that needs none
    "\xC5\x81\xC3\xB3" "d\xC5\xBA",      // letters Windows-1252 lacks
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", // and a script it lacks
    "\xF0\x9F\x98\x80 ok",               // a character beyond 16 bits
    "\xE2\x82\xAC \xC3\xA9 \xC3\xBC",     // Windows-1252's own letters
    "a;\"b\"\r\n=c",                       // all at once
};

// The cleaned column of a file keeps its cleaning: the separator as "-", a double quote as " in".
QString Cleaned(QString text, const QString& separator)
{
    return text.replace(separator, QStringLiteral("-")).replace(QLatin1Char('"'), QStringLiteral(" in"));
}

class FolderTexts : public ::testing::TestWithParam<const char*>
{
  protected:
    QString Separator() const { return QString::fromLatin1(GetParam()); }

    // Puts every text into the user field and the description of one activity each.
    void TypeTexts()
    {
        sapgui::Table& activities = *f.app().tables.gEActivityTable;
        ASSERT_GE(activities.RowCount(), int(std::size(kTexts)));
        for (size_t i = 0; i < std::size(kTexts); ++i) {
            activities.SetValue(int(i) + 1, QStringLiteral("USER_FIELD_CHAR20_1"), QString::fromUtf8(kTexts[i]));
            activities.SetValue(int(i) + 1, QStringLiteral("DESCRIPTION"), QString::fromUtf8(kTexts[i]));
        }
    }

    // The texts in memory, or SAP's texts when fields are given.
    void ExpectTexts(const QString& where, const QMap<QString, QString>& fields = {})
    {
        const sapgui::Table& activities = *f.app().tables.gEActivityTable;
        for (size_t i = 0; i < std::size(kTexts); ++i) {
            const QString text = QString::fromUtf8(kTexts[i]);
            const int row = int(i) + 1;
            const auto field = [&](const char* name) {
                return fields.isEmpty() ? activities.Value(row, QString::fromLatin1(name)).toString()
                                        : fields.value(QStringLiteral("Activity %1 %2").arg(row).arg(name));
            };
            EXPECT_EQ(field("USER_FIELD_CHAR20_1"), text) << where.toStdString() << ", case " << i;
            EXPECT_EQ(field("DESCRIPTION"), Cleaned(text, Separator())) << where.toStdString() << ", case " << i;
        }
    }

    TablesFixture f;
};

TEST_P(FolderTexts, EveryTextComesBackThroughFolderMemoryAndSap)
{
    f.UseSeparator(Separator());
    f.ReadFromSap(QStringLiteral("VK-1000"));
    TypeTexts();
    const QString folder = f.WriteFolder(f.root);
    const QString golden = QStringLiteral("tables/golden/texts/Activity-%1.csv")
                               .arg(Separator() == QLatin1String(";") ? QStringLiteral("semicolon")
                                                                      : QStringLiteral("comma"));
    const QByteArray activity = testsupport::ReadBytes(tables::FolderFilePath(folder, FolderFile::Activity));
    EXPECT_TRUE(testsupport::MatchesGolden(activity, golden));
    EXPECT_TRUE(activity.startsWith(rt::kUtf8Mark.toByteArray())) << "texts beyond Windows-1252 need UTF-8";
    // A file whose texts all fit stays in Windows-1252.
    EXPECT_FALSE(testsupport::ReadBytes(tables::FolderFilePath(folder, FolderFile::Network))
                     .startsWith(rt::kUtf8Mark.toByteArray()));

    ASSERT_TRUE(f.ReadFolder(folder));
    ExpectTexts(QStringLiteral("folder -> memory"));

    f.t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
    ASSERT_TRUE(f.ExportTablesFromTheMenu(tables::FolderFilePath(folder, FolderFile::Activity)));
    EXPECT_TRUE(f.Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << f.Status().toStdString();
    const auto sap = f.GetinfoFields(QStringLiteral("VK-1000"));
    ExpectTexts(QStringLiteral("memory -> SAP"), sap);

    // SAP's texts into a new folder and back into memory: nothing moved.
    f.root = f.t.folder.File(QStringLiteral("Again"));
    QDir().mkpath(f.root);
    const QString again = f.ImportTablesFromTheMenu();
    ASSERT_TRUE(f.ReadFolder(again));
    ExpectTexts(QStringLiteral("SAP -> folder -> memory"));
}

INSTANTIATE_TEST_SUITE_P(Separators, FolderTexts, ::testing::Values(";", ","),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param == ';' ? "Semicolon" : "Comma");
                         });

// The folder opened by LibreOffice Calc and saved again as UTF-8 reads into the same memory tables; Calc
// runs none of SAP's texts as a formula (its output keeps them as the texts they are).
TEST(SpreadsheetRoundTrip, AFolderSavedAgainByCalcReadsIntoTheSameMemoryTables)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc (soffice) is not installed: the spreadsheet round trip is not run";
    TablesFixture f;
    App& app = f.app();
    f.ReadFromSap(QStringLiteral("VK-1000"));
    ProjectTables& t = app.tables;
    for (size_t i = 0; i < std::size(kTexts); ++i)
        t.gEActivityTable->SetValue(int(i) + 1, QStringLiteral("USER_FIELD_CHAR20_1"), QString::fromUtf8(kTexts[i]));
    // Values SAP zero-fills, which Calc takes for numbers.
    t.gEActivityTable->SetValue(1, QStringLiteral("COST_ELEM"), QStringLiteral("0000004110"));
    t.gEWbsElementTable->SetValue(1, QStringLiteral("PROFIT_CTR"), QStringLiteral("0000000042"));
    // One letter beyond Windows-1252 in every file with texts: each file is then UTF-8 or plain ASCII, and one
    // conversion (from UTF-8) opens them all as Calc's user would.
    const QString beyond = QString::fromUtf8(" \xC5\x81");
    t.gEProjectDefinition->SetValue(QStringLiteral("DESCRIPTION"),
                                    t.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")).toString() + beyond);
    const std::pair<sapgui::TablePtr*, const char*> texts[] = {
        {&t.gEWbsElementTable, "DESCRIPTION"},    {&t.gEWbsMilestoneTable, "DESCRIPTION"},
        {&t.gENetwork, "SHORT_TEXT"},             {&t.gEActivityElement, "DESCRIPTION"},
        {&t.gEActivityMilestone, "DESCRIPTION"}, {&t.gEComponent, "MATL_DESC"},
    };
    for (const auto& [table, field] : texts)
        (*table)->SetValue(1, QString::fromLatin1(field),
                           (*table)->Value(1, QString::fromLatin1(field)).toString() + beyond);
    const QString folder = f.WriteFolder(f.root);
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QByteArray bytes = testsupport::ReadBytes(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(bytes.startsWith(rt::kUtf8Mark.toByteArray()) || QByteArrayView(bytes).isValidUtf8())
            << name.toStdString();
        files << folder + QLatin1Char('/') + name;
    }
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString written = f.MemoryText();

    testsupport::TempFolder calc;
    const QString saved = calc.File(QStringLiteral("VK-1000"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                       QStringLiteral("-env:UserInstallation=file://") + calc.File(QStringLiteral("profile")),
                                       // ";" between fields, '"' around texts, UTF-8, from line 1, formulas evaluated
                                       QStringLiteral("--infilter=CSV:59,34,76,1,,,false,true,false,false,false,false,true"),
                                       QStringLiteral("--convert-to"),
                                       QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false"),
                                       QStringLiteral("--outdir"), saved} +
                               files);
    ASSERT_TRUE(process.waitForFinished(300000)) << "soffice did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAll().constData();
    const QByteArray activity = testsupport::ReadBytes(tables::FolderFilePath(saved, FolderFile::Activity));
    ASSERT_FALSE(activity.isEmpty()) << process.readAll().constData();
    // What Calc saved: numbers in its own form, and the texts that look like formulas still texts.
    EXPECT_FALSE(activity.contains("0000004110"));
    EXPECT_TRUE(activity.contains(";'=1+1;")) << "Calc evaluated a text as a formula";
    EXPECT_TRUE(activity.contains(";'@SUM(A1);"));

    ASSERT_TRUE(f.ReadFolder(saved));
    // Calc keeps a line break inside a cell as LF alone.
    EXPECT_EQ(f.MemoryText(), QString(written).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A spreadsheet that saved the folder dropped the leading zeros of values outside the code columns; the
// reading fills them again where SAP would, and nowhere else. SAP refuses a controlling object its client
// does not hold.
TEST(ZeroFilledFields, ComeBackWithTheirZerosAndSapRefusesUnknownOnes)
{
    TablesFixture f;
    for (const char* sql : {"INSERT INTO CSKT (MANDT, SPRAS, KOKRS, KOSTL, DATBI, KTEXT, LTEXT) VALUES "
                            "('100', 'E', 'CA01', '0000004110', '99991231', 'Zeros', 'Zeros')",
                            "INSERT INTO CSKU (MANDT, SPRAS, KTOPL, KSTAR, KTEXT, LTEXT) VALUES "
                            "('100', 'E', 'CABR', '0000004110', 'Zeros', 'Zeros')"})
        f.system().db().Exec(QString::fromLatin1(sql));
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    struct Case {
        FolderFile file;
        const char* column;
        const char* typed;  // as the spreadsheet saved it
        const char* field;  // the field of the SAP reading
        const char* stored; // in memory and in SAP afterwards
    } const cases[] = {
        {FolderFile::WbsElement, "Respsbl_Cctr", "4110", "WbsElement 2 RESPSBL_CCTR", "0000004110"},
        {FolderFile::Activity, "Cost_Elem", "4110", "Activity 2 COST_ELEM", "0000004110"},
        {FolderFile::Activity, "Network", "4000001", "Activity 1 NETWORK", "000004000001"},
        // A text field takes what was written, digits or not.
        {FolderFile::Activity, "User_Field_Char20_1", "0042", "Activity 3 USER_FIELD_CHAR20_1", "0042"},
        {FolderFile::Activity, "User_Field_Char20_2", "42", "Activity 3 USER_FIELD_CHAR20_2", "42"},
    };
    for (const Case& c : cases) {
        const int row = QString::fromLatin1(c.field).section(QLatin1Char(' '), 1, 1).toInt();
        TablesFixture::SetField(folder, c.file, row, QString::fromLatin1(c.column), QString::fromLatin1(c.typed));
    }
    ASSERT_TRUE(f.ReadFolder(folder));
    f.t.script.msgbox.Answer(ui::vbYes);
    for (const Case& c : cases) {
        const int row = QString::fromLatin1(c.field).section(QLatin1Char(' '), 1, 1).toInt();
        const QString name = QString::fromLatin1(c.field).section(QLatin1Char(' '), 2);
        EXPECT_EQ(tables::MemoryTable(f.app(), c.file)->Value(row, name).toString(), QString::fromLatin1(c.stored))
            << c.field;
    }
    ASSERT_TRUE(f.ExportTablesFromTheMenu(tables::FolderFilePath(folder, FolderFile::WbsElement)));
    EXPECT_TRUE(f.Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << f.Status().toStdString();
    const auto sap = f.GetinfoFields(QStringLiteral("VK-1000"));
    for (const Case& c : cases)
        EXPECT_EQ(sap.value(QString::fromLatin1(c.field)), QString::fromLatin1(c.stored)) << c.field;

    // A cost center the client does not hold is refused; SAP keeps the one it had.
    TablesFixture::SetField(folder, FolderFile::WbsElement, 2, QStringLiteral("Respsbl_Cctr"), QStringLiteral("9999"));
    f.t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK);
    ASSERT_TRUE(f.ExportTablesFromTheMenu(tables::FolderFilePath(folder, FolderFile::WbsElement)));
    EXPECT_EQ(f.t.script.msgbox.texts().last(), QStringLiteral("Errors occurred during processing (see log)\n\nThe log is under R/3 System > Error Log."));
    EXPECT_TRUE(testsupport::ReadBytes(ErrorLogPath(f.app())).contains("Cost center 0000009999 does not exist"));
    EXPECT_EQ(f.GetinfoFields(QStringLiteral("VK-1000")).value(QStringLiteral("WbsElement 2 RESPSBL_CCTR")),
              QStringLiteral("0000004110"));
}

} // namespace
} // namespace tablestest
