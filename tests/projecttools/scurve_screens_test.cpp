// SPDX-License-Identifier: MIT
// Pictures of the S-curves for people to look at: a chart window over a plan made from the demo
// project VK-1000 of the simulated SAP system, and the chart printed to a PDF file through the PDF
// printer and turned into a PNG.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "platform/runtime/ansi_file.h"
#include "platform/ui/qt/qt_printer.h"
#include "platform/ui/testing/form_snapshot.h"
#include "projecttools/fcurvas.h"
#include "tables/csv_line.h"
#include "tests/fixtures/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

QList<QStringList> SeedRows(const QString& table)
{
    QFile f(testsupport::SourcePath(QStringLiteral("../data/sapsim/client/") + table + QStringLiteral(".csv")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << table.toStdString();
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.append(tables::SplitCsvLine(lines[i].trimmed(), u';'));
    return rows;
}

QDateTime SapDay(const QString& yyyymmdd, int hour)
{
    return QDateTime(QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")), QTime(hour, 0));
}

// The demo project VK-1000 as an import would leave it: its WBS elements as summary tasks and its
// activities below them on their early dates, the baseline saved when the project was planned, progress
// from the confirmations (finished 100 %, started 40 %), and the work not started yet running 9 days late.
void BuildVk1000(msp::Application& app)
{
    app.SetCalculation(false);
    msp::Project& plan = app.FileNew(false);
    plan.SetName(QStringLiteral("VK-1000"));
    plan.SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    const QList<QStringList> activities = SeedRows(QStringLiteral("AFVC"));
    for (const QStringList& wbs : SeedRows(QStringLiteral("PRPS"))) {
        msp::Task& element = plan.Tasks().Add(wbs[2]);
        element.SetWBS(wbs[0]);
        element.SetOutlineLevel(int(wbs[0].count(u'-')));
        element.SetNumber(1, 100);
        // An element without activities keeps the dates SAP planned for it.
        element.SetStart(SapDay(wbs[13], 8));
        element.SetFinish(SapDay(wbs[14], 17));
        element.SetBaselineStart(SapDay(wbs[13], 8));
        element.SetBaselineFinish(SapDay(wbs[14], 17));
        for (const QStringList& a : activities) {
            if (a[7] != wbs[0] || a[12].isEmpty()) // activity elements carry no dates
                continue;
            msp::Task& t = plan.Tasks().Add(a[5]);
            t.SetOutlineLevel(element.OutlineLevel() + 1);
            const bool finished = !a[23].isEmpty(), started = !a[22].isEmpty();
            const int late = started ? 0 : 9;
            t.SetStart(SapDay(a[12], 8).addDays(late));
            t.SetFinish(SapDay(a[13], 17).addDays(late));
            t.SetBaselineStart(SapDay(a[12], 8));
            t.SetBaselineFinish(SapDay(a[13], 17));
            t.SetPercentComplete(finished ? 100 : started ? 40 : 0);
        }
    }
}

// The demo project's chart window, opened through the main window's menu; arrange places the main window.
fcurvas* OpenDemoChart(TestApp& t, const std::function<void(fvek&)>& arrange = {})
{
    t->settings.SGlobal = AppVersionText();
    t->settings.OptEN = true;
    t->settings.Tool = true;
    t->settings.Status = true;
    t->settings.Project = QStringLiteral("VK-1000");
    Main(t.app);
    if (arrange)
        arrange(t->fvek());
    BuildVk1000(t->msproject.State());
    t.script.msgbox.Answer(ui::vbOK);
    if (!t->fvek().mprojetoativo.UserClick())
        return nullptr;
    return dynamic_cast<fcurvas*>(t->fvek().ActiveForm());
}

} // namespace

TEST(SCurveScreens, ChartWindowOfTheDemoProject)
{
    TestApp t;
    fcurvas* w = OpenDemoChart(t, [](fvek& main) { main.Move(0, 0, 16000, 11000); });
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->MSChart1.RowCount(), 100);
    w->Move(0, 0, 15480, 9000);
    ui::testing::SaveFormPng(t->fvek(), QStringLiteral("scurve_vk1000"));
}

TEST(SCurveScreens, TheChartWindowOpensInsideTheMainWindow)
{
    TestApp t;
    fcurvas* w = OpenDemoChart(t);
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->Left() + w->Width(), t->fvek().MdiClientWidth());
    EXPECT_LE(w->Top() + w->Height(), t->fvek().MdiClientHeight());
    EXPECT_EQ(w->MSChart1.Width(), w->ScaleWidth()) << "the chart fills the smaller window";
    ui::testing::SaveFormPng(t->fvek(), QStringLiteral("scurve_designed_main_window"));
}

// The program's own printer port with its PDF printer: the picture of the chart on a landscape page.
TEST(SCurveScreens, PrintToPdf)
{
    TestApp t;
    fcurvas* w = OpenDemoChart(t);
    ASSERT_NE(w, nullptr);
    w->Move(0, 0, 15480, 11295);

    const QString pdf = testsupport::OutputPath(QStringLiteral("ui/scurve_print.pdf"));
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    QFile::remove(pdf);
    ui::QtPrinters printers;
    printers.SetPdfFileChooser([&] { return pdf; });
    EXPECT_EQ(printers.DeviceNames().last(), ui::QtPrinters::kPdfPrinter);
    printers.SetCurrent(int(printers.DeviceNames().size()) - 1);
    printers.SetOrientation(2);
    printers.PaintPicture(w->MSChart1.Drawing(), 220, 380, w->Width(), w->Height());
    printers.EndDoc();
    ASSERT_TRUE(QFileInfo(pdf).size() > 1000) << pdf.toStdString();

    const QString png = testsupport::OutputPath(QStringLiteral("ui/scurve_print"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(pdftoppm.waitForFinished(60000)) << "pdftoppm (poppler-utils) did not run";
    ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()) << "a landscape page";
}
