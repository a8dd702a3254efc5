// SPDX-License-Identifier: MIT
// Offscreen pictures of the frame's windows, for people to look at (test-output/ui/*.png).

#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/fsobre.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"
#include "platform/ui/testing/form_snapshot.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Lets the binding catch up with the model's last changes before the picture is taken.
QString SaveFormPng(ui::Form& form, const QString& name)
{
    QCoreApplication::processEvents();
    return ui::testing::SaveFormPng(form, name);
}

// The settings have to be in place before Main, which builds the window from them. SGlobal equal
// to the current version makes Main skip the installation of the program's items.
void StartWithToolbarAndStatusBar(TestApp& t, bool portuguese)
{
    t->settings.Tool = true;
    t->settings.Status = true;
    t->settings.OptPT = portuguese;
    t->settings.SGlobal = AppVersionText();
    Main(t.app);
}

} // namespace

TEST(Screens, MainWindowInEnglishAndPortuguese)
{
    for (bool portuguese : {false, true}) {
        TestApp t;
        t.fakes.user->name = QStringLiteral("maria");
        StartWithToolbarAndStatusBar(t, portuguese);
        StartWork(t.app, QStringLiteral("Import"));
        // Progress is set by hand and drawn at once, so the picture shows work under way.
        t->progress.gProgress = 0.4f;
        DrawWork(t.app);
        // The language is part of the name, or the second pass would overwrite the first picture.
        const QString path = SaveFormPng(t->fvek(), portuguese ? QStringLiteral("fvek_pt") : QStringLiteral("fvek_en"));
        // Proves that a readable image was written; its content is not compared with anything.
        EXPECT_FALSE(QImage(path).isNull());
    }
}

TEST(Screens, AboutBoxAndRelationWordDialogs)
{
    TestApp t;
    StartWithToolbarAndStatusBar(t, false);
    // The start-up closed this window when the main window had loaded, so it is shown again here.
    t->fsobre().Show();
    SaveFormPng(t->fsobre(), QStringLiteral("fsobre"));
    t->fcustom().Show();
    SaveFormPng(t->fcustom(), QStringLiteral("fcustom"));
    t->frelationps().Show();
    SaveFormPng(t->frelationps(), QStringLiteral("frelationps"));
}

TEST(Screens, EveryTabOfTheOptionsDialog)
{
    for (bool portuguese : {false, true}) {
        TestApp t;
        StartWithToolbarAndStatusBar(t, portuguese);
        fopcoes& f = t->fopcoes();
        f.Show();
        const QString lang = portuguese ? QStringLiteral("_pt") : QStringLiteral("_en");
        f.SSTab1.SetTab(0);
        SaveFormPng(f, QStringLiteral("fopcoes_project") + lang);
        // SSTab2 belongs to this outer tab and SSTab3 to tab 3, so the outer tab is selected
        // before the inner ones are stepped through. Each language gives 1 + 3 + 1 + 3 = 8
        // pictures, such as fopcoes_user0_pt.
        f.SSTab1.SetTab(1);
        for (int k = 0; k < 3; ++k) {
            f.SSTab2.SetTab(k);
            SaveFormPng(f, QStringLiteral("fopcoes_user%1").arg(k) + lang);
        }
        f.SSTab1.SetTab(2);
        SaveFormPng(f, QStringLiteral("fopcoes_jv") + lang);
        EXPECT_EQ(f.SSTab1.Tab(), 2);
        f.SSTab1.SetTab(3);
        for (int k = 0; k < 3; ++k) {
            f.SSTab3.SetTab(k);
            SaveFormPng(f, QStringLiteral("fopcoes_other%1").arg(k) + lang);
        }
    }
}
