// SPDX-License-Identifier: MIT
// Screenshots for people to look at: the options dialog with an open value list and the logon dialog of
// the program's SAP front end.

#include "core/app.h"
#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"
#include "platform/sapgui/qt/logon_dialog.h"
#include "platform/ui/qt/qt_windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

QString Output(const QString& name)
{
    const QString path = testsupport::OutputPath(QStringLiteral("ui/") + name + QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace

// Renders the dialog with the list of box open (the popup is a window of its own, drawn where it opened).
void SaveWithOpenList(fopcoes& f, int tab, ui::ComboBox& box, const QString& name)
{
    ASSERT_TRUE(box.UserDropDown());
    const int count = box.ListCount();
    ASSERT_GT(count, 0);
    ui::QtWindows windows;
    QWidget* top = windows.Ensure(f).top();
    top->setAttribute(Qt::WA_DontShowOnScreen);
    top->show();
    // A new window starts on its first tab.
    f.SSTab1.SetTab(tab);
    QApplication::processEvents();
    QComboBox* open = nullptr;
    for (QComboBox* candidate : top->findChildren<QComboBox*>())
        if (candidate->count() == count && candidate->isVisible())
            open = candidate;
    ASSERT_NE(open, nullptr);
    QImage image = top->grab().toImage();
    open->showPopup();
    QApplication::processEvents();
    QWidget* popup = open->view()->window();
    ASSERT_TRUE(popup->isVisible());
    QPainter painter(&image);
    painter.drawPixmap(top->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    open->hidePopup();
    EXPECT_TRUE(image.save(Output(name)));
}

TEST(SapScreens, OptionsDialogWithAnOpenValueList)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    fopcoes& f = t->fopcoes();
    f.Show(ui::vbModeless);
    SaveWithOpenList(f, 0, f.cbperfilproj, QStringLiteral("fopcoes_value_list"));

    f.cbcompcode.UserFocus();
    f.cbcompcode.UserType(QStringLiteral("1000"));
    ASSERT_TRUE(f.SSTab1.UserSelectTab(2));
    SaveWithOpenList(f, 2, f.cbjva, QStringLiteral("fopcoes_value_list_jv"));
}

TEST(SapScreens, LogonDialogOfTheDemoSystem)
{
    testsupport::SapFixture sap;
    sapgui::LogonData prefill;
    prefill.client = QStringLiteral("100");
    prefill.language = QStringLiteral("EN");
    sapgui::LogonDialog dialog(prefill, sap.host.Systems());
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(Output(QStringLiteral("sap_logon_dialog"))));
}
