// SPDX-License-Identifier: MIT
// The project type's text and the company's name that the import writes into the plan's summary, against
// the demo system's TCJ1T and company codes.

#include "core/app.h"
#include "core/testing/app_fixture.h"
#include "import/summary_lookups.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Looks up a project type's text and a company's name through the application and compares them
// with rows of the demo database. Insert adds a row by SQL straight into that database, with the
// demo client filled in for %1. Both tests log on before they look anything up.
void Insert(TestApp& t, const QString& sql)
{
    t.sap->system->db().Exec(sql.arg(t.sap->demo.client));
}

} // namespace

TEST(SummaryLookups, ProjectTypeTextInTheLogonLanguage)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    Insert(t,
           QStringLiteral("INSERT INTO TCJ1T (MANDT, LANGU, PRART, PRATX) VALUES ('%1', 'P', '04', 'Projeto piloto')"));
    const struct {
        const char* language;
        const char* type;
        const char* text;
    } cases[] = {
        {"E", "01", "Customer project"},
        {"P", "01", "Projeto de cliente"},
        {"P", "04", "Projeto piloto"},
        {"E", "04", ""},
        {"E", "99", ""},
        {"E", "0'1", ""},
    };
    for (const auto& c : cases) {
        // The lookup follows the logon language, so type 01 gives two texts; type 04 was added in
        // P alone, and E gives an empty text rather than the Portuguese one.
        t->sap.gLogonLanguage = QString::fromLatin1(c.language);
        EXPECT_EQ(ProjectTypeText(t.app, QString::fromLatin1(c.type)), QString::fromUtf8(c.text))
            << c.language << c.type;
    }
    // A missing text, or a quote inside the type as in "0'1", ends in an empty string and no
    // message box.
    EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
}

TEST(SummaryLookups, CompanyNameComparedExactly)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    // BUTXT is empty in this row: a company that exists without a name reads "*****", while an
    // unknown code reads as an empty string.
    Insert(t, QStringLiteral("INSERT INTO T001 (MANDT, BUKRS, BUTXT, ORT01, LAND1, WAERS, SPRAS, KTOPL, KOKRS) "
                             "VALUES ('%1', 'AB01', '', '', 'BR', 'BRL', 'P', 'CABR', 'CA01')"));
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"1000", "Vek Brasil Ltda"},
        {"4000", "Vek Europe GmbH"},
        {"AB01", "*****"},
        {"ab01", ""},
        {"1000 ", ""},
        {" 1000", ""},
        {"9999", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyName(t.app, QString::fromLatin1(c.code)), QString::fromUtf8(c.name)) << "[" << c.code << "]";
}
