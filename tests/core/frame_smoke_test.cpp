// SPDX-License-Identifier: MIT
// The frame's forms are declared with every control the other commands reach, and a fresh App builds
// over a temporary program folder.

#include "core/fbitmap.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"

#include <gtest/gtest.h>

using coretest::TestApp;

TEST(FrameDeclared, MainWindowHoldsItsBarsAndMenusWithoutLoading)
{
    TestApp t;
    fvek& f = t->fvek();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.Menus().size(), 10);
    EXPECT_EQ(f.FindControl(QStringLiteral("mhomepage"))->Parent().Name(), QStringLiteral("fvek"));
    EXPECT_FALSE(f.Loaded()) << "finding a control does not load the window";
    EXPECT_EQ(t->fbitmap().Image1.Count(), 21);
    EXPECT_EQ(t->fbitmap().imstatus.Count(), 3);
}
