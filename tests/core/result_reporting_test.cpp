// SPDX-License-Identifier: MIT
// How runs end: the closing status of an export, the error path of the transfers and the text of a
// relation that cannot be sent as planned.

#include "core/app.h"
#include "core/fvek.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "tests/core/log_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using coretest::LogFixture;

namespace
{

// Follows a run to its end and checks what the user and the log are told: the status bar text,
// message boxes, the opened log, the connection and the log's last lines. ShowExportResult
// branches on the return number, ShowExportCanceled only sets the status, and ShowTransferError
// treats import and export differently. The fixture's clock is moved by hand, so elapsed times are
// exact. Which path takes the time itself and which one uses the stored gElapsed is part of what
// is checked.
QString Status(App& app)
{
    return app.fvek().StatusBar1.Panels(1).Text();
}

} // namespace

TEST(ResultReporting, ASuccessfulExportTakesItsTimeNowAndClosesWithTheSummary)
{
    // Started before midnight and ended after it: the elapsed time still counts forward.
    LogFixture f({.now = QDateTime(QDate(2026, 1, 5), QTime(23, 59, 30))});
    App& app = f.app();
    app.settings.ChEL = true;
    f.t.fakes.associations->Associate(QStringLiteral("txt"), QStringLiteral("/usr/bin/editor"));
    TakeStartTime(app);
    // 23:59:30 plus 65.5 s is 00:00:35.5 on the next day. Subtracting plain times of day would
    // give 35.5 - 86370, a negative duration.
    f.t.clock->Advance(65.5);
    // Return 000 leads to the success path, which takes the elapsed time and writes the summary.
    f.SetReturn(QStringLiteral("000"), QString());
    app.log.gWbsCreated = 3;
    ShowExportResult(app);
    EXPECT_DOUBLE_EQ(app.progress.gElapsed, 65.5);
    EXPECT_EQ(Status(app), QStringLiteral("Exportation was completed successfully in 1 min 5.50 s"));
    EXPECT_TRUE(f.LogText().contains(QStringLiteral("0003 WBS Elements created")));
    EXPECT_TRUE(f.LogText().endsWith(QStringLiteral("VEK\r\n\r\n"))) << "no error after the summary";
    // The log is opened because ChEL is on and "txt" has a program; with either missing, no
    // program would start.
    EXPECT_EQ(f.t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(f.t.script.cursor.Pointer(), ui::vbDefault);
}

TEST(ResultReporting, AnExportEndedByAReturnMessageOpensTheLogBeforeAppendingIt)
{
    LogFixture f;
    App& app = f.app();
    app.settings.OptEN = false;
    app.settings.OptPT = true;
    app.settings.ChEL = true;
    // Gives the log some content, so there is a file to open before the message is added.
    WriteLogHeader(app, QStringLiteral("TR"), QStringLiteral("EM"));
    f.t.fakes.associations->Associate(QStringLiteral("txt"), QStringLiteral("/usr/bin/editor"));
    QByteArray seenWhenOpened;
    // The callback runs at the moment the editor is started and keeps a copy of the log as it is
    // then. Returning true lets the start succeed.
    f.t.fakes.programs->startable = [&](const QString&) {
        seenWhenOpened = f.Log();
        return true;
    };
    // The failed export reports this stored time. The clock moves on by 100 s to show that no new
    // time is taken: the status still says 12.25 s.
    app.progress.gElapsed = 12.25;
    f.t.clock->Advance(100);
    f.SetReturn(QStringLiteral("035"), QStringLiteral("Projeto não gravado"));
    ShowExportResult(app);
    EXPECT_EQ(Status(app), QStringLiteral("Exportação não concluída. Tempo transcorrido: 12.25 s"));
    // Not empty proves that the callback ran and the header was there. The message is missing at
    // that point and stands at the end of the file afterwards, so the order is open first, append
    // second.
    EXPECT_FALSE(seenWhenOpened.isEmpty());
    EXPECT_FALSE(seenWhenOpened.contains("gravado"));
    EXPECT_TRUE(f.Log().endsWith(QByteArray("\r\nProjeto n\xe3o gravado\r\n")));
}

TEST(ResultReporting, ACanceledExportWritesNothingToTheLog)
{
    LogFixture f;
    // Cancelling also shows the stored time and takes none itself.
    f.app().progress.gElapsed = 5;
    ShowExportCanceled(f.app());
    EXPECT_EQ(Status(f.app()), QStringLiteral("Exportation has been canceled. Elapsed time: 5.00 s"));
    EXPECT_FALSE(QFile::exists(ErrorLogPath(f.app())));
}

TEST(ResultReporting, AnImportErrorIsShownButNotLogged)
{
    LogFixture f;
    App& app = f.app();
    app.settings.OptEN = false;
    app.settings.OptPT = true;
    TakeStartTime(app);
    // Unlike the canceled export, the error path measures the time itself: 3 s since
    // TakeStartTime.
    f.t.clock->Advance(3);
    f.t.script.msgbox.Answer(ui::vbOK);
    // The second argument selects the wording and whether the log is written. An import shows the
    // error in a box only, and an ordinary runtime error such as 13 leaves the connection open.
    ShowTransferError(app, QStringLiteral("Importa"), rt::RuntimeError(rt::kTypeMismatch));
    EXPECT_EQ(f.t.script.msgbox.texts(), QStringList{QStringLiteral("Error 13: Type mismatch")});
    EXPECT_EQ(Status(app), QStringLiteral("Importação não concluída. Tempo transcorrido: 3.00 s"));
    EXPECT_TRUE(app.sap.gConnected);
    EXPECT_FALSE(QFile::exists(ErrorLogPath(app)));
}

TEST(ResultReporting, AnExportCutBySapDisconnectsPointsToTheDumpsAndLogsTheError)
{
    LogFixture f;
    App& app = f.app();
    // A second reference to the control. The error path clears the one in the app, and without
    // this copy the connection could not be asked for its state afterwards.
    auto bapi = app.sap.gBapi;
    TakeStartTime(app);
    // Two boxes follow: the error, then the pointer to the dump analysis that belongs to a lost
    // connection.
    f.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    ShowTransferError(app, QStringLiteral("Exporta"), rt::RuntimeError(rt::kSapLoggedOff));
    EXPECT_EQ(f.t.script.msgbox.texts(),
              (QStringList{QStringLiteral("Error 8793: The connection to the SAP system was closed"),
                           QStringLiteral("See transaction ST22 - Dump analysis, to find out why you have been "
                                          "logged out!")}));
    EXPECT_FALSE(app.sap.gConnected);
    EXPECT_FALSE(app.sap.gBapi);
    EXPECT_FALSE(bapi->Connection().IsConnected());
    EXPECT_EQ(Status(app), QStringLiteral("Exportation have been not completed. Elapsed time: 0.00 s"));
    // An export, unlike an import, also writes the error to the log.
    EXPECT_TRUE(
        f.LogText().endsWith(QStringLiteral("\r\nError 8793: The connection to the SAP system was closed\r\n")));
}

TEST(ResultReporting, RelationNotValidText)
{
    LogFixture f;
    App& app = f.app();
    app.relation.gRelType = QStringLiteral("FS");
    app.relation.gRelLag = QStringLiteral("+50");
    // The duration is in minutes and the last argument is the hours of a day: 960 / 60 / 8 = 2
    // days, and 50 percent of that is a lag of 1 day. Network and activity number are joined
    // without a separator, so 4000123 and 0010 read as 40001230010.
    EXPECT_EQ(RelationNotValidText(app, QStringLiteral("P-100-1"), QStringLiteral("4000123"), QStringLiteral("0010"),
                                   QStringLiteral("4000124"), QStringLiteral("0020"), QStringLiteral("960"), 8),
              QStringLiteral("WBS-Element P-100-1 From 40001230010 to 40001240020\n\n"
                             "  The relation is not valid: 0010 -> 0020 FS+50 %\n"
                             "  Calculated by Vek as...  0010 -> 0020 FS1 days"));

    // The locale sets the decimal sign of the result: 600 / 60 / 8 = 1.25 days, and 25 percent of
    // it is 0.3125, written with a comma.
    app.locale = rt::LocaleProfile::PortugueseBrazil();
    app.relation.gRelLag = QStringLiteral("+25");
    EXPECT_TRUE(
        RelationNotValidText(app, {}, {}, QStringLiteral("1"), {}, QStringLiteral("2"), QStringLiteral("600"), 8)
            .endsWith(QStringLiteral("FS0,3125 days")));

    // "+2w" cannot be read as a number, so the percentage cannot be worked out. The error reaches
    // the caller and no half-finished text is returned.
    app.relation.gRelLag = QStringLiteral("+2w");
    EXPECT_THROW(RelationNotValidText(app, {}, {}, {}, {}, {}, QStringLiteral("600"), 8), rt::RuntimeError);
}
