// SPDX-License-Identifier: MIT
// The project road under each real desktop locale: VK-1000, with forecast dates of 1999 and 2031 among its
// own, imported through the menu into the same plan, saved and opened again through File > Open, exported
// into an empty client, whose networks equal the source's with the same differences by design under every
// locale, and imported back from there with the source's forecast dates.

#include "core/fvek.h"
#include "core/startup.h"
#include "import/fexpimp.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"
#include "tests/fixtures/desktop_locale.h"

namespace exporttest
{
namespace
{

// Forecast dates of other centuries than the demo's: a two-digit year on the way would move them by 100.
void DatesOfOtherCenturies(coretest::TestApp& t)
{
    t.sap->system->db().Exec(
        QStringLiteral("UPDATE AFVC SET EARLY_START_DATE_FC = '20310303', EARLY_FINISH_DATE_FC = '20310314' "
                       "WHERE MANDT = '100' AND NETWORK = 'VK1000-MONT' AND ACTIVITY = '0090'"));
    t.sap->system->db().Exec(
        QStringLiteral("UPDATE AFVC SET EARLY_START_DATE_FC = '19991129', EARLY_FINISH_DATE_FC = '19991210' "
                       "WHERE MANDT = '100' AND NETWORK = '000004000001' AND ACTIVITY = '0100'"));
}

// What a planner sees of each task, dates as ISO dates: the same under every locale.
QByteArray PlanText(msp::Project& plan)
{
    const auto iso = [](msp::PlanDate d) { return d.IsNA() ? QStringLiteral("NA") : d.ToIso(); };
    QStringList lines;
    for (const auto& owned : plan.Tasks()) {
        if (!owned)
            continue;
        msp::Task& t = *owned;
        QStringList links;
        for (const msp::Link& link : t.SuccessorLinks())
            links << QStringLiteral("%1:%2:%3").arg(link.task->ID()).arg(int(link.type)).arg(link.lag);
        lines << QStringList{QString::number(t.ID()), t.WBS(), t.Name(), QString::number(t.OutlineLevel()),
                             QString::number(t.StoredDuration()), QString::number(t.Work()), t.CalendarName(),
                             iso(t.Start()), iso(t.Finish()), iso(t.BaselineStart()), iso(t.BaselineFinish()),
                             iso(t.ConstraintDate()), iso(t.ActualStart()), links.join(QLatin1Char(',')),
                             // The names stand apart by the desktop's list separator.
                             QString(t.ResourceNames()).replace(plan.Parent().ListSeparator(), QStringLiteral(","))}
                     .join(QLatin1Char('|'));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Each activity's forecast dates (the plan's baseline), sorted by activity number and name: the dates SAP
// keeps of a plan rather than works out again.
QStringList ForecastDates(msp::Project& plan)
{
    const auto day = [](msp::PlanDate d) { return d.IsNA() ? QStringLiteral("NA") : d.ToIso().left(10); };
    QStringList lines;
    for (const auto& owned : plan.Tasks())
        if (owned && owned->WBS().size() == 4)
            lines << QStringList{owned->WBS(), owned->Name(), day(owned->BaselineStart()), day(owned->BaselineFinish())}
                         .join(QLatin1Char('|'));
    lines.sort();
    return lines;
}

class DesktopRoad : public ::testing::TestWithParam<std::string>
{
};

TEST_P(DesktopRoad, SamePlanAndSameSapRowsUnderEveryLocale)
{
    testsupport::DesktopLocale desktop(GetParam());
    RoundTrip r(kLanguages[0], desktop.profile());
    DatesOfOtherCenturies(r.t);

    const QString file = r.ImportProject();
    r.t.script.dialogs.Choose(file);
    EXPECT_TRUE(r.t->fvek().mabrir.UserClick());
    msp::Project& plan = r.t->startup.gMSProject->ActiveProject();
    EXPECT_TRUE(testsupport::MatchesGolden(PlanText(plan), QStringLiteral("export/golden/desktop_plan.txt")));
    const QStringList planDates = ForecastDates(plan);
    r.t->startup.gMSProject->FileClose();
    r.t->startup.gMSProject.reset();

    const QString status = r.ExportProject(file, QStringLiteral("200"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
    const NetworkTables source = r.ProjectNetworks(QStringLiteral("100"));
    const NetworkTables target = r.ProjectNetworks(QStringLiteral("200"));
    EXPECT_TRUE(testsupport::MatchesGolden((RowDifferences(source, target).join(QLatin1Char('\n')) + "\n").toUtf8(),
                                           QStringLiteral("export/golden/desktop_differences.txt")));
    // The forecast dates of 1999 and 2031 arrive as the source holds them.
    const QStringList fields{"NETWORK", "ACTIVITY", "EARLY_START_DATE_FC", "EARLY_FINISH_DATE_FC"};
    const QStringList sent = FieldRows(target.activities, fields);
    for (const char* dates : {"2031-03-03|2031-03-14", "1999-11-29|1999-12-10"})
        EXPECT_EQ(sent.filter(QString::fromLatin1(dates)).size(), 1) << dates << "\n" << sent.join('\n').toStdString();

    // And back: the project imported from the new client has the source's forecast dates, 1999 and 2031 too.
    EXPECT_TRUE(r.t->fvek().mdesconectar.UserClick());
    r.t.QueueLogon([](sapgui::LogonData& logon) { logon.client = QStringLiteral("200"); });
    r.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
        f.cbprojeto.UserType(QStringLiteral("VK-1000"));
        f.cok.UserClick();
    });
    EXPECT_TRUE(r.t->fvek().mimportar.UserClick());
    const QStringList back = ForecastDates(r.t->startup.gMSProject->ActiveProject());
    EXPECT_EQ(back, planDates);
    EXPECT_EQ(back.filter(QStringLiteral("|2031-03-03|2031-03-14")).size(), 1);
    EXPECT_EQ(back.filter(QStringLiteral("|1999-11-29|1999-12-10")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopRoad, ::testing::ValuesIn(testsupport::DesktopLocales()),
                         [](const auto& info) { return testsupport::LocaleTestName(info.param); });

} // namespace
} // namespace exporttest
