// SPDX-License-Identifier: MIT
#include "platform/ui/testing/form_snapshot.h"

#include "platform/ui/qt/qt_display.h"
#include "tests/fixtures/golden.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ui::testing
{

// Renders the form and saves it as a PNG, creating the folder first because QImage::save does not.
// Both expectations are non-fatal, so the path is returned even after a failure.
QString SaveFormPng(Form& form, const QString& name)
{
    const QString path = testsupport::OutputPath(QStringLiteral("ui/") + name + QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage image = RenderForm(form);
    EXPECT_FALSE(image.isNull()) << "nothing rendered for " << form.Name().toStdString();
    EXPECT_TRUE(image.save(path)) << "cannot write " << path.toStdString();
    return path;
}

} // namespace ui::testing
