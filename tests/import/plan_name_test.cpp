// SPDX-License-Identifier: MIT
// An imported plan is named after what it holds, not after the import file: the plan window shows that
// name, its Save and Save As propose it away from the program folder, and neither they nor a Yes at exit
// write over Project.csv.

#include "core/app.h"
#include "core/fvek.h"
#include "platform/msproject/application.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/project.h"
#include "tests/import/menu_import.h"
#include "tests/platform/msproject/window_driver.h"

#include <QDir>
#include <gtest/gtest.h>

namespace
{

using Answer = msp::PlanWindow::SaveAnswer;

struct Asked {
    bool save = false;
    QString proposed;
};

// The menus of a started Vek with the planning application's window, whose file dialog answers with the
// files in answers (an empty one cancels) and records what it was asked.
struct PlanNameRoad {
    PlanNameRoad() : host(m.t->msproject.State()) {}
    QString ImportFile() const { return m.t.folder.File(QStringLiteral("Project.csv")); }
    msp::PlanWindow& Window()
    {
        msp::PlanWindow* window = host.Window();
        EXPECT_NE(window, nullptr) << "the import shows the planning application";
        window->SetFileAsker([this](bool save, const QString& proposed) {
            asked.push_back({save, proposed});
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        return *window;
    }
    importtest::MenuImport m;
    msp::PlanWindowHost host;
    testsupport::TempFolder plans;
    QStringList answers;
    std::vector<Asked> asked;
};

QString Home(const char* file)
{
    return QDir::home().filePath(QString::fromLatin1(file));
}

} // namespace

TEST(ImportedPlanName, SaveAndSaveAsProposeTheProjectsNameAwayFromTheImportFile)
{
    const struct {
        const char* road;
        void (importtest::MenuImport::*import)();
        const char* name;
    } roads[] = {
        {"project road", nullptr, "VK-1000"},
        // The network road names its plan after the first network chosen, as its summary title does.
        {"network road", &importtest::MenuImport::ImportNetworks, "000004000001"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        PlanNameRoad r;
        if (road.import)
            (r.m.*road.import)();
        else
            r.m.ImportProject();
        msp::Project& plan = r.m.Plan();
        const QString name = QString::fromLatin1(road.name);
        EXPECT_EQ(plan.Name(), name);
        const QByteArray importFile = testsupport::ReadBytes(r.ImportFile());
        ASSERT_FALSE(importFile.isEmpty());

        msp::PlanWindow& window = r.Window();
        msptest::WindowDriver user(window);
        EXPECT_EQ(window.windowTitle(), name);
        EXPECT_TRUE(
            window.grab().save(testsupport::OutputPath(QStringLiteral("import/imported_plan_%1.png").arg(name))));
        const QString saved = r.plans.File(name + QStringLiteral(".xml"));
        r.answers = {saved};
        user.Choose("File", "Save");
        ASSERT_EQ(r.asked.size(), 1u) << "a plan never saved is saved under a name the user confirms";
        EXPECT_TRUE(r.asked[0].save);
        EXPECT_EQ(r.asked[0].proposed, Home(road.name) + QStringLiteral(".xml"));
        EXPECT_EQ(plan.Path(), saved);
        EXPECT_TRUE(plan.Saved());
        EXPECT_TRUE(testsupport::ReadBytes(saved).startsWith("<?xml")) << "the plan went into the file chosen";
        EXPECT_EQ(testsupport::ReadBytes(r.ImportFile()), importFile);

        // Save As proposes the plan's own file; cancelling it writes nothing.
        user.Choose("File", "Save As");
        ASSERT_EQ(r.asked.size(), 2u);
        EXPECT_EQ(r.asked[1].proposed, saved);
        // Open starts in the folder last used.
        user.Choose("File", "Open");
        ASSERT_EQ(r.asked.size(), 3u);
        EXPECT_FALSE(r.asked[2].save);
        EXPECT_EQ(r.asked[2].proposed, r.plans.path());
        EXPECT_EQ(QDir(r.m.t.folder.path()).entryList({QStringLiteral("*.xml")}, QDir::Files), QStringList())
            << "nothing was saved into the program folder";
        EXPECT_EQ(testsupport::ReadBytes(r.ImportFile()), importFile);
    }
}

TEST(ImportedPlanName, YesAtExitSavesUnderTheProjectsNameNeverOverTheImportFile)
{
    const struct {
        const char* name;
        bool fileChosen; // false: the user cancels the file dialog that Yes opens
    } cases[] = {
        {"Yes, then a file chosen: Vek ends", true},
        {"Yes, then the file dialog cancelled: Vek keeps running", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanNameRoad r;
        r.m.ImportProject();
        const QByteArray importFile = testsupport::ReadBytes(r.ImportFile());
        msp::PlanWindow& window = r.Window();
        msptest::WindowDriver user(window);
        QStringList questions;
        window.SetSaveQuestion([&](const QString& plan) {
            questions << window.windowTitle() + QStringLiteral(": ") + plan;
            return Answer::Yes;
        });
        const QString saved = r.plans.File(QStringLiteral("VK-1000.xml"));
        if (c.fileChosen)
            r.answers = {saved};

        fvek& f = r.m.t->fvek();
        EXPECT_TRUE(f.msair.UserClick());
        EXPECT_EQ(questions, QStringList{QStringLiteral("VK-1000: VK-1000")});
        ASSERT_EQ(r.asked.size(), 1u);
        EXPECT_EQ(r.asked[0].proposed, Home("VK-1000.xml"));
        EXPECT_EQ(f.Loaded(), !c.fileChosen);
        EXPECT_EQ(r.m.t.endProcessCalls, c.fileChosen ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(saved), c.fileChosen);
        EXPECT_EQ(testsupport::ReadBytes(r.ImportFile()), importFile);
        EXPECT_EQ(QDir(r.m.t.folder.path()).entryList({QStringLiteral("*.xml")}, QDir::Files), QStringList());
    }
}
