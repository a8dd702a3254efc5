// SPDX-License-Identifier: MIT
// The system and client an author names: the imports' form read from the right; any other form names
// none (the planner's numbers are then taken as typed).
#include "core/plan_origin.h"
#include "tests/fixtures/qt_printers.h"

#include <gtest/gtest.h>

TEST(PlanOrigin, AuthorForms)
{
    const struct {
        const char* author;
        std::optional<PlanOrigin> origin;
    } cases[] = {
        {"VEKDEMO - DEV - 100", PlanOrigin{"DEV", "100"}},
        {"Ana - Obras - DEV - 200", PlanOrigin{"DEV", "200"}},
        {" - DEV - 100", PlanOrigin{"DEV", "100"}},
        {"VEKDEMO - DEV - 100 ", std::nullopt},
        {"VEKDEMO-DEV-100", std::nullopt},
        {"DEV - 100", std::nullopt},
        {"", std::nullopt},
        {"Ana Souza", std::nullopt},
        {"Ana - Obras - Norte", std::nullopt},
        {"VEKDEMO - DEV - 10", std::nullopt},
        {"VEKDEMO - DEV - 1000", std::nullopt},
        {"VEKDEMO -  - 100", std::nullopt},
        {"VEKDEMO - D V - 100", std::nullopt},
        {"VEKDEMO - DEV - \u0661\u0660\u0660", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.author);
        const std::optional<PlanOrigin> origin = ParsePlanOrigin(QString::fromUtf8(c.author));
        ASSERT_EQ(origin.has_value(), c.origin.has_value());
        if (origin) {
            EXPECT_EQ(origin->systemId, c.origin->systemId);
            EXPECT_EQ(origin->client, c.origin->client);
        }
    }
}
