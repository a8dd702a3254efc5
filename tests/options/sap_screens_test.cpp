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

TEST(SapScreens, OptionsDialogWithAnOpenValueList)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    fopcoes& f = t->fopcoes();
    f.Show(ui::vbModeless);
    ASSERT_TRUE(f.cbperfilproj.UserDropDown());
    ASSERT_EQ(f.cbperfilproj.ListCount(), 3);

    ui::QtWindows windows;
    QWidget* top = windows.Ensure(f).top();
    top->setAttribute(Qt::WA_DontShowOnScreen);
    top->show();
    QApplication::processEvents();
    QComboBox* open = nullptr;
    for (QComboBox* box : top->findChildren<QComboBox*>())
        if (box->count() == 3 && box->isVisible())
            open = box;
    ASSERT_NE(open, nullptr);
    // The popup is a window of its own; draw it where it opened.
    QImage image = top->grab().toImage();
    open->showPopup();
    QApplication::processEvents();
    QWidget* popup = open->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QPoint at = top->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
    QPainter painter(&image);
    painter.drawPixmap(at, popup->grab());
    painter.end();
    open->hidePopup();
    EXPECT_TRUE(image.save(Output(QStringLiteral("fopcoes_value_list"))));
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
