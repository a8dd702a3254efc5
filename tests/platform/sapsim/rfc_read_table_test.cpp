// SPDX-License-Identifier: MIT
// RFC_READ_TABLE through the RFC control against a fresh simulated system.

#include "tests/platform/sapsim/sap_fixture.h"

#include <gtest/gtest.h>

namespace {

// Tests fill this aggregate by position, so the order of the members is part of its use: a caller
// that wants a later one must spell out those before it. {CRHD, {}, {}, " ", 0, 0, true} passes
// five plain defaults just to reach noData.
struct Request {
    QString table{};
    QStringList fields{};
    // Each entry becomes one OPTIONS row. A condition may run over several entries, and an empty
    // list or a blank entry selects without restriction.
    QStringList options{};
    QString delimiter = QStringLiteral(" ");
    // Zero is still sent and sets no limit: a read of T001 with zero returns all its company
    // codes.
    int rowCount = 0;
    int rowSkips = 0;
    // Asks for the field list alone. Read then leaves out the delimiter, the row count and the row
    // skips, whatever values they hold here.
    bool noData = false;
};

// Outcome of one call, filled on failure too, so a test can check the exception and the absence of
// rows together. The fields member is the very FIELDS table the request was written into; after
// the call its rows also carry offset, length, type and text.
struct Answer {
    bool ok = false;
    QString exception;
    QStringList rows;
    sapgui::TablePtr fields;
};

class RfcReadTableTest : public ::testing::Test {
protected:
    // Builds one RFC_READ_TABLE call, runs it and gathers the outcome without asserting, so
    // callers decide whether failure is expected. Without a control it uses the fixture's shared
    // one; a test that needs another user or client passes its own control, already logged on.
    Answer Read(const Request& r, sapgui::FunctionsControl* control = nullptr)
    {
        if (!control) {
            // Logging on is put off until the first read and the control is then kept. A test can
            // therefore prepare the system first, and later reads run over the same connection.
            if (!functions)
                functions = sap.LoggedOnFunctions();
            control = functions.get();
        }
        // The control is reused for many reads, so the functions of earlier calls are dropped
        // before a new one is added.
        control->RemoveAll();
        auto f = control->Add(QStringLiteral("RFC_READ_TABLE"));
        f->Exports(QStringLiteral("QUERY_TABLE"))->SetValue(r.table);
        if (r.noData)
            f->Exports(QStringLiteral("NO_DATA"))->SetValue(QStringLiteral("x"));
        else {
            f->Exports(QStringLiteral("DELIMITER"))->SetValue(r.delimiter);
            f->Exports(QStringLiteral("ROWCOUNT"))->SetValue(r.rowCount);
            // ROWSKIPS is exported only when it is not zero, so the ordinary reads also cover a
            // call that never sets this parameter.
            if (r.rowSkips)
                f->Exports(QStringLiteral("ROWSKIPS"))->SetValue(r.rowSkips);
        }
        auto fields = f->Tables(QStringLiteral("FIELDS"));
        // AppendRow yields the index of the new row, which SetValue then fills. With no names the
        // table stays empty, which asks for every field.
        for (const QString& name : r.fields)
            fields->SetValue(fields->AppendRow(), QStringLiteral("FIELDNAME"), name);
        auto options = f->Tables(QStringLiteral("OPTIONS"));
        for (const QString& line : r.options)
            options->SetValue(options->AppendRow(), QStringLiteral("TEXT"), line);
        Answer a;
        a.ok = f->Call();
        a.exception = f->exception;
        a.fields = fields;
        auto data = f->Tables(QStringLiteral("DATA"));
        // Rows are copied whether or not the call succeeded; the refused selections rely on this
        // to show that no data came back.
        for (auto row : data->Rows())
            a.rows << row(QStringLiteral("WA")).toString();
        return a;
    }

    // Shorthand for the BUKRS column of T001 under a selection. A failed call is reported here as
    // a test failure with its exception, so an empty result is not mistaken for a selection that
    // matched nothing.
    QStringList Codes(const QStringList& options)
    {
        Answer a = Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}, options});
        EXPECT_TRUE(a.ok) << a.exception.toStdString();
        return a.rows;
    }

    // Runs SQL directly on the system's database, past the RFC layer and its client restriction,
    // so it sees what is really stored. It gives -1 when the statement yields no row.
    qint64 Count(const QString& sql)
    {
        sapsim::Statement s(sap.system->db().handle(), sql);
        return s.Step() ? s.Int(0) : -1;
    }

    testsupport::SapFixture sap;
    // Declared after sap, so it is destroyed first and the control is released while the simulated
    // system still exists. GoogleTest builds a new fixture for each test, so neither the logon nor
    // loaded rows carry over.
    std::shared_ptr<sapgui::FunctionsControl> functions;
};

// The order matters: the table of cases needs the shared connection intact, and cutting the
// connections comes last because the shared control cannot read after it.
TEST_F(RfcReadTableTest, ExceptionsOfTheClassicModule)
{
    // The final false withholds read permission: this user is later refused T001, which the demo
    // user can read. The user added in the client test omits that argument and may read.
    sap.system->AddUser(sap.demo.client, QStringLiteral("NOREAD"), QStringLiteral("secret-1"), false);
    struct Case {
        Request request;
        const char* exception;
    } cases[] = {
        {{QStringLiteral("ZZNOTHERE")}, "TABLE_NOT_AVAILABLE"},
        {{QStringLiteral("BAPI_WBS_ELEMENT")}, "TABLE_WITHOUT_DATA"},
        {{QStringLiteral("T001"), {QStringLiteral("BUKRS"), QStringLiteral("NOFIELD")}}, "FIELD_NOT_VALID"},
        {{QStringLiteral("CRHD")}, "DATA_BUFFER_EXCEEDED"},
        {{QStringLiteral("T001"), {}, {QStringLiteral("BUKRS EQ")}}, "OPTION_NOT_VALID"},
        {{QStringLiteral("USR02")}, "NOT_AUTHORIZED"},
    };
    // These reads share one control, so the loop also shows that an exception leaves the
    // connection usable for the next call. CRHD fails because no field list means the whole row,
    // which is too wide; the same table answers when only three fields or no data are requested.
    for (const auto& c : cases) {
        Answer a = Read(c.request);
        EXPECT_FALSE(a.ok) << c.exception;
        EXPECT_EQ(a.exception, QLatin1String(c.exception));
    }

    // A second control keeps this user's logon apart from the shared one, which stays with the
    // demo user for the last check.
    auto noRead = sap.frontEnd.CreateFunctionsControl();
    auto logon = sap.DemoLogon();
    logon.user = QStringLiteral("NOREAD");
    logon.password = QStringLiteral("secret-1");
    testsupport::SapFixture::Fill(noRead->Connection(), logon);
    // An assertion rather than an expectation, because a refusal would prove nothing about table
    // permissions if the logon itself had failed.
    ASSERT_TRUE(noRead->Connection().Logon(0, true));
    EXPECT_EQ(Read({QStringLiteral("T001")}, noRead.get()).exception, QStringLiteral("NOT_AUTHORIZED"));

    sap.system->CutConnections();
    // Goes through the control cached by the loop above, so its connection was open before the
    // cut. A control created only now would test a new logon instead.
    Answer cut = Read({QStringLiteral("T001")});
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.exception, QStringLiteral("SYSTEM_FAILURE"));
}

TEST_F(RfcReadTableTest, FieldsInRequestedOrderWithOffsetsAndPadding)
{
    // The first name is given in lower case and comes back as BUTXT. The fields are also requested
    // in an order of their own, which both the FIELDS table and the data rows must follow.
    Answer a = Read({QStringLiteral("T001"), {QStringLiteral("butxt"), QStringLiteral("BUKRS")},
                     {QStringLiteral("BUKRS EQ '1000'")}});
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.fields->RowCount(), 2);
    EXPECT_EQ(a.fields->Value(1, QStringLiteral("FIELDNAME")).toString(), QStringLiteral("BUTXT"));
    EXPECT_EQ(a.fields->Value(1, QStringLiteral("OFFSET")).toString(), QStringLiteral("000000"));
    EXPECT_EQ(a.fields->Value(1, QStringLiteral("LENGTH")).toString(), QStringLiteral("000025"));
    EXPECT_EQ(a.fields->Value(1, QStringLiteral("TYPE")).toString(), QStringLiteral("C"));
    EXPECT_EQ(a.fields->Value(1, QStringLiteral("FIELDTEXT")).toString(), QStringLiteral("Company Name"));
    // An offset is the sum of the lengths before it: BUTXT takes positions 0 to 24, so BUKRS
    // starts at 25. The values are compared as six-digit texts, leading zeros included.
    EXPECT_EQ(a.fields->Value(2, QStringLiteral("OFFSET")).toString(), QStringLiteral("000025"));
    EXPECT_EQ(a.fields->Value(2, QStringLiteral("LENGTH")).toString(), QStringLiteral("000004"));
    // The name has 15 characters and is filled with 10 blanks to its length of 25, then the code
    // follows at once. The default blank delimiter therefore adds no character of its own.
    EXPECT_EQ(a.rows, QStringList{QStringLiteral("Vek Brasil Ltda          1000")});

    Answer delimited = Read({QStringLiteral("T001"), {QStringLiteral("BUTXT"), QStringLiteral("BUKRS")},
                             {QStringLiteral("BUKRS EQ '1000'")}, QStringLiteral(";")});
    EXPECT_EQ(delimited.rows, QStringList{QStringLiteral("Vek Brasil Ltda          ;1000")});
    // A real delimiter takes up one position, so the second offset moves from 25 to 25 + 1 = 26.
    EXPECT_EQ(delimited.fields->Value(2, QStringLiteral("OFFSET")).toString(), QStringLiteral("000026"));
}

TEST_F(RfcReadTableTest, InternalFormatsOfNumbersDatesAndNumc)
{
    // The first string names the columns and the next holds a row in the same order, separated by
    // semicolons. The rows go into the demo client, since a read sees only the client it is logged
    // on to.
    sapsim::LoadRows(*sap.system, QStringLiteral("AFAB"),
                     {QStringLiteral("RELATION_TYPE;NETWORK_PREDECESSOR;ACTIVITY_PREDECESSOR;NETWORK_SUCCESSOR;"
                                     "ACTIVITY_SUCCESSOR;DURATION_RELATION;PERCENT_OF_SUC_PR"),
                      QStringLiteral("FS;4000001;0010;4000001;0020;-2.5;50")},
                     sap.demo.client);
    // FINISH is left out of the columns on purpose, to obtain a project with a start date but no
    // finish date.
    sapsim::LoadRows(*sap.system, QStringLiteral("PROJ"),
                     {QStringLiteral("PROJECT_DEFINITION;START"), QStringLiteral("VK-NOFINISH;20260301")}, sap.demo.client);
    Answer relation = Read({QStringLiteral("AFAB"),
                            {QStringLiteral("ACTIVITY_SUCCESSOR"), QStringLiteral("DURATION_RELATION"),
                             QStringLiteral("PERCENT_OF_SUC_PR")},
                            {QStringLiteral("NETWORK_PREDECESSOR EQ '4000001'")}});
    ASSERT_TRUE(relation.ok);
    // No delimiter parts the columns. The packed number is padded on the left and keeps its minus
    // sign in front, whereas character fields are padded on the right; the numeric text column is
    // filled with digits, not blanks.
    EXPECT_EQ(relation.rows, QStringList{QStringLiteral("0020   -2.5050")});
    EXPECT_EQ(relation.fields->Value(2, QStringLiteral("TYPE")).toString(), QStringLiteral("P"));
    EXPECT_EQ(relation.fields->Value(3, QStringLiteral("TYPE")).toString(), QStringLiteral("N"));

    Answer dates = Read({QStringLiteral("PROJ"), {QStringLiteral("START"), QStringLiteral("FINISH")},
                         {QStringLiteral("PROJECT_DEFINITION EQ 'VK-NOFINISH'")}});
    // The start date is followed directly by eight zeros: a missing date is returned as 00000000
    // and not as blanks, so the column keeps its width.
    EXPECT_EQ(dates.rows, QStringList{QStringLiteral("2026030100000000")});
}

TEST_F(RfcReadTableTest, AllFieldsWhenNoneAskedAndFieldListWithoutData)
{
    // The same request without the last flag ends in DATA_BUFFER_EXCEEDED. With no data to return,
    // the width of the row does not matter and the full field list can be delivered.
    Answer a = Read({QStringLiteral("CRHD"), {}, {}, QStringLiteral(" "), 0, 0, true});
    ASSERT_TRUE(a.ok) << a.exception.toStdString();
    // Stops the test before fixed positions are read from a list that is too short. It is a lower
    // bound, so fields added at the end do not break it, while the positions checked below must
    // stay put.
    ASSERT_GE(a.fields->RowCount(), 118);
    EXPECT_EQ(a.fields->Value(1, QStringLiteral("FIELDNAME")).toString(), QStringLiteral("MANDT"));
    EXPECT_EQ(a.fields->Value(14, QStringLiteral("FIELDNAME")).toString(), QStringLiteral("ARBPL"));
    EXPECT_EQ(a.fields->Value(15, QStringLiteral("FIELDNAME")).toString(), QStringLiteral("WERKS"));
    EXPECT_EQ(a.fields->Value(16, QStringLiteral("FIELDNAME")).toString(), QStringLiteral("VERWE"));
    EXPECT_TRUE(a.rows.isEmpty());

    Answer all = Read({QStringLiteral("TKA01")});
    ASSERT_TRUE(all.ok);
    EXPECT_EQ(all.fields->Value(1, QStringLiteral("FIELDNAME")).toString(), QStringLiteral("MANDT"));
    // value(0) gives an empty string when there are no rows, so the check fails instead of reading
    // out of range. The row begins with the client 100, because MANDT is the first field when none
    // are named.
    EXPECT_TRUE(all.rows.value(0).startsWith(QStringLiteral("100CA01Controlling Area Brasil")));
}

TEST_F(RfcReadTableTest, RowSkipsAndRowCount)
{
    // One empty OPTIONS line must act like no selection at all.
    const QStringList all = Codes({QString()});
    EXPECT_EQ(all, (QStringList{"1000", "2000", "3000", "4000"}));
    Answer two = Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}, {}, QStringLiteral(" "), 2});
    EXPECT_EQ(two.rows, (QStringList{"1000", "2000"}));
    // Skipping comes before counting: 1000 is passed over, then two rows are taken. Counting first
    // would have left only 2000.
    Answer skipped = Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}, {}, QStringLiteral(" "), 2, 1});
    EXPECT_EQ(skipped.rows, (QStringList{"2000", "3000"}));
}

TEST_F(RfcReadTableTest, OnlyTheLoggedOnClientsRows)
{
    sap.system->AddClient(QStringLiteral("200"), QStringLiteral("Test client"));
    // The row is stored under client 200, so the demo client's list below must stay at its four
    // codes although the table now holds a fifth.
    sapsim::LoadRows(*sap.system, QStringLiteral("T001"), {QStringLiteral("BUKRS;BUTXT"), QStringLiteral("9000;Other")},
                     QStringLiteral("200"));
    EXPECT_EQ(Codes({}), (QStringList{"1000", "2000", "3000", "4000"}));
    sap.system->AddUser(QStringLiteral("200"), QStringLiteral("TESTER"), QStringLiteral("pw-200"));
    auto other = sap.frontEnd.CreateFunctionsControl();
    // The user was created as TESTER and logs on as tester, so this logon also depends on user
    // names matching without regard to case.
    testsupport::SapFixture::Fill(other->Connection(),
                                  {sap.demo.description, {}, {}, {}, QStringLiteral("200"), QStringLiteral("tester"),
                                   QStringLiteral("pw-200"), QStringLiteral("EN")});
    ASSERT_TRUE(other->Connection().Logon(0, true));
    // The mirror of the check above: from client 200 only its own row is visible, and none of the
    // demo client's.
    EXPECT_EQ(Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}}, other.get()).rows, QStringList{"9000"});
}

TEST_F(RfcReadTableTest, SelectionsThatParse)
{
    // The extra company 5000 has an apostrophe in its name, to test a doubled quote inside a
    // literal. It also appears in the expected lists of the open-ended conditions below, such as
    // NE and GT.
    sapsim::LoadRows(*sap.system, QStringLiteral("T001"),
                     {QStringLiteral("BUKRS;BUTXT;LAND1"), QStringLiteral("5000;O'Brien Ltd;IE")}, sap.demo.client);
    // Field names and operators may be in lower case, but literals are compared exactly, so 'vek%'
    // finds nothing. Trailing blanks in a literal do not count. AND binds more tightly than OR: BR
    // or (US and EUR) gives 1000 and 2000. A condition split over two lines works with AND at the
    // end of the first or the start of the second.
    struct Case {
        QStringList options;
        QStringList expected;
    } cases[] = {
        {{"BUKRS EQ '1000'"}, {"1000"}},
        {{"BUKRS = '2000'"}, {"2000"}},
        {{"bukrs eq '3000'"}, {"3000"}},
        {{"BUKRS NE '1000'"}, {"2000", "3000", "4000", "5000"}},
        {{"BUKRS <> '1000' AND LAND1 EQ 'BR'"}, {"2000"}},
        {{"BUKRS GT '3000'"}, {"4000", "5000"}},
        {{"BUKRS GE '4000'"}, {"4000", "5000"}},
        {{"BUKRS LT '2000'"}, {"1000"}},
        {{"BUKRS LE '2000'"}, {"1000", "2000"}},
        {{"BUKRS > '4000'"}, {"5000"}},
        {{"BUKRS <= '1000'"}, {"1000"}},
        {{"BUTXT LIKE 'Vek E%'"}, {"2000", "4000"}},
        {{"BUTXT LIKE 'Vek _nc.'"}, {"3000"}},
        {{"BUTXT LIKE 'vek%'"}, {}},
        {{"BUKRS BETWEEN '2000' AND '3000'"}, {"2000", "3000"}},
        {{"BUKRS IN ('1000','4000')"}, {"1000", "4000"}},
        {{"BUKRS NOT IN ( '1000' , '2000' )"}, {"3000", "4000", "5000"}},
        {{"NOT BUKRS EQ '1000' AND NOT LAND1 EQ 'BR'"}, {"3000", "4000", "5000"}},
        {{"LAND1 EQ 'BR' OR LAND1 EQ 'US'"}, {"1000", "2000", "3000"}},
        {{"( LAND1 EQ 'DE' OR LAND1 EQ 'US' ) AND WAERS EQ 'USD'"}, {"3000"}},
        {{"LAND1 EQ 'BR' OR LAND1 EQ 'US' AND WAERS EQ 'EUR'"}, {"1000", "2000"}},
        {{"BUTXT EQ 'O''Brien Ltd'"}, {"5000"}},
        {{"LAND1 EQ 'BR' AND", "BUKRS EQ '2000'"}, {"2000"}},
        {{"LAND1 EQ 'BR'", "AND BUKRS EQ '1000'"}, {"1000"}},
        {{"BUKRS EQ '1000   '   "}, {"1000"}},
        {{"ORT01 EQ 'São Paulo'"}, {"1000"}},
        {{"   "}, {"1000", "2000", "3000", "4000", "5000"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Codes(c.options), c.expected) << c.options.join(QLatin1Char('|')).toStdString();

    Answer person = Read({QStringLiteral("TCJ04"), {QStringLiteral("VERNA")}, {QStringLiteral("VERNR EQ '100001'")}});
    EXPECT_EQ(person.rows, QStringList{QStringLiteral("Carlos Mendes")});
    // Dates are compared in their internal form of year, month and day. Both bounds belong to the
    // range, as the first and last expected rows are the bounds themselves.
    Answer holidays = Read({QStringLiteral("THOC"),
                            {QStringLiteral("DATUM")},
                            {QStringLiteral("IDENT EQ '01' AND"), QStringLiteral("DATUM GE '20260101' AND"),
                             QStringLiteral("DATUM LE '20260501'")}});
    EXPECT_EQ(holidays.rows, (QStringList{"20260101", "20260421", "20260501"}));
}

TEST_F(RfcReadTableTest, HostileSelectionsAreRefusedAndChangeNothing)
{
    // Taken before the refused selections so that the same counts can be compared afterwards. The
    // second one counts the entries of SQLite's schema table, so a table dropped or created would
    // show even if T001 kept its rows.
    const qint64 rows = Count(QStringLiteral("SELECT COUNT(*) FROM T001"));
    const qint64 tables = Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    // None of these fits the accepted grammar or T001's fields: a second statement, SQL comments,
    // a literal or number on the left of a comparison, broken or double quotes, a subquery, UNION,
    // foreign fields, an unquoted value, an unfinished AND and an empty list.
    const char* hostile[] = {
        "BUKRS EQ '1000'; DROP TABLE T001",
        "BUKRS EQ '1000' -- ",
        "BUKRS EQ '1000' /* comment */",
        "BUKRS EQ '1000' OR '1'='1'",
        "BUKRS EQ 1000' OR 1=1 --",
        "BUKRS EQ '1000') OR (1=1",
        "BUKRS EQ (SELECT BUKRS FROM T001)",
        "BUKRS EQ '1000' UNION SELECT * FROM USR02",
        "PWDSALTEDHASH EQ 'x'",
        "NOFIELD EQ '1'",
        "1 = 1",
        "BUKRS LIKE 1000",
        "BUKRS EQ '1000' AND",
        "BUKRS IN ()",
        "BUKRS EQ \"1000\"",
    };
    // The exact exception matters, not just failure: the selection must be rejected as a
    // selection, rather than surfacing as some other error once the query runs.
    for (const char* text : hostile) {
        Answer a = Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}, {QString::fromUtf8(text)}});
        EXPECT_FALSE(a.ok) << text;
        EXPECT_EQ(a.exception, QStringLiteral("OPTION_NOT_VALID")) << text;
        EXPECT_TRUE(a.rows.isEmpty()) << text;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T001")), rows);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")), tables);
}

} // namespace

namespace {

// Every value list of the options dialog and the resources window reads rows from the demo seed, with the
// selections those lists send.
TEST_F(RfcReadTableTest, SeedServesEveryValueList)
{
    struct Case {
        const char* table;
        QStringList fields;
        QStringList options;
    } cases[] = {
        {"TCJ4T", {"PROFIDPROJ", "PROFI_TXT"}, {"SPRAS EQ 'E'"}},
        {"TFACT", {"IDENT", "LTEXT"}, {"SPRAS EQ 'P'"}},
        {"TKA01", {"KOKRS", "BEZEI"}, {""}},
        {"TKA01", {"KTOPL"}, {"KOKRS EQ 'CA01'"}},
        {"T001", {"BUKRS", "BUTXT"}, {"KTOPL EQ 'CABR'"}},
        {"A039", {"GSBER", "KOKRS"}, {"KOKRS EQ 'CA01'"}},
        {"TCN4T", {"PROFIDNETZ", "PROFI_TXT"}, {"SPRAS EQ 'E'"}},
        {"V_AUART", {"AUART", "TXT"}, {"SPRAS EQ 'E' AND", "AUTYP EQ '20'"}},
        {"MT001W", {"WERKS", "NAME1"}, {""}},
        {"T024D", {"DISPO", "DSNAM"}, {"WERKS EQ '2100'"}},
        {"T482T", {"TERMKZ", "TXT"}, {"SPRAS EQ 'E'"}},
        {"T8JVT", {"VNAME", "VTEXT"}, {"SPRAS EQ 'E' AND", "BUKRS EQ '1000'"}},
        {"T8JJT", {"RECID", "TTEXT"}, {"SPRAS EQ 'E' AND", "BUKRS EQ '1000'"}},
        {"T8JET", {"ETYPE", "ETEXT"}, {"SPRAS EQ 'E' AND", "BUKRS EQ '1000'"}},
        {"T8J7G", {"TYPE", "TTEXT"}, {"SPRAS EQ 'E' AND", "BUKRS EQ '1000'"}},
        {"CEPCT", {"PRCTR", "LTEXT"}, {"SPRAS EQ 'E' AND", "KOKRS EQ 'CA01'"}},
        {"CSKT", {"KOSTL", "LTEXT"}, {"SPRAS EQ 'E' AND", "KOKRS EQ 'CA01'"}},
        {"TCJ1T", {"PRART", "PRATX"}, {"LANGU EQ 'E'"}},
        {"TCJ04", {"VERNR", "VERNA", "S_USRNAM"}, {""}},
        {"TCJ05", {"ASTNR", "ASTNA"}, {""}},
        {"TAPRFT", {"IVPRO", "INVTXT"}, {"SPRAS EQ 'E'"}},
        {"T430T", {"STEUS", "TXT"}, {"SPRAS EQ 'E'"}},
        {"CSKU", {"KSTAR", "LTEXT"}, {"SPRAS EQ 'E' AND", "KTOPL EQ 'CABR'"}},
        {"TC29L", {"VERTL", "KTEXT"}, {"SPRAS EQ 'E'"}},
        {"TCURT", {"WAERS", "LTEXT"}, {"SPRAS EQ 'E'"}},
        {"T024E", {"EKORG", "EKOTX"}, {""}},
        {"T024", {"EKGRP", "EKNAM"}, {""}},
        {"T023T", {"MATKL", "WGBEZ60"}, {"SPRAS EQ 'E'"}},
        {"TC30T", {"VERWE", "KTEXT"}, {"SPRAS EQ 'E'"}},
        {"CRHD", {"ARBPL", "WERKS", "VERWE"}, {"WERKS EQ '2100'", "AND VERWE EQ '0005'"}},
        {"TFACD", {"SOTAG", "MOTAG", "DITAG", "MIWCH", "DOTAG", "FRTAG", "SATAG"}, {"IDENT EQ '01'"}},
    };
    // Only success and at least one row are required here, so the seed may grow without touching
    // this test. The table name in the message tells which list came back empty.
    for (const auto& c : cases) {
        Answer a = Read({QString::fromLatin1(c.table), c.fields, c.options});
        EXPECT_TRUE(a.ok) << c.table << " " << a.exception.toStdString();
        EXPECT_FALSE(a.rows.isEmpty()) << c.table;
    }
    // The index 30 is the position of TFACD, the last entry, and 0 further down is TCJ4T, the
    // first. Inserting or moving entries shifts these numbers. The seven one-character flags join
    // to 0111110, so only SOTAG and SATAG are off.
    EXPECT_EQ(Read({QStringLiteral("TFACD"), cases[30].fields, cases[30].options}).rows,
              QStringList{QStringLiteral("0111110")});
    // A five-character profile keeps its blanks up to the text's position.
    EXPECT_TRUE(Read({QStringLiteral("TCJ4T"), cases[0].fields, cases[0].options})
                    .rows.contains(QStringLiteral("YPS01  Small project profile")));
}

} // namespace

namespace {

// A long selection as OPTIONS lines of at most 72 characters, cut between words.
QStringList OptionLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank that would join the word to the line. With "BUKRS EQ '1000' OR"
        // repeated, three groups take 56 characters and the next comparison brings the line to
        // exactly 72, so it stays and OR starts a new line. The check for an empty line keeps an
        // overlong word from leaving an empty line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > 72) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still pending when the words run out. Empty text therefore gives one empty
    // line, not an empty list.
    lines << line;
    return lines;
}

QString Repeat(const QString& text, int n, const QString& between = QStringLiteral(" "))
{
    // The separator stands only between copies, so n copies have n - 1 of them and a chain of ORs
    // does not end in a dangling operator.
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << text;
    return parts.join(between);
}

TEST_F(RfcReadTableTest, LongAndDeepSelectionsGiveRowsWithinTheirBoundsAndAreRefusedBeyond)
{
    const QString one = QStringLiteral("BUKRS EQ '1000'");
    // Wraps the condition without changing its result. Even steps add EQ '9000' OR (...), which is
    // false for the seeded companies, and odd steps add NE '9001' AND (...), which is true for
    // them. Whatever the depth, a selection that is accepted must return 1000.
    auto nested = [](int depth) {
        QString text = QStringLiteral("BUKRS EQ '1000'");
        for (int i = 0; i < depth; ++i)
            text = QStringLiteral("BUKRS %1 '%2' %3 ( %4 )")
                       .arg(i % 2 ? "NE" : "EQ")
                       .arg(9000 + i)
                       .arg(i % 2 ? "AND" : "OR")
                       .arg(text);
        return text;
    };
    // An even number of NOTs cancels out, so 5,000 leave NE '1000' and three companies, while
    // 5,001 turn it into 1000 alone. Repeating a value 3,000 times in IN must not repeat its row.
    const struct {
        const char* name;
        QString text;
        QStringList rows;
    } valid[] = {
        {"2,000 ORs", Repeat(one, 2000, QStringLiteral(" OR ")), {"1000"}},
        {"1,000 ANDs", Repeat(one, 1000, QStringLiteral(" AND ")), {"1000"}},
        {"5,000 NOTs", Repeat(QStringLiteral("NOT"), 5000) + QStringLiteral(" BUKRS NE '1000'"),
         {"2000", "3000", "4000"}},
        {"5,001 NOTs", Repeat(QStringLiteral("NOT"), 5001) + QStringLiteral(" BUKRS NE '1000'"), {"1000"}},
        {"50 parentheses", Repeat(QStringLiteral("("), 50) + one + Repeat(QStringLiteral(")"), 50), {"1000"}},
        {"20 nested groups", nested(20), {"1000"}},
        {"100 ORs in NOT groups",
         Repeat(QStringLiteral("NOT ( NOT ( BUKRS EQ '1000' ) )"), 100, QStringLiteral(" OR ")), {"1000"}},
        {"IN of 3,000", QStringLiteral("BUKRS IN ( ") + Repeat(QStringLiteral("'1000'"), 3000, QStringLiteral(" , ")) +
                            QStringLiteral(" )"),
         {"1000"}},
    };
    // The messages use the case name because the selections themselves run to thousands of
    // characters.
    for (const auto& c : valid) {
        Answer a = Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}, OptionLines(c.text)});
        EXPECT_TRUE(a.ok) << c.name << ": " << a.exception.toStdString();
        EXPECT_EQ(a.rows, c.rows) << c.name;
    }
    // For parentheses the bound is fixed exactly: 50 are accepted above and 51 refused here. The
    // others only bracket it, such as 20 nested groups against 40, or 2,000 ORs against 10,001.
    // The 20,000 parentheses must end in an ordinary exception, however deep the nesting.
    const struct {
        const char* name;
        QString text;
    } refused[] = {
        {"20,000 parentheses", Repeat(QStringLiteral("("), 20000) + one + Repeat(QStringLiteral(")"), 20000)},
        {"51 parentheses", Repeat(QStringLiteral("("), 51) + one + Repeat(QStringLiteral(")"), 51)},
        {"40 nested groups", nested(40)},
        {"10,001 ORs", Repeat(one, 10001, QStringLiteral(" OR "))},
        {"IN of 10,001", QStringLiteral("BUKRS IN ( ") + Repeat(QStringLiteral("'1'"), 10001, QStringLiteral(" , ")) +
                             QStringLiteral(" )")},
    };
    for (const auto& c : refused) {
        Answer a = Read({QStringLiteral("T001"), {QStringLiteral("BUKRS")}, OptionLines(c.text)});
        EXPECT_FALSE(a.ok) << c.name;
        EXPECT_EQ(a.exception, QStringLiteral("OPTION_NOT_VALID")) << c.name;
    }
}

} // namespace
