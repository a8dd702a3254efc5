// SPDX-License-Identifier: MIT
#include "fuzz/entry_points.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/selection.h"

namespace vekfuzz
{

namespace
{

using sapgui::AbapType;

// The columns must agree by name with the table created in FuzzTable, since a selection is parsed
// against this layout and then run against that table. Built once and shared by all runs.
const sapgui::Layout& FuzzLayout()
{
    static const sapgui::Layout layout(QStringLiteral("ZFUZZ"),
                                       {{QStringLiteral("MANDT"), AbapType::Clnt, 3, 0, true, {}},
                                        {QStringLiteral("BUKRS"), AbapType::Char, 4, 0, true, {}},
                                        {QStringLiteral("NUMMER"), AbapType::Numc, 6, 0, false, {}},
                                        {QStringLiteral("DATUM"), AbapType::Dats, 8, 0, false, {}},
                                        {QStringLiteral("ZEIT"), AbapType::Tims, 6, 0, false, {}},
                                        {QStringLiteral("MENGE"), AbapType::Quan, 13, 3, false, {}},
                                        {QStringLiteral("BETRAG"), AbapType::Curr, 15, 2, false, {}},
                                        {QStringLiteral("ZAHL"), AbapType::Int4, 10, 0, false, {}},
                                        {QStringLiteral("WERT"), AbapType::Fltp, 16, 16, false, {}},
                                        {QStringLiteral("TEXT"), AbapType::Char, 40, 0, false, {}}});
    return layout;
}

sapsim::Database& FuzzTable()
{
    // An in-memory database lasts as long as its connection, so it is static and keeps its table
    // from run to run.
    static sapsim::Database db(QStringLiteral(":memory:"));
    // The initializer of a static runs once, which keeps CREATE TABLE from being repeated on the
    // next input.
    static const bool filled = [] {
        db.Exec(QStringLiteral("CREATE TABLE ZFUZZ (MANDT TEXT, BUKRS TEXT, NUMMER TEXT, DATUM TEXT, ZEIT TEXT, "
                               "MENGE REAL, BETRAG REAL, ZAHL INTEGER, WERT REAL, TEXT TEXT)"));
        // The first row holds ordinary values, the second the edge cases: a zero date and time, a
        // negative number and a text with a quote, doubled here for SQL.
        db.Exec(QStringLiteral("INSERT INTO ZFUZZ VALUES ('100', '1000', '000001', '20260105', '080000', 1.5, "
                               "100.25, 7, 2.5, 'Vek Engenharia'), ('100', '2000', '000002', '00000000', "
                               "'000000', 0, 0, -1, 0, 'O''Brien')"));
        return true;
    }();
    (void)filled;
    return db;
}

} // namespace

void Selection(const uint8_t* data, size_t size)
{
    const sapgui::Layout& layout = FuzzLayout();
    sapsim::Selection selection;
    // An empty selection stops here as well, because it would leave empty parentheses after AND,
    // which is not valid SQL.
    if (!selection.Parse(Utf8(data, size), layout, nullptr) || selection.IsEmpty())
        return;
    // Whatever parses must run: the module answers rows or OPTION_NOT_VALID, never a failing statement.
    try {
        // The parentheses keep the client condition in force: AND binds tighter than OR, so a
        // selection with OR would otherwise also match rows of other clients.
        sapsim::Statement statement(FuzzTable().handle(), QStringLiteral("SELECT COUNT(*) FROM ZFUZZ WHERE MANDT = ? "
                                                                         "AND (") +
                                                              selection.Sql() + QLatin1Char(')'));
        statement.Bind(1, QStringLiteral("100"));
        // Placeholder 1 is the client, so the values of the selection start at 2.
        selection.Bind(statement, 2);
        // Executes the statement, so errors that show only while rows are evaluated are caught
        // too.
        statement.Step();
    } catch (const rt::RuntimeError& e) {
        Breach("a selection that parsed did not run", e.description());
    }
}

} // namespace vekfuzz
