// SPDX-License-Identifier: MIT
// The import file and the task table over the fixture project: the golden Project.csv, the numbering of the
// lines, successors by task number, milestone marks, constraints and progress.

#include "core/app.h"
#include "import/import_lines.h"
#include "import/project_csv.h"
#include "import/task_table.h"
#include "platform/runtime/ansi_file.h"
#include "tests/import/import_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using importtest::FixtureProject;
using importtest::ImportApp;

namespace
{

ImportRun Written(App& app, bool withWbs = true, bool withNetworks = true)
{
    app.settings.ChWbs = withWbs;
    app.settings.ChNet = withNetworks;
    ImportRun run;
    run.lines = ProjectImportLines(app.tables, withWbs, withNetworks);
    run.Size();
    if (withNetworks) {
        PrePass(app, run, 0.15);
        ConvertSuccessorKeys(app, run, 0.10);
    }
    WriteImportFile(app, run, ImportFilePath(app), {});
    return run;
}

QStringList Levels(const ImportRun& run)
{
    QStringList levels;
    for (const ImportLine& line : run.lines)
        levels << QString::number(line.level);
    return levels;
}

// The fields of a line as the import map splits them: ";" between fields, the double quote as text delimiter
// (doubled inside a quoted text for the character itself).
QStringList MapFields(const QString& line)
{
    // The list starts with one empty field, so a line with n separators outside quotes gives n + 1
    // fields, empty ones at the end included.
    const QChar quote = QLatin1Char('"');
    QStringList fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // This branch has to come before the plain quote test, or a doubled quote would close the
        // text and open it again, and the character would be lost. For "A"";B" in the file the
        // result is the single field A";B.
        if (quoted && c == quote && i + 1 < line.size() && line[i + 1] == quote)
            fields.last() += line[++i];
        else if (c == quote)
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted)
            fields << QString();
        else
            fields.last() += c;
    }
    return fields;
}

} // namespace

TEST(ImportFile, GoldenFileOfTheFixtureProject)
{
    ImportApp a;
    FixtureProject fixture(a.t);
    const ImportRun run = Written(a.t.app);
    EXPECT_EQ(Levels(run), QStringList({"1", "2", "2", "3", "3", "3", "2", "2", "2", "3", "4"}));
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ReadBytes(ImportFilePath(a.t.app)),
                                           QStringLiteral("import/golden/Project.csv")));
}

TEST(ImportFile, EveryLineHas51FieldsAndTheHeaderNamesThem)
{
    ImportApp a;
    FixtureProject fixture(a.t);
    Written(a.t.app);
    const QStringList lines = rt::ReadAnsiLines(ImportFilePath(a.t.app));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WBS;Name;Calendar;Duration;Start;OulineLevel;")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(";ConstraintDate;Resource Names")));
    for (const QString& line : lines) {
        // The quoted resource list is the only place a separator may sit inside a field.
        QString unquoted = line;
        // A text with a doubled quote is two quoted runs side by side for this pattern, and both
        // are removed, so the count below sees just the separators between fields. Fifty of them
        // make 51 fields.
        unquoted.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
        EXPECT_EQ(unquoted.count(QLatin1Char(';')), 50) << line.toStdString();
    }
    // A WBS milestone: number, name, empty calendar, "0", basic date, level, the date text twice, then nothing.
    EXPECT_EQ(lines[2], QStringLiteral("000000000001;Kick-off;;0;1/5/2026; 2 ;1/7/2026;1/7/2026") +
                            QString(43, QLatin1Char(';')));
}

// Custom Yes/No words are typed in the options: like every other text they are kept whole, quoted where they
// hold the separator or a quote, and read back exactly.
TEST(ImportFile, CustomFlagWordsCannotShiftTheColumns)
{
    const struct {
        const char* yes;
        const char* no;
        const char* yesInFile;
        const char* noInFile;
    } cases[] = {
        {"Sim;", "Não", "Sim;", "Não"},
        {"J\"a", "N\"o", "J\"a", "N\"o"},
        {"Oui,oui", "Non", "Oui,oui", "Non"},
        {"S", ";", "S", ";"},
    };
    for (const auto& c : cases) {
        // A new app for each case keeps the words of one case out of the next.
        ImportApp a;
        FixtureProject fixture(a.t);
        a.t->settings.OptCT = true;
        a.t->settings.flagYes = QString::fromUtf8(c.yes);
        a.t->settings.flagNo = QString::fromUtf8(c.no);
        Written(a.t.app);
        const QStringList lines = rt::ReadAnsiLines(ImportFilePath(a.t.app));
        // An assertion that stops the test is needed here and for the field counts below, because
        // the lines and fields are then read by index.
        ASSERT_EQ(lines.size(), 12);
        for (const QString& line : lines)
            EXPECT_EQ(MapFields(line).size(), 51) << c.yes << " " << line.toStdString();
        const QStringList root = MapFields(lines[1]), activity = MapFields(lines[4]);
        ASSERT_EQ(root.size(), 51);
        ASSERT_EQ(activity.size(), 51);
        EXPECT_EQ(root[19], QString::fromUtf8(c.noInFile)) << "Flag1 of the root element, for " << c.no;
        EXPECT_EQ(root[27], QString::fromUtf8(c.yesInFile)) << "Flag4 of the root element, for " << c.yes;
        EXPECT_EQ(activity[20], QString::fromUtf8(c.yesInFile)) << "Flag2 of an activity, for " << c.yes;
    }
}

// The resource list is the one quoted field: its separators, and whatever a work center holds, stay inside it.
TEST(ImportFile, ResourceNamesStayOneField)
{
    const struct {
        const char* workCenter;
        const char* field;
    } cases[] = {
        {"CR;ANE", "CR;ANE[2],WELD[1]"},
        {"CR,ANE", "CR,ANE[2],WELD[1]"},
        {"6\"PIPE", "6\"PIPE[2],WELD[1]"},
        {"A\";B", "A\";B[2],WELD[1]"},
    };
    for (const auto& c : cases) {
        ImportApp a;
        FixtureProject fixture(a.t);
        a.t->tables.gEActivityTable->SetValue(1, QStringLiteral("WORK_CNTR"), QString::fromUtf8(c.workCenter));
        Written(a.t.app);
        const QStringList fields = MapFields(rt::ReadAnsiLines(ImportFilePath(a.t.app))[4]);
        ASSERT_EQ(fields.size(), 51) << c.workCenter;
        EXPECT_EQ(fields[1], QStringLiteral("Crane; lift")) << c.workCenter;
        EXPECT_EQ(fields[50], QString::fromUtf8(c.field)) << c.workCenter;
    }
}

TEST(ImportFile, OnlyActivitiesAtLevelOneWithoutTheWbs)
{
    ImportApp a;
    FixtureProject fixture(a.t);
    // The second call of Written works on the same app and the same tables. It sets both choices
    // again, so nothing of the first call's choice carries over.
    const ImportRun run = Written(a.t.app, false, true);
    EXPECT_EQ(Levels(run), QStringList({"1", "1", "1", "1", "1"}));
    const ImportRun wbsOnly = Written(a.t.app, true, false);
    // Five elements and two milestones give six lines, because FX-02-01 has none. The milestone of
    // that element is still there, as the fifth line's neighbour at level 2.
    EXPECT_EQ(Levels(wbsOnly), QStringList({"1", "2", "2", "2", "2", "3"}));
}

TEST(TaskTable, SuccessorsByTaskNumberMarksConstraintsAndProgress)
{
    ImportApp a;
    FixtureProject fixture(a.t);
    const ImportRun run = Written(a.t.app);
    // The argument is the task number as it stands in the successor texts, counted from 1.
    auto task = [&](int line) { return run.tasks[size_t(line)]; };
    EXPECT_EQ(task(4).key, QStringLiteral("N10010"));
    EXPECT_EQ(task(4).successors, QStringLiteral("6FS2D,11FF50%"));
    EXPECT_EQ(task(6).successors, QStringLiteral("8SS30D")) << "a lag of one month is 30 days";
    EXPECT_EQ(task(8).successors, QString()) << "outside the import: left out";
    EXPECT_EQ(task(11).successors, QStringLiteral("4")) << "a type of no PS word gives no word";
    EXPECT_EQ(task(4).resources, QStringLiteral("\"CRANE[2],WELD[1]\""));
    EXPECT_EQ(task(6).resources, QStringLiteral("\"WELD[0.5]\""));
    EXPECT_EQ(task(8).resources, QString());
    EXPECT_EQ(task(2).marker, QStringLiteral("S"));
    EXPECT_EQ(task(7).marker, QStringLiteral("SF"));
    EXPECT_EQ(task(5).marker, QStringLiteral("S"));
    EXPECT_EQ(task(1).marker, QString());
    EXPECT_EQ(task(2).actualStart, QStringLiteral("1/7/2026"));
    EXPECT_DOUBLE_EQ(task(2).percentComplete, 100);
    EXPECT_DOUBLE_EQ(task(5).percentComplete, 40);
    EXPECT_EQ(task(4).constraintType, 4);
    EXPECT_EQ(task(11).constraintType, 0) << "a finish type without its date";
    // 30 hours of actual work out of 40 forecast make 75 percent.
    EXPECT_DOUBLE_EQ(task(4).percentComplete, 75);
    EXPECT_EQ(task(6).actualFinish, QStringLiteral("1/6/2026"));
    // The hours alone would be 1 of 40, or 2.5 percent. The activity is marked COMPLETE, and that
    // decides.
    EXPECT_DOUBLE_EQ(task(6).percentComplete, 100);
    EXPECT_EQ(task(8).actualStart, QStringLiteral("NA"));
    EXPECT_EQ(run.gActCalendars[4], QStringLiteral("01"));
    EXPECT_EQ(run.gActCalendars[11], QStringLiteral("DC"));
    EXPECT_DOUBLE_EQ(run.gActHours[4], 4) << "one of its 2 capacities";
    EXPECT_DOUBLE_EQ(run.gActHours[6], 8) << "hours: the default hours per day";
    EXPECT_EQ(run.gActCalendars[3], QString());
}

TEST(TaskTable, HoursOfAnActivityAreCappedAndDefaulted)
{
    // The hours are work divided by days and by capacities: 30 over 2 days with 2 capacities is
    // 7.5. A result of 60 is cut to 24. No work, a unit other than days, or half a day gives the
    // default of 8, although 10 hours over 0.5 days would be 20. With 0 capacities there is no
    // second division, so 100 over 10 days stays 10.
    const struct {
        const char* work;
        const char* duration;
        const char* unit;
        const char* capacities;
        double hours; // of one capacity
    } cases[] = {{"40", "5", "DAY", "1", 8},   {"80", "5", "DAY", "2", 8},    {"300", "5", "DAY", "1", 24},
                 {"16", "2", "H", "1", 8},     {"0", "5", "DAY", "1", 8},     {"10", "0.5", "DAY", "1", 8},
                 {"60", "1", "WK", "1", 8},    {"7.5", "1", "DAY", "1", 7.5}, {"30", "2", "DAY", "2", 7.5},
                 {"100", "10", "DAY", "0", 10}};
    for (const auto& c : cases) {
        ImportApp a;
        FixtureProject fixture(a.t);
        a.t->tables.gEActivityTable->SetValue(1, QStringLiteral("WORK_ACTIVITY"), QString::fromLatin1(c.work));
        a.t->tables.gEActivityTable->SetValue(1, QStringLiteral("DURATION_NORMAL"), QString::fromLatin1(c.duration));
        a.t->tables.gEActivityTable->SetValue(1, QStringLiteral("DURATION_NORMAL_UNIT"), QString::fromLatin1(c.unit));
        a.t->tables.gEActivityTable->SetValue(1, QStringLiteral("NUMBER_OF_CAPACITIES"),
                                              QString::fromLatin1(c.capacities));
        const ImportRun run = Written(a.t.app);
        EXPECT_DOUBLE_EQ(run.gActHours[4], c.hours) << c.work << " " << c.duration << c.unit << " " << c.capacities;
    }
}

// Texts worked out once and shared between activities: each activity still gets its own work center's
// capacities and its own duration's unit.
TEST(TaskTable, ActivitiesSharingAWorkCenterOrADurationKeepTheirOwnTexts)
{
    ImportApp a;
    FixtureProject fixture(a.t);
    const sapgui::TablePtr& activities = a.t->tables.gEActivityTable;
    const auto set = [&](int row, const char* field, const char* value) {
        activities->SetValue(row, QString::fromLatin1(field), QString::fromLatin1(value));
    };
    set(3, "WORK_CNTR", "WELD"); // line 8; line 6 is WELD at 0.5
    set(3, "NUMBER_OF_CAPACITIES", "1.5");
    set(4, "WORK_CNTR", "WELD"); // line 11
    set(4, "NUMBER_OF_CAPACITIES", "0.5");
    set(4, "DURATION_NORMAL", "8"); // line 6 is 8 hours
    set(4, "DURATION_NORMAL_UNIT", "DAY");
    const ImportRun run = Written(a.t.app);
    auto task = [&](int line) { return run.tasks[size_t(line)]; };
    EXPECT_EQ(task(6).resources, QStringLiteral("\"WELD[0.5]\""));
    EXPECT_EQ(task(8).resources, QStringLiteral("\"WELD[1.5]\""));
    EXPECT_EQ(task(11).resources, QStringLiteral("\"WELD[0.5]\""));
    EXPECT_EQ(task(6).duration, QStringLiteral("8H"));
    EXPECT_EQ(task(11).duration, QStringLiteral("8"));
    // A capacity of 0.5 does not divide the hours, which would make them 10.
    EXPECT_DOUBLE_EQ(run.gActHours[11], 5) << "40 hours of work over 8 days";
    const QStringList lines = rt::ReadAnsiLines(ImportFilePath(a.t.app));
    // Field 3 is the duration. The file has to carry the same two texts as the task table, the one
    // with its unit H and the other without a unit.
    EXPECT_EQ(MapFields(lines[6])[3], QStringLiteral("8H"));
    EXPECT_EQ(MapFields(lines[11])[3], QStringLiteral("8"));
}
