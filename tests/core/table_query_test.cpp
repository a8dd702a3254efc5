// SPDX-License-Identifier: MIT
// The table reader over RFC_READ_TABLE of the simulated system: what reaches SAP, the rows read and the
// failures.

#include "core/app.h"
#include "core/fvek.h"
#include "core/table_query.h"
#include "core/testing/app_fixture.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Runs GetFields and GetData against a simulated SAP system and checks both ends of a read: the
// recorded call that went out, and the rows, flags, messages and mouse pointer left behind. A test
// logs on, fills gQueryFields and gQueryOptions, then starts the read, which takes its input from
// those arrays by index range. LastRead looks at the newest recorded call, so it must follow the
// read it is meant to inspect. Tests that expect a failure queue the message box answer first,
// because the box is shown inside GetData.
const sapsim::RecordedCall& LastRead(TestApp& t)
{
    return t.sap->system->calls().last();
}

} // namespace

TEST(GetFields, ListsTheFieldsOfATable)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    ASSERT_TRUE(GetFields(t.app, QStringLiteral("TCJ4T")));
    const QStringList names = coretest::TableColumn(t->query.gFields, QStringLiteral("FIELDNAME"));
    EXPECT_TRUE(names.contains(QStringLiteral("PROFIDPROJ")));
    // A filled NO_DATA asks RFC_READ_TABLE for the field descriptions without any rows.
    EXPECT_EQ(LastRead(t).scalars.value(QStringLiteral("NO_DATA")).toString(), QStringLiteral("x"));
    EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
}

TEST(GetData, CutsTheTablePrefixFromFieldsAndSelectionLines)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    TableQuery& q = t->query;
    // Element 0 is a placeholder: the ranges given to GetData below are 1 to 2, so it is not sent.
    q.gQueryFields = {QString(), QStringLiteral("TCJ4T-PROFIDPROJ"), QStringLiteral("TCJ4T-PROFI_TXT")};
    q.gQueryOptions = {QString(), QStringLiteral("TCJ4T-SPRAS EQ 'E' AND"),
                       QStringLiteral("TCJ4T-PROFIDPROJ LIKE 'Z%'")};
    // The arguments after the delimiter are the first and last field, then the first and last
    // selection line. The row limit 0 sets no limit, so both matching rows come back.
    ASSERT_TRUE(GetData(t.app, QStringLiteral("TCJ4T"), 0, QStringLiteral(";"), 1, 2, 1, 2));
    const sapsim::RecordedCall& call = LastRead(t);
    EXPECT_EQ(coretest::TableColumn(call.tables.value(QStringLiteral("FIELDS")), QStringLiteral("FIELDNAME")),
              QStringList({QStringLiteral("PROFIDPROJ"), QStringLiteral("PROFI_TXT")}));
    EXPECT_EQ(coretest::TableColumn(call.tables.value(QStringLiteral("OPTIONS")), QStringLiteral("TEXT")),
              QStringList({QStringLiteral("SPRAS EQ 'E' AND"), QStringLiteral("PROFIDPROJ LIKE 'Z%'")}));
    EXPECT_EQ(call.scalars.value(QStringLiteral("DELIMITER")).toString(), QStringLiteral(";"));
    EXPECT_EQ(q.gData->RowCount(), 2);
    EXPECT_EQ(q.gData->Value(1, QStringLiteral("WA")).toString(), QStringLiteral("ZPS0001;Standard project profile"));
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("Processing RFC for TCJ4T"));
}

TEST(GetData, PlainNamesUnchangedAndTheEmptyLineReadsAllRows)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    TableQuery& q = t->query;
    Redim(q.gQueryFields, 2);
    q.gQueryFields[1] = QStringLiteral("PROFIDPROJ");
    q.gQueryFields[2] = QStringLiteral("SPRAS");
    // Only element 0 remains, an empty line. The range 0 to 0 in the call below sends that line.
    Redim(q.gQueryOptions, 0);
    ASSERT_TRUE(GetData(t.app, QStringLiteral("TCJ4T"), 4, QStringLiteral(" "), 1, 2, 0, 0));
    const sapsim::RecordedCall& call = LastRead(t);
    // This expects a list holding one empty text, not an empty list: one blank line does reach
    // OPTIONS.
    EXPECT_EQ(coretest::TableColumn(call.tables.value(QStringLiteral("OPTIONS")), QStringLiteral("TEXT")),
              QStringList(QString()));
    EXPECT_EQ(call.scalars.value(QStringLiteral("ROWCOUNT")).toInt(), 4);
    EXPECT_EQ(q.gData->RowCount(), 4);
    // A blank delimiter packs the fields back to back.
    EXPECT_EQ(q.gData->Value(1, QStringLiteral("WA")).toString(), QStringLiteral("YPS01  E"));
}

TEST(GetData, FailedCallShowsTheExceptionOnce)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    TableQuery& q = t->query;
    // A count left from an earlier read is planted, so the check for 0 below proves that the
    // failed read reset it.
    q.gTableRowCount = 5;
    q.gQueryFields = {QString(), QStringLiteral("X")};
    Redim(q.gQueryOptions, 0);
    t.script.msgbox.Answer(ui::vbOK);
    EXPECT_FALSE(GetData(t.app, QStringLiteral("NO_SUCH_TABLE"), 0, QStringLiteral(" "), 1, 1, 0, 0));
    // Comparing the whole list, not just its first text, is what proves that the box came up once.
    EXPECT_EQ(t.script.msgbox.texts(), QStringList(QStringLiteral("TABLE_NOT_AVAILABLE")));
    EXPECT_EQ(q.gTableRowCount, 0);
    // An exception raised by the function module leaves the connection up, in contrast to the
    // SYSTEM_FAILURE case.
    EXPECT_TRUE(t->sap.gConnected);
    EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
}

TEST(GetData, SystemFailureDisconnects)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    TableQuery& q = t->query;
    q.gQueryFields = {QString(), QStringLiteral("PROFIDPROJ")};
    Redim(q.gQueryOptions, 0);
    // The failure is armed after the log on and for this function only, so it strikes the read
    // itself.
    t.sap->system->FailNextCall(QStringLiteral("RFC_READ_TABLE"), QStringLiteral("SYSTEM_FAILURE"));
    t.script.msgbox.Answer(ui::vbOK);
    EXPECT_FALSE(GetData(t.app, QStringLiteral("TCJ4T"), 0, QStringLiteral(" "), 1, 1, 0, 0));
    EXPECT_EQ(t.script.msgbox.texts(), QStringList(QStringLiteral("SYSTEM_FAILURE")));
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_FALSE(t->sap.gBapi);
    EXPECT_FALSE(t->sap.gFunctions);
}

TEST(GetData, RunTimeErrorIsReportedWithItsNumber)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    TableQuery& q = t->query;
    q.gQueryFields = {QString(), QStringLiteral("PROFIDPROJ")};
    Redim(q.gQueryOptions, 0);
    t.script.msgbox.Answer(ui::vbOK);
    // The last field is given as 3, but gQueryFields ends at index 1. Reading past the end raises
    // error 9, subscript out of range.
    EXPECT_FALSE(GetData(t.app, QStringLiteral("TCJ4T"), 0, QStringLiteral(" "), 1, 3, 0, 0));
    const QString text = t.script.msgbox.texts().value(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error 9: "))) << text.toStdString();
    // The text ends with the name of the routine and one blank, which the comparison includes.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" on GetData "))) << text.toStdString();
    EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
}

TEST(SelectionValue, DoublesSingleQuotes)
{
    EXPECT_EQ(SelectionValue(QStringLiteral("CA01")), QStringLiteral("CA01"));
    // Each quote is doubled on its own, so one becomes two and the closing pair becomes four. A
    // single quote would otherwise end the literal in a selection line.
    EXPECT_EQ(SelectionValue(QStringLiteral("A'B''")), QStringLiteral("A''B''''"));
}
