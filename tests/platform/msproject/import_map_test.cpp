// SPDX-License-Identifier: MIT
#include "msp_fixture.h"
#include "platform/msproject/errors.h"
#include "platform/runtime/ansi_file.h"

using namespace msptest;

namespace
{

const char* const kHeader =
    "WBS;Name;Calendar;Duration;Start;OulineLevel;BaselineStart;BaselineFinish;Text30;Work;Text22;Text1;Text2;"
    "Text3;Text4;Date1;Date2;Number1;Number2;Flag1;Flag2;Text5;Text6;Text7;Text8;Text21;Flag3;Flag4;Flag5;Text9;"
    "Text10;Text11;Text15;Text19;Text20;Text26;Text12;Text16;Text17;Text18;Text23;Text24;Text25;Cost3;Text13;Cost4;"
    "Text14;ActualCost;BaselineCost;ConstraintDate;Resource Names";

// One line of the import file: the given columns by number (1-based), the rest empty.
QString Line(std::initializer_list<std::pair<int, const char*>> columns)
{
    QStringList fields(51);
    for (const auto& [column, value] : columns)
        fields[column - 1] = QString::fromUtf8(value);
    return fields.join(QLatin1Char(';'));
}

QStringList ProjectCsv()
{
    return {
        QString::fromLatin1(kHeader),
        Line({{1, "P-100"},
              {2, "Plant - main"},
              {4, " 10 "},
              {5, "1/5/2026"},
              {6, " 1 "},
              {7, "1/5/2026"},
              {8, "1/16/2026"},
              {20, "Não"},
              {27, "Sim"},
              {44, " 125 "}}),
        Line({{1, "M-1"}, {2, "Kick-off"}, {4, "0"}, {5, "1/5/2026"}, {6, " 2 "}, {7, "1/5/2026"}, {8, "1/5/2026"}}),
        Line({{1, "0010"},
              {2, "Design"},
              {4, "3"},
              {5, "1/6/2026"},
              {6, " 2 "},
              {7, "NA"},
              {9, "N1"},
              {10, " 24 "},
              {16, "NA"},
              {18, " 2,5 "},
              {50, "NA"},
              {51, "\"CRANE[2],WELD[1]\""}}),
        QString(),
        Line({{1, "0020"},
              {2, "Build"},
              {4, "16H"},
              {5, "1/9/2026"},
              {6, " 2 "},
              {9, "N1"},
              {50, "1/12/2026"},
              {51, "\"WELD[1]\""}}),
    };
}

} // namespace

TEST(MspImportMap, ProjectCsvNeedsTheMapAndGivesTheTasksItDescribes)
{
    MspFixture f;
    f.app->SetLocale([] {
        auto l = rt::LocaleProfile::EnglishUS();
        l.decimalSeparator = ","; // numbers of the import file come with the regional separator
        return l;
    }());
    const QString csv = f.program.File("Project.csv");
    rt::WriteAnsiLines(csv, ProjectCsv());

    // Without the map in the global template the open fails; installing the items repairs it.
    EXPECT_EQ(ErrorOf([&] { f.app->FileOpen(csv, false, "ImportMap"); }), msp::kMethodFailed);
    f.InstallItems();
    msp::Project& p = f.app->FileOpen(csv, false, "importmap");

    ASSERT_EQ(p.Tasks().Count(), 5);
    EXPECT_EQ(p.Tasks().Item(4), nullptr); // an empty line keeps its place as a blank row
    msp::Task& root = *p.Tasks().Item(1);
    msp::Task& kickOff = *p.Tasks().Item(2);
    msp::Task& design = *p.Tasks().Item(3);
    msp::Task& build = *p.Tasks().Item(5);
    EXPECT_EQ(root.WBS(), "P-100");
    EXPECT_TRUE(root.Summary());
    EXPECT_EQ(design.OutlineParent(), &root);
    EXPECT_EQ(build.OutlineLevel(), 2);
    EXPECT_FALSE(root.Flag(1));
    EXPECT_TRUE(root.Flag(3));
    EXPECT_DOUBLE_EQ(root.Cost(3), 125.0);
    EXPECT_TRUE(kickOff.Milestone());
    EXPECT_EQ(design.Duration(), 3 * 480);
    EXPECT_EQ(design.Work(), 24 * 60);
    EXPECT_DOUBLE_EQ(design.Number(1), 2.5);
    EXPECT_EQ(design.Text(30), "N1");
    EXPECT_TRUE(design.BaselineStart().IsNA());
    EXPECT_TRUE(design.DateField(1).IsNA());
    EXPECT_EQ(design.ConstraintType(), msp::kAsSoonAsPossible);
    EXPECT_EQ(build.Duration(), 16 * 60);
    EXPECT_EQ(build.ConstraintDate().ToDateTime(), At(2026, 1, 12, 8));
    // A start column holds a task there until the constraint column says otherwise ("NA": none).
    EXPECT_EQ(kickOff.ConstraintType(), msp::kStartNoEarlierThan);
    EXPECT_EQ(design.Start().ToDateTime(), At(2026, 1, 5, 8));
    EXPECT_EQ(build.Start().ToDateTime(), At(2026, 1, 12, 8));

    ASSERT_EQ(p.Resources().Count(), 2);
    EXPECT_EQ(p.Resources().Item(1)->Name(), "CRANE");
    ASSERT_EQ(design.Assignments().size(), 2u);
    EXPECT_DOUBLE_EQ(design.Assignments()[0]->Units(), 2.0);
    EXPECT_EQ(build.Assignments()[0]->ResourceName(), "WELD");

    // The plan is new: it has no file of its own, and a second import makes another plan.
    EXPECT_EQ(p.Name(), "Project.csv");
    EXPECT_EQ(ErrorOf([&] { f.app->FileSave(); }), msp::kMethodFailed);
    msp::Project& again = f.app->FileOpen(csv, false, "ImportMap");
    EXPECT_NE(&again, &p);
    EXPECT_EQ(f.app->ProjectsCount(), 2);

    // The import then writes the relations task by task, by the line numbers.
    design.SetSuccessors("5FS2D");
    EXPECT_EQ(design.Successors(), "5FS+2 days");
    EXPECT_EQ(build.PredecessorTasks(), (std::vector<msp::Task*>{&design}));
}

TEST(MspImportMap, SuccessorColumnsMayNameLaterLines)
{
    MspFixture f;
    f.InstallItems();
    const QString csv = f.program.File("links.csv");
    rt::WriteAnsiLines(csv, {"Name;Duration;Successors", "A;1;2FS+1d,3SS", "B;2;\"3\"", "C;1;"});
    msp::Project& p = f.app->FileOpen(csv, false, "ImportMap");
    EXPECT_EQ(p.Tasks().Item(1)->Successors(), "2FS+1 day,3SS");
    EXPECT_EQ(p.Tasks().Item(3)->PredecessorTasks().size(), 2u);

    rt::WriteAnsiLines(csv, {"Name;Successors", "A;7"});
    f.app->FileClose(0);
    try {
        f.app->FileOpen(csv, false, "ImportMap");
        FAIL() << "a link to a missing task was read";
    } catch (const rt::RuntimeError& e) {
        EXPECT_TRUE(e.description().contains("Line 2")) << e.description().toStdString();
    }
}

// A task line without a start ("NA", an activity SAP has not scheduled) starts where a new task starts.
TEST(MspImportMap, ATaskWithoutAStartStartsWithThePlan)
{
    MspFixture f;
    f.InstallItems();
    const QString csv = f.program.File("Project.csv");
    rt::WriteAnsiLines(csv, {QString::fromLatin1(kHeader), Line({{1, "0010"}, {4, " 2 "}, {5, "NA"}, {50, "NA"}})});
    msp::Project& p = f.app->FileOpen(csv, false, "ImportMap");
    ASSERT_EQ(p.Tasks().Count(), 1);
    EXPECT_EQ(p.Tasks().Item(1)->Start(), p.ProjectStart());
    EXPECT_EQ(p.Tasks().Item(1)->ConstraintType(), msp::kAsSoonAsPossible);
}

// Lines end at a line feed, a carriage return or both, outside quotes only; a quote anywhere in a field
// opens a quoted run, whatever stands before it.
TEST(MspImportMap, LinesAndFieldsSplitAsQuotesSay)
{
    MspFixture f;
    f.InstallItems();
    const QString csv = f.program.File("lines.csv");
    const struct {
        const char* body;
        QStringList names, texts;
    } cases[] = {
        {"A;x\r\nB;y\rC;z\nD;", {"A", "B", "C", "D"}, {"x", "y", "z", ""}},
        {"ab\"c;d\"e;t\n\"P\";\"q\"\nR;s", {"abc;de", "P", "R"}, {"t", "q", "s"}},
        {"\"two\nlines\";\"\"\"\"\r\nE;\"o\"\"k\"\n", {"two\nlines", "E"}, {"\"", "o\"k"}},
        // Longer fields, a quoted run inside one.
        {"12345678;abcdefgh\nA long name of a task;text with \"a;quote\" inside\n",
         {"12345678", "A long name of a task"},
         {"abcdefgh", "text with a;quote inside"}},
        // Fields quoted whole beside a lone carriage return, text after a closing quote, a line that ends
        // the file inside its quoted last field.
        {"\"a name longer than sixteen\";\"t\"\rF;\"g\"h\n\"q1\"x;\"y;z\"\r\nH;\"\"",
         {"a name longer than sixteen", "F", "q1x", "H"},
         {"t", "gh", "y;z", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Name;Text1\n") + c.body);
        file.close();
        msp::Project& p = f.app->FileOpen(csv, false, "ImportMap");
        QStringList names, texts;
        for (int i = 1; i <= p.Tasks().Count(); ++i) {
            names << p.Tasks().Item(i)->Name();
            texts << p.Tasks().Item(i)->Text(1);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(texts, c.texts);
        f.app->FileClose(0);
    }
}

// Texts come whole through their quotes, line breaks too, and the code page's own characters (the euro, curly
// quotes) as those characters; a task on a calendar the plan lacks stays on the project calendar instead of
// failing the open; an unreadable date names its line and column.
TEST(MspImportMap, QuotedTextsUnknownCalendarsAndUnreadableDates)
{
    MspFixture f;
    f.InstallItems();
    const QString csv = f.program.File("texts.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name;Calendar;Duration;Text1\r\n"
               "\"Isom\xe9tricos; linhas de 6\"\" e 8\"\"\";US;2;\"two\r\nlines\"\r\n"
               "Plain;Standard;1;\"a;b\"\r\n"
               "Price;Standard;1;\x80 5 \x93ok\x94\r\n");
    file.close();
    msp::Project& p = f.app->FileOpen(csv, false, "ImportMap");
    ASSERT_EQ(p.Tasks().Count(), 3);
    EXPECT_EQ(p.Tasks().Item(1)->Name(), QStringLiteral("Isométricos; linhas de 6\" e 8\""));
    EXPECT_EQ(p.Tasks().Item(1)->Text(1), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(p.Tasks().Item(1)->CalendarName(), QStringLiteral("None")) << "the project calendar";
    EXPECT_EQ(p.Tasks().Item(2)->Text(1), QStringLiteral("a;b"));
    EXPECT_EQ(p.Tasks().Item(3)->Text(1), QStringLiteral("\u20ac 5 \u201cok\u201d"));
    f.app->FileClose(0);

    rt::WriteAnsiLines(csv, {"Name;Start", "A;1/5/2026", "B;5 Jan 2026"});
    try {
        f.app->FileOpen(csv, false, "ImportMap");
        FAIL() << "a date in words was read";
    } catch (const rt::RuntimeError& e) {
        EXPECT_TRUE(e.description().contains("Line 3, column \"Start\"")) << e.description().toStdString();
    }
}

// A line's cells reach its task as SetField with the same texts does, in the file's order: dates and "NA"
// in any case, flags, numbers with the decimal comma, durations, and the finish that calendar, duration
// and start give whatever their order and whatever reads it in between.
TEST(MspImportMap, CellsSetTheFieldsAsSetFieldDoes)
{
    MspFixture f;
    f.InstallItems();
    f.app->SetLocale([] {
        auto l = rt::LocaleProfile::EnglishUS();
        l.decimalSeparator = ",";
        return l;
    }());
    const QString csv = f.program.File("cells.csv");
    const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
        {{"Calendar", "Late"}, {"Duration", "3"}, {"Start", "1/7/2026"}},
        {{"Start", "1/7/2026"}, {"Duration", "2,5d"}, {"Calendar", "late"}},
        {{"Duration", "2"}, {"Start", "1/6/2026"}, {"Finish", "1/9/2026 17:00"}, {"Calendar", "Late"}},
        {{"Calendar", "Late"}, {"Duration", "16h"}, {"ConstraintType", "7"}, {"Start", "1/6/2026"}},
        {{"Calendar", "Late"}, {"Duration", "4"}, {"Start", "1/6/2026"}, {"% Complete", "100"}},
        {{"Start", "1/6/2026 14:00"},
         {"BaselineStart", " na "},
         {"BaselineFinish", "1/8/2026 10:30"},
         {"Date1", "Na"},
         {"ConstraintDate", "1/20/2026"}},
        {{"Flag1", "Sim"},
         {"Flag2", "no"},
         {"Flag3", "TRUE"},
         {"Milestone", " 0 "},
         {"Number1", "-2,5"},
         {"Cost1", "1234"},
         {"ActualCost", "12,5"},
         {"Work", "7,5h"}},
        {{"Name", "  a "}, {"Text1", " b\u00a0"}, {"Calendar", "Standard"}, {"Duration", "1w"}},
    };
    const QStringList compared = {"Start",         "Finish",         "Duration", "Work",        "Milestone",
                                  "ConstraintType", "ConstraintDate", "Calendar", "BaselineStart",
                                  "BaselineFinish", "Date1",          "Flag1",    "Flag2",       "Flag3",
                                  "Number1",        "Cost1",          "ActualCost", "Name",      "Text1",
                                  "% Complete"};
    for (const auto& cells : cases) {
        QStringList names, texts;
        for (const auto& [name, text] : cells) {
            names << QString::fromUtf8(name);
            texts << QString::fromUtf8(text);
        }
        SCOPED_TRACE(texts.join(';').toStdString());
        // A blank plan of evening hours, which the import fills.
        msp::Project& blank = f.app->FileNew(false);
        blank.SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
        msp::BaseCalendar& late = blank.BaseCalendars().Add("Late", nullptr);
        for (int day = 2; day <= 6; ++day)
            late.SetWeekDay(day, msp::WorkingDay::Working({{13 * 60, 17 * 60}, {18 * 60, 22 * 60}}));
        f.app->SetCalculation(false); // the stored dates, not the schedule's
        rt::WriteAnsiLines(csv, {names.join(';'), texts.join(';')});
        msp::Project& p = f.app->FileOpen(csv, false, "ImportMap");
        ASSERT_EQ(p.Tasks().Count(), 1);
        const msp::Task& read = *p.Tasks().Item(1);
        msp::Task& set = p.Tasks().Add(QString());
        for (qsizetype i = 0; i < names.size(); ++i)
            set.SetField(names[i], texts[i].trimmed());
        for (const QString& field : compared)
            EXPECT_EQ(read.Field(field), set.Field(field)) << field.toStdString();
        EXPECT_EQ(read.StoredFinish(), set.StoredFinish());
        f.app->FileClose(0);
    }
}
