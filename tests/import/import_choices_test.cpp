// SPDX-License-Identifier: MIT
// What an import takes from the project's shape and the user's choices, through Project > Import and
// Network > Import on the demo system: the years whose holidays the calendars get, the calendar each
// resource works on, and the plans of the WBS-only and networks-only choices of the project dialog.

#include "core/app.h"
#include "import/fexpimp.h"
#include "platform/msproject/calendar.h"
#include "platform/msproject/project.h"
#include "platform/msproject/resource.h"
#include "platform/msproject/task.h"
#include "tests/import/menu_import.h"

#include <QDate>
#include <gtest/gtest.h>
#include <set>

using importtest::MenuImport;

namespace
{

// The years in which a base calendar of the plan has days off.
QList<int> HolidayYears(const msp::Project& plan, const QString& calendar)
{
    const msp::BaseCalendar* c = plan.BaseCalendars().Find(calendar);
    if (!c)
        return {};
    const QDate epoch(1899, 12, 30);
    std::set<int> years;
    for (const auto& [first, period] : c->Exceptions())
        for (int64_t day = first; day <= period.lastDay; ++day)
            years.insert(epoch.addDays(day).year());
    return QList<int>(years.begin(), years.end());
}

// Holidays of factory calendar 01 beyond the demo's years 2024 to 2028.
void MoreHolidayYears(MenuImport& i)
{
    i.Sql(QStringLiteral("INSERT INTO THOC VALUES ('01', '20231225', 'Natal'), ('01', '20291225', 'Natal'), "
                         "('01', '20301225', 'Natal'), ('01', '20311225', 'Natal')"));
}

// One line per task: WBS code, name, outline level, S for a summary task.
QStringList Outline(msp::Project& plan)
{
    QStringList lines;
    for (const auto& task : plan.Tasks())
        lines << task->WBS() + QLatin1Char('|') + task->Name() + QLatin1Char('|') +
                     QString::number(task->OutlineLevel()) + (task->Summary() ? QStringLiteral("|S") : QString());
    return lines;
}

} // namespace

// The project import's window runs from January of the definition's start year to the end of the year after
// its finish; an empty start takes this year (the test clock's 2026), a finish before the start one year more.
TEST(ImportChoices, ProjectHolidayYearsFromTheDefinitionsDates)
{
    const struct {
        const char* name;
        const char* start;
        const char* finish;
        QList<int> years;
    } cases[] = {
        {"the demo's dates", "20260105", "20261218", {2026, 2027}},
        {"an earlier year", "20250301", "20250601", {2025, 2026}},
        {"over several years", "20240610", "20290101", {2024, 2025, 2026, 2027, 2028, 2029, 2030}},
        {"no start", "00000000", "20280301", {2026, 2027, 2028, 2029}},
        {"finish before start", "20270101", "20250101", {2027, 2028}},
    };
    for (const auto& c : cases) {
        MenuImport i;
        MoreHolidayYears(i);
        i.Sql(QStringLiteral("UPDATE PROJ SET START = '%1', FINISH = '%2'")
                  .arg(QString::fromLatin1(c.start), QString::fromLatin1(c.finish)));
        i.ImportProject();
        EXPECT_TRUE(i.Status().startsWith(QStringLiteral("Importation of "))) << c.name << i.Status().toStdString();
        EXPECT_EQ(HolidayYears(i.Plan(), QStringLiteral("01")), c.years) << c.name;
    }
}

// The network import's window starts with this year and the next and widens to every early start and finish
// of the chosen activities; then it runs from January of its first year to the end of the year after its last.
TEST(ImportChoices, NetworkHolidayYearsFromTheActivitiesDates)
{
    const struct {
        const char* name;
        const char* update;
        QList<int> years;
    } cases[] = {
        {"the demo's dates", "", {2026, 2027, 2028}},
        {"an early start in 2024",
         "UPDATE AFVC SET EARLY_START_DATE = '20240610' WHERE NETWORK = '000004000001' AND ACTIVITY = '0030'",
         {2024, 2025, 2026, 2027, 2028}},
        {"an early finish in 2029",
         "UPDATE AFVC SET EARLY_FINISH_DATE = '20290301' WHERE NETWORK = '001000000100' AND ACTIVITY = '0030'",
         {2026, 2027, 2028, 2029, 2030}},
        {"a network not chosen does not count",
         "UPDATE AFVC SET EARLY_START_DATE = '20230105' WHERE NETWORK = 'VK1000-MONT'",
         {2026, 2027, 2028}},
        {"no early dates",
         "UPDATE AFVC SET EARLY_START_DATE = '00000000', EARLY_FINISH_DATE = '00000000'",
         {2026, 2027, 2028}},
    };
    for (const auto& c : cases) {
        MenuImport i;
        MoreHolidayYears(i);
        if (*c.update)
            i.Sql(QString::fromLatin1(c.update));
        i.ImportNetworks();
        EXPECT_TRUE(i.Status().startsWith(QStringLiteral("Importation of "))) << c.name << i.Status().toStdString();
        EXPECT_EQ(HolidayYears(i.Plan(), QStringLiteral("01")), c.years) << c.name;
    }
}

// Each resource works on the calendar of the last task, in plan order, it is assigned to; a resource that
// works on DC early and on 01 later ends on 01.
TEST(ImportChoices, ResourceCalendarsAfterAnImport)
{
    const struct {
        const char* name;
        void (*import)(MenuImport&);
        QStringList calendars;
    } cases[] = {
        {"project", [](MenuImport& i) { i.ImportProject(); }, {"ENG-ELE|01", "ENG-MEC|01", "MONTAGEM|01", "SOLDA|DC"}},
        {"networks",
         [](MenuImport& i) { i.ImportNetworks(); },
         {"ENG-ELE|01", "ENG-MEC|01", "MONTAGEM|01", "SOLDA|DC"}},
    };
    for (const auto& c : cases) {
        MenuImport i;
        i.Sql(QStringLiteral("UPDATE AFVC SET FACTORY_CALENDAR = 'DC' WHERE NETWORK = '001000000100' AND "
                             "ACTIVITY = '0030'"));
        c.import(i);
        QStringList calendars;
        for (const auto& resource : i.Plan().Resources()) {
            if (!resource)
                continue;
            const msp::BaseCalendar* calendar = resource->BaseCalendar();
            calendars << resource->Name() + QLatin1Char('|') + (calendar ? calendar->Name() : QStringLiteral("-"));
        }
        calendars.sort();
        EXPECT_EQ(calendars, c.calendars) << c.name;
    }
}

// The project dialog's object boxes: WBS only builds the element outline with its milestones and a
// placeholder under each leaf element; networks only builds every activity and activity milestone at level 1.
// Objects counted: 8 elements twice and 3 milestones; 33 activities, 4 milestones, 4 elements, 37 relations
// and 3 networks.
TEST(ImportChoices, WbsOnlyAndNetworksOnly)
{
    const struct {
        const char* name;
        ui::CheckBox fexpimp::*untick;
        QStringList outline;
        const char* summary;
        bool placeholders;
    } cases[] = {
        {"WBS only",
         &fexpimp::CheckNet,
         {"VK-1000|Ampliação da planta São Paulo|1|S", "VK-1000-01|Engenharia|2|S",
          "000000000001|Engenharia aprovada|3", "VK-1000-01-01|Engenharia mecânica|3|S", "0005|* Created by Vek *|4",
          "VK-1000-01-02|Engenharia elétrica|3|S", "0007|* Created by Vek *|4", "VK-1000-02|Construção e montagem|2|S",
          "000000000002|Mecânica concluída|3", "VK-1000-02-01|Fundações|3|S", "0011|* Created by Vek *|4",
          "VK-1000-02-02|Montagem eletromecânica|3|S", "0013|* Created by Vek *|4", "VK-1000-03|Comissionamento|2|S",
          "000000000003|Entrega ao cliente|3"},
         "Importation of 19 objects - 11 tasks was completed successfully in ",
         true},
        {"networks only",
         &fexpimp::CheckWbs,
         {"0010|Memorial descritivo|1",
          "0020|Fluxogramas de processo|1",
          "0030|Arranjo geral|1",
          "0040|Especificação de bombas|1",
          "0050|Especificação de tubulação|1",
          "0060|Isométricos; linhas de 6\" e 8\"|1",
          "0070|Lista de materiais mecânicos|1",
          "0080|Revisão de projeto mecânico|1",
          "000000000004|Projeto mecânico revisado|1",
          "0090|Diagrama unifilar|1",
          "0100|Lista de cargas|1",
          "0110|Especificação de painéis|1",
          "0120|Projeto de iluminação|1",
          "0130|Projeto de aterramento|1",
          "0140|Lista de cabos|1",
          "0150|Revisão de projeto elétrico|1",
          "0010|Mobilização do canteiro|1",
          "0020|Terraplenagem|1",
          "0030|Fundações de equipamentos|1",
          "0040|Estruturas metálicas|1",
          "0050|Montagem de bombas|1",
          "0060|Montagem de tubulação|1",
          "0070|Soldagem de linhas|1",
          "0080|Montagem de painéis|1",
          "0090|Lançamento de cabos|1",
          "0100|Testes hidrostáticos|1",
          "000000000005|Testes concluídos|1",
          "0010|Subestação; ligação|1",
          "0020|Rede de água gelada|1",
          "0030|Testes de utilidades|1",
          "000000000007|Utilidades \"prontas\"|1",
          "0110|Comissionamento a frio|1",
          "0120|Comissionamento a quente|1",
          "0130|Partida assistida|1",
          "0140|Desmobilização|1",
          "0150|Entrega ao cliente|1",
          "000000000006|Obra entregue|1"},
         "Importation of 81 objects - 37 tasks was completed successfully in ",
         false},
    };
    for (const auto& c : cases) {
        MenuImport i;
        if (c.placeholders)
            i.t.script.msgbox.Answer(ui::vbOK);
        i.ImportProject([&](fexpimp& f) { (f.*c.untick).UserClick(); });
        const QStringList outline = Outline(i.Plan());
        EXPECT_EQ(outline, c.outline) << c.name;
        EXPECT_EQ(i.t.script.msgbox.texts(),
                  c.placeholders ? QStringList{QStringLiteral("4 activities have been created by Vek")} : QStringList())
            << c.name;
        EXPECT_EQ(i.Plan().Resources().Count() > 0, !c.placeholders) << c.name << ": resources come with activities";
        EXPECT_EQ(i.Plan().BaseCalendars().Find(QStringLiteral("DC")) != nullptr, !c.placeholders)
            << c.name << ": activity calendars come with activities";
        EXPECT_TRUE(i.Status().startsWith(QString::fromUtf8(c.summary))) << c.name << i.Status().toStdString();
    }
}
