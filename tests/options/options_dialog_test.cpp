// SPDX-License-Identifier: MIT
// The options dialog: its controls by name, the load handler, the language buttons, Apply, OK, Cancel
// and the close button.

#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"

#include <QSet>
#include <gtest/gtest.h>

using coretest::TestApp;

TEST(OptionsDeclared, EveryNamedControlExistsWithoutLoading)
{
    TestApp t;
    fopcoes& f = t->fopcoes();
    QSet<QString> names;
    for (ui::ComboBox* box : f.ValueListBoxes())
        names.insert(box->Name());
    EXPECT_EQ(names.size(), 28);
    for (const char* name : {"SSTab1", "SSTab2", "SSTab3", "Frame1", "Frame3", "Frame18", "crelationps", "Option8",
                             "Command0", "caplicar", "ccancelar", "cok"})
        EXPECT_NE(f.FindControl(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(f.Combo1.Count(), 15);
    EXPECT_EQ(f.TextUf.Count(), 30);
    EXPECT_EQ(f.Combo2.Count(), 4);
    EXPECT_EQ(f.TextJv.LBound(), 4);
    EXPECT_EQ(f.Combo3.Count(), 17);
    EXPECT_FALSE(f.Loaded());
}
