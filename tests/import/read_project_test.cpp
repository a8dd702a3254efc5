// SPDX-License-Identifier: MIT
// The readers of a project against the demo project of a fresh simulated system.

#include "core/app.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "import/read_project.h"

#include <gtest/gtest.h>

using coretest::TestApp;

TEST(ReadProject, ReadsTheDemoProjectIntoMemory)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->settings.Project = QStringLiteral("VK-1000");
    ASSERT_EQ(ReadProjectDefinition(t.app), 1);
    EXPECT_FALSE(t->settings.ProjDesc.isEmpty());
    EXPECT_EQ(t->tables.gTimeUnitIso, t->tables.gEProjectDefinition->Value(QStringLiteral("TIME_UNIT_ISO")).toString());
    EXPECT_GT(ReadWbs(t.app), 0);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(),
              QStringLiteral("Lendo informações WBS do projeto VK-1000 - ") + t->settings.ProjDesc);
    const int16_t networks = ReadProjectNetworks(t.app);
    EXPECT_GT(networks, 0);
    EXPECT_EQ(t->maintain.gINetworkList->RowCount(), networks);
    EXPECT_GT(t->tables.gEActivityTable->RowCount(), 0);
    EXPECT_GT(t->tables.gERelation->RowCount(), 0);
    EXPECT_GE(ReadComponents(t.app), 0);
}

TEST(ReadProject, AProjectSapDoesNotHoldReadsEmpty)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->settings.Project = QStringLiteral("NO-SUCH");
    t->settings.ProjDesc = QStringLiteral("typed");
    ASSERT_EQ(ReadProjectDefinition(t.app), 1);
    EXPECT_TRUE(t->settings.ProjDesc.isEmpty());
    EXPECT_TRUE(t->tables.gTimeUnitIso.isEmpty());
    EXPECT_EQ(ReadWbs(t.app), 0);
    EXPECT_EQ(ReadProjectNetworks(t.app), 0);
}
