// SPDX-License-Identifier: MIT
// The processing log: headers, message rows by detail level, the closing summary and the support offer,
// written byte for byte (cp1252, CR LF) over the typed return and message objects of a real Maintain.

#include "core/app.h"
#include "core/processing_log.h"
#include "core/result_reporting.h"
#include "core/support_offer.h"
#include "platform/runtime/ansi_file.h"
#include "tests/core/log_fixture.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using coretest::LogFixture;
using testsupport::MatchesGolden;

namespace
{

// Pins what the processing log receives for a given set of settings, counters and messages. A
// typical test builds a LogFixture, sets flags on its app, calls one of the log writers and then
// compares the file's bytes with a golden file or looks for single lines in its text. Settings
// have to be in place before the writer runs, since the writers read them during the call. The
// tests also follow state that outlives a call: gMessageLogged, and gErrorCount, which LogError
// raises and which decides when support is offered.
struct Language {
    const char* name;
    bool en, pt, ct;
};
// Each row sets exactly one flag. The name becomes part of the golden file's name, and
// SummaryWithSingularAndPluralLabels picks rows 0 and 1 by index, so a new language belongs at the
// end.
const Language kLanguages[] = {{"EN", true, false, false}, {"PT", false, true, false}, {"CT", false, false, true}};

// One row for each test of the detail levels, and rows beside the numbers the normal level names.
void MessageRows(LogFixture& f)
{
    // Three tests share these rows: the golden files of the detail levels, the count of double
    // rows and the run ended by a return message. A row added, moved or reworded here changes the
    // expected files of more than one of them.
    f.SetMessages({{"S", "003", "Projeto P-100 gravado"},
                   {"S", "004", "Elemento PEP P-100-1 criado"},
                   {"E", "100", "Rede 4000123 não pôde ser criada"},
                   {"W", "248", "Marco 0010 criado com número 17"},
                   {"I", "001", "Informação"},
                   {"W", "247", "Atividade 0020 sem centro de trabalho"},
                   {"I", "197", "Rede 4000124 programada"},
                   {"I", "196", "Rede 4000124 lida"},
                   {"W", "249", "Marco 0030 sem data"}});
}

void SetCounters(LogState& log)
{
    // Ones stand beside larger numbers so that both label forms occur in one summary. Counters not
    // named here keep the fixture's value.
    log.gWbsCreated = 1;
    log.gWbsUpdated = 2;
    log.gWbsHierarchieRows = 5;
    log.gWbsMilestonesCreated = 2;
    log.gNetworksCreated = 1;
    log.gActivitiesCreated = 12;
    log.gActivitiesUpdated = 1;
    log.gActivityElementsCreated = 1;
    log.gActivityMilestonesUpdated = 2;
    log.gRelationsCreated = 2;
}

} // namespace

TEST(ProcessingLog, HeadersOfEachLanguageSetting)
{
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        // A new fixture for each language gives each golden file a log of its own; with a shared
        // one the second language would follow the first in the same file.
        LogFixture f;
        f.Language(lang.en, lang.pt, lang.ct);
        Settings& s = f.app().settings;
        s.ChWbs = s.ChNet = true;
        s.PerfilProj = QStringLiteral("ZPS0001");
        s.PerfilNet = QStringLiteral("ZPS0002");
        s.TipoNet = QStringLiteral("PS02");
        s.PlantNet = QStringLiteral("1000");
        s.MrpNet = QStringLiteral("101");
        s.ProjCal = QStringLiteral("BR");
        // The three headers go into one file one after the other, so the golden file also fixes
        // their order.
        WriteExportLogHeader(f.app());
        WriteLogHeader(f.app(), QStringLiteral("TR"), QStringLiteral("EM"));
        // Set between the second and the third header, so only the import header can be written
        // with this title.
        f.app().transfer.gProcessTitle = QStringLiteral("Importar SAP R/3 PS >> Tabelas (csv)");
        WriteLogHeader(f.app(), QStringLiteral("IT"), QStringLiteral("IM"));
        EXPECT_TRUE(MatchesGolden(f.Log(), QStringLiteral("core/golden/log_headers_%1.txt").arg(lang.name)));
    }
}

TEST(ProcessingLog, HeaderWithoutTheSapControlLeavesOutTheLogonLines)
{
    LogFixture f;
    // Drops the SAP control before the header is written. The process line must still appear,
    // while the system and release lines, which need the control, must be missing.
    f.app().sap.gBapi.reset();
    WriteLogHeader(f.app(), QStringLiteral("ET"), QStringLiteral("EM"));
    const QString log = f.LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("Process        : ")));
    EXPECT_FALSE(log.contains(QStringLiteral("System")));
    EXPECT_FALSE(log.contains(QStringLiteral("SAP Release")));
}

TEST(ProcessingLog, ModeNewStartsAFreshLogExceptForTheTransferExport)
{
    LogFixture f;
    // Append and new are two separate flags, so the test clears one as it sets the other.
    f.app().settings.OptELAdd = false;
    f.app().settings.OptELNew = true;
    // No log yet (a fresh installation): nothing to report, the header is written.
    WriteExportLogHeader(f.app());
    // In this mode the old log is deleted first. A log that does not exist must not raise a
    // message box.
    EXPECT_EQ(f.t.script.msgbox.texts(), QStringList());
    EXPECT_TRUE(f.Log().startsWith("\r\n----------- VEK - Dizezedir oru DAZ E/3 Ziduvuz Evazor 3.1.7 -----------\r\n"));

    // The size is taken before the second header, so growth shows that the transfer export kept
    // what was already there, even in the mode that starts a new log.
    const qsizetype one = f.Log().size();
    WriteLogHeader(f.app(), QStringLiteral("TR"), QStringLiteral("EM"));
    EXPECT_GT(f.Log().size(), one) << "TR appends";
    WriteLogHeader(f.app(), QStringLiteral("ET"), QStringLiteral("EM"));
    // The export header at the top already holds this word once. One occurrence after the ET
    // header means the earlier text is gone and the new header stands alone.
    EXPECT_EQ(f.Log().count("Dizezedir"), 1) << "ET starts anew";
}

TEST(ProcessingLog, ALogThatMayNotBeDeletedAsksForTheAdministrator)
{
    LogFixture f;
    f.app().settings.OptELAdd = false;
    f.app().settings.OptELNew = true;
    // A folder with the log's name stands where the file should be, so deleting it as a file fails
    // without any change of access rights. ASSERT stops the test if the obstacle could not be
    // made, since the rest would prove nothing.
    ASSERT_TRUE(QDir(f.app().programFolder.path()).mkdir(QStringLiteral("ErroMsgTable.txt")));
    // One answer for each expected box: first the runtime error, then the advice that names the
    // program folder.
    f.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    WriteLogHeader(f.app(), QStringLiteral("IT"), QStringLiteral("IM"));
    EXPECT_EQ(f.t.script.msgbox.texts(),
              (QStringList{QStringLiteral("Error 75: Path/File access error on ErroMsgTable.txt"),
                           QStringLiteral("Contact your Admnistrator in order to give you authorization for change "
                                          "the folder ") +
                               f.app().programFolder.path()}));
}

TEST(ProcessingLog, DetailLevelsOverOneMessageTable)
{
    const struct {
        const char* name;
        bool min, med, max;
    } levels[] = {{"min", true, false, false}, {"med", false, true, false}, {"max", false, false, true}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.name);
        LogFixture f;
        // All three flags are assigned on each pass, so a level that the fixture sets by default
        // cannot add rows to another level's golden file.
        f.app().settings.OptELMin = level.min;
        f.app().settings.OptELMed = level.med;
        f.app().settings.OptELMax = level.max;
        MessageRows(f);
        LogMessageTable(f.app());
        // The flag must be set at the minimum level too, where rows are filtered, because some
        // rows still get through.
        EXPECT_TRUE(f.app().log.gMessageLogged);
        EXPECT_TRUE(MatchesGolden(f.Log(), QStringLiteral("core/golden/log_messages_%1.txt").arg(level.name)));
    }
}

TEST(ProcessingLog, TwoLevelsSetWriteARowOncePerLevelAndAnEmptyTableNothing)
{
    LogFixture f;
    // This first part runs with no message rows. The table must not even create the file, and
    // gMessageLogged stays false.
    f.app().settings.OptELMed = false;
    LogMessageTable(f.app());
    EXPECT_FALSE(QFile::exists(ErrorLogPath(f.app())));
    EXPECT_FALSE(f.app().log.gMessageLogged);

    // Two levels at once is an unusual state, but the flags are independent and nothing in the
    // settings prevents it.
    f.app().settings.OptELMin = f.app().settings.OptELMax = true;
    MessageRows(f);
    LogMessageTable(f.app());
    const QString log = f.LogText();
    // Each level that is set filters the table by itself and writes what passes. S 004 and E 100
    // pass both levels and appear twice; S 003 passes only one of them and appears once.
    EXPECT_EQ(log.count(QStringLiteral("S 004 ")), 2);
    EXPECT_EQ(log.count(QStringLiteral("E 100 ")), 2);
    EXPECT_EQ(log.count(QStringLiteral("S 003 ")), 1);
}

// Each row is its own line whatever the row before it held: a short row after a long one, a character of
// the code page's upper half, and one the code page lacks ("?").
TEST(ProcessingLog, MessageRowsOfEveryLengthAndCharacter)
{
    LogFixture f;
    f.app().settings.OptELMin = f.app().settings.OptELMed = false;
    f.app().settings.OptELMax = true;
    // The rows are ordered so that a long text comes before a two-letter one; leftovers of the
    // first would show up behind "ok". The euro sign exists in cp1252, the arrow does not, and the
    // last row has no text at all.
    f.SetMessages({{"E", "100", "Rede 4000123 não pôde ser criada: custo acima de 1.000 €"},
                   {"S", "004", "ok"},
                   {"W", "248", "Marco → 0010"},
                   {"I", "001", ""}});
    LogMessageTable(f.app());
    // The literal is split after \xf4 because a hex escape takes every hex digit that follows:
    // "\xf4de" would be read as one escape too large for a char. The euro sign becomes the single
    // byte \x80, the arrow becomes "?", and the empty message keeps the space after its number.
    EXPECT_EQ(f.Log(), QByteArray("E 100 Rede 4000123 n\xe3o p\xf4"
                                  "de ser criada: custo acima de 1.000 \x80\r\n"
                                  "S 004 ok\r\n"
                                  "W 248 Marco ? 0010\r\n"
                                  "I 001 \r\n"));
}

TEST(ProcessingLog, SummaryWithSingularAndPluralLabels)
{
    for (const Language& lang : {kLanguages[0], kLanguages[1]}) {
        SCOPED_TRACE(lang.name);
        LogFixture f;
        f.Language(lang.en, lang.pt, lang.ct);
        SetCounters(f.app().log);
        f.app().log.gMessageLogged = true;
        // Starts above zero so that the reset checked after LogSummary can be seen. The summary
        // closes a run, and errors counted before it must not bring the next run closer to the
        // support offer.
        f.app().log.gErrorCount = 3;
        // Just over a minute, 60 + 5.5 seconds, so the duration has both a minute and a second
        // part.
        f.app().progress.gElapsed = 65.5;
        LogSummary(f.app());
        EXPECT_EQ(f.app().log.gErrorCount, 0);
        EXPECT_TRUE(MatchesGolden(f.Log(), QStringLiteral("core/golden/log_summary_%1.txt").arg(lang.name)));
    }
}

TEST(ProcessingLog, SummaryCountsEveryCounter)
{
    LogFixture f;
    LogState& log = f.app().log;
    // Each counter its own bit, so a counter left out of a line or a total shows in the sums.
    rt::Long* created[] = {&log.gWbsCreated,
                           &log.gWbsMilestonesCreated,
                           &log.gNetworksCreated,
                           &log.gActivitiesCreated,
                           &log.gActivityMilestonesCreated,
                           &log.gRelationsCreated,
                           &log.gActivityElementsCreated,
                           &log.gWbsHierarchieRows};
    // The bits run on from the first list and do not start again: the eight created counters get 1
    // to 128, these seven get 256 to 16384. A counter printed on the wrong side therefore shows as
    // well.
    rt::Long* updated[] = {&log.gWbsUpdated,
                           &log.gWbsMilestonesUpdated,
                           &log.gNetworksUpdated,
                           &log.gActivitiesUpdated,
                           &log.gActivityMilestonesUpdated,
                           &log.gRelationsUpdated,
                           &log.gActivityElementsUpdated};
    int bit = 1;
    for (rt::Long* counter : created) {
        *counter = bit;
        bit *= 2;
    }
    for (rt::Long* counter : updated) {
        *counter = bit;
        bit *= 2;
    }
    f.app().progress.gElapsed = 10.0;
    LogSummary(f.app());
    EXPECT_TRUE(MatchesGolden(f.Log(), QStringLiteral("core/golden/log_summary_every_counter.txt")));
}

TEST(ProcessingLog, SummaryObjectLinesAndRate)
{
    // The first row has 12 created, none updated, in 4 s: 12 / 4 = 3.00 objects/s, and the line
    // for created objects is left out. With 1 created and 3 updated both lines appear, followed by
    // the total of 4 at 4 / 2 = 2.00. The singular "object" has a second space after it, which
    // keeps the next word in the same column as after "objects".
    const struct {
        int created, updated;
        double elapsed;
        QStringList present, absent;
    } cases[] = {
        {12, 0, 4.0, {"00012 objects transferred at 3.00 objects/s"}, {"objects created", "object  created"}},
        {1, 3, 2.0, {"00001 object  created", "00003 objects updated", "00004 objects transferred at 2.00"}, {}},
        // A run too short to measure transfers at rate 0.
        {2, 0, 0.0, {"00002 objects transferred at 0.00 objects/s", "completed successfully in 0.00 s"}, {}},
        // Counts beyond 16 bits, as a large project gives, are printed whole.
        {40000 + 1,
         1,
         1.0,
         {"40001 objects created", "00001 object  updated", "40002 objects transferred at 40002.00"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.created);
        LogFixture f;
        // The two counts sit on different kinds of object, a WBS element and a relation, so the
        // total is right only if it adds across kinds.
        f.app().log.gWbsCreated = c.created;
        f.app().log.gRelationsUpdated = c.updated;
        f.app().progress.gElapsed = c.elapsed;
        LogSummary(f.app());
        const QString log = f.LogText();
        for (const QString& line : c.present)
            EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
        for (const QString& line : c.absent)
            EXPECT_FALSE(log.contains(line)) << line.toStdString();
    }
}

TEST(ProcessingLog, AReturnMessageEndsTheRun)
{
    LogFixture f;
    f.app().settings.OptELAdd = false;
    f.app().settings.OptELNew = true;
    WriteExportLogHeader(f.app()); // no log to delete yet: nothing to say
    MessageRows(f);
    LogMessageTable(f.app());
    // The return is set after the rows are logged, and its number is not 000. ShowExportResult
    // therefore ends the log with this message, after the header and the rows.
    f.SetReturn(QStringLiteral("035"), QStringLiteral("Projeto P-100 não foi gravado: erros na rede"));
    f.app().progress.gElapsed = 12.25;
    ShowExportResult(f.app());
    EXPECT_TRUE(MatchesGolden(f.Log(), QStringLiteral("core/golden/log_return_ends_run.txt")));
}

TEST(ProcessingLog, LogErrorSkipsReturn770ButCountsIt)
{
    LogFixture f;
    // Return 770 leaves the log untouched, so the file is not even created, yet the error count
    // still goes up by one. The support test below relies on this.
    f.SetReturn(QStringLiteral("770"), QStringLiteral("Nothing to log"));
    LogError(f.app());
    EXPECT_FALSE(QFile::exists(ErrorLogPath(f.app())));
    EXPECT_EQ(f.app().log.gErrorCount, 1);

    f.SetReturn(QStringLiteral("035"), QString());
    LogError(f.app());
    // An entry is an empty line, the text and a line end. With no text, the two line ends are all
    // that is left.
    EXPECT_EQ(f.Log(), QByteArray("\r\n\r\n")) << "an empty message still gives two empty lines";

    const rt::RuntimeError error(91);
    // The return still holds 035 with its empty text. The runtime error passed in takes precedence
    // over it and is written with its number.
    LogError(f.app(), &error);
    EXPECT_TRUE(f.Log().endsWith("\r\n\r\nError 91: Object variable or With block variable not set\r\n"));
}

TEST(ProcessingLog, SupportIsOfferedFromTheFourthErrorUntilASummaryOrAMail)
{
    LogFixture f;
    f.t.fakes.user->name = QStringLiteral("maria");
    // Return 770 raises the count without writing to the log, so the loop can produce errors
    // cheaply.
    f.SetReturn(QStringLiteral("770"), QString());
    const QString question = QStringLiteral("Hello maria,\nwould you like to receive support to solve this problem? ");
    // Errors one to three pass without a question; the script has no answers queued yet.
    for (int i = 0; i < 3; ++i)
        LogError(f.app());
    EXPECT_TRUE(f.t.script.msgbox.prompts().isEmpty());

    // A refusal does not reset the count: the fourth and the fifth error both ask.
    f.t.script.msgbox.Answer(ui::vbNo).Answer(ui::vbNo);
    LogError(f.app());
    LogError(f.app());
    EXPECT_EQ(f.t.script.msgbox.texts(), (QStringList{question, question}));
    EXPECT_EQ(f.t.script.msgbox.prompts().first().style, ui::vbYesNo | ui::vbQuestion);

    // The summary sets the count to 0, so the error after it is number one and no third question
    // appears.
    LogSummary(f.app());
    LogError(f.app());
    EXPECT_EQ(f.t.script.msgbox.prompts().size(), 2) << "the summary reset the count";

    // Yes without a configured address ends quietly and keeps the count.
    for (int i = 0; i < 2; ++i)
        LogError(f.app());
    // That error and the two of the loop make three, so the next one is the fourth and asks again.
    f.t.script.msgbox.Answer(ui::vbYes);
    LogError(f.app());
    EXPECT_TRUE(f.t.fakes.documents->opened.isEmpty());
    EXPECT_EQ(f.app().log.gErrorCount, 4);

    // With an address the mail opens, thanks follow and the count starts again.
    rt::WriteAnsiLines(f.app().programFolder.File(QStringLiteral("Support.ini")),
                       {QStringLiteral("Address=help desk@vek.example?cc=x"), QStringLiteral("Mail=EN")});
    // Yes answers the question, OK closes the box of thanks that follows once the mail is open.
    f.t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK);
    LogError(f.app());
    // ASSERT, since the next line takes the first element of the list.
    ASSERT_EQ(f.t.fakes.documents->opened.size(), 1);
    const QString link = f.t.fakes.documents->opened.first();
    // The fixture's folder differs from run to run, so it is encoded here in the same way as in
    // the link. The encoding also turns each slash into %2F.
    const QString folder = QString::fromLatin1(QUrl::toPercentEncoding(f.app().programFolder.path()));
    // The "?" and "=" typed in the address are encoded as %3F and %3D, so "cc=x" stays part of the
    // address and only the link's own "?" starts the subject and body. The "@" stays as it is.
    EXPECT_EQ(link, QStringLiteral("mailto:help%20desk@vek.example%3Fcc%3Dx?subject=Support%20Vek%20App&body=Please%20"
                                   "attach%20the%20file%20") +
                        folder + QStringLiteral("%2FErroMsgTable.txt%20and%20send%20the%20message.%20Thank%20you."));
    EXPECT_EQ(f.t.script.msgbox.texts().last(),
              QStringLiteral("Thank you. Soon you will be notified. Have a good morning maria"));
    EXPECT_EQ(f.t.script.msgbox.prompts().last().style, ui::vbInformation);
    // A mail that was opened resets the count, unlike the Yes without an address above, which left
    // it at 4.
    EXPECT_EQ(f.app().log.gErrorCount, 0);
}

TEST(ProcessingLog, PortugueseSupportMailForm)
{
    LogFixture f;
    rt::WriteAnsiLines(f.app().programFolder.File(QStringLiteral("Support.ini")),
                       {QStringLiteral("Address=apoio@vek.example"), QStringLiteral("Mail=PT")});
    // Builds the link straight from the configuration, with no errors or questions. Mail=PT
    // changes subject and body, and the slashes of the given path are encoded here too.
    const QString link =
        SupportMailLink(ReadSupportConfig(f.app().programFolder), QStringLiteral("/p/ErroMsgTable.txt"));
    EXPECT_EQ(link, QStringLiteral("mailto:apoio@vek.example?subject=Apoio%20Vek&body=Por%20favor%20anexe%20o%20"
                                   "arquivo%20%2Fp%2FErroMsgTable.txt%20e%20envie%20a%20mensagem.%20Obrigado."));
}

TEST(ProcessingLog, OpenErrorLogAndTheReturnMessage)
{
    LogFixture f;
    OpenErrorLog(f.app());
    EXPECT_TRUE(f.t.script.msgbox.prompts().isEmpty()) << "Show Error Log off: nothing";

    // With the setting on but no log file, the user gets a message and no program is started.
    f.app().settings.ChEL = true;
    f.t.script.msgbox.Answer(ui::vbOK);
    OpenErrorLog(f.app());
    EXPECT_EQ(f.t.script.msgbox.texts(), QStringList{QStringLiteral("Nenhuma Mensagem de Erro")});

    // Writing a header creates the file, so the third call has something to open.
    WriteLogHeader(f.app(), QStringLiteral("TR"), QStringLiteral("EM"));
    // The program is found through the association of the "txt" extension and is started with the
    // log's path as its single argument.
    f.t.fakes.associations->Associate(QStringLiteral("txt"), QStringLiteral("/usr/bin/editor"));
    OpenErrorLog(f.app());
    ASSERT_EQ(f.t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(f.t.fakes.programs->started[0],
              (winsvc::StartedProgram{QStringLiteral("/usr/bin/editor"), {ErrorLogPath(f.app())}}));

    f.SetReturn(QStringLiteral("035"), QStringLiteral("Erro no projeto"));
    f.t.script.msgbox.Answer(ui::vbOK);
    ShowReturnMessage(f.app());
    // Only the text of the return is shown, without its number. The box from the missing log is
    // still in the list, hence last().
    EXPECT_EQ(f.t.script.msgbox.texts().last(), QStringLiteral("Erro no projeto"));
}
