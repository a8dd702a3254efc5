// SPDX-License-Identifier: MIT
#include "platform/winsvc/file_associations.h"

#include "tests/fixtures/golden.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testsupport::TempFolder;

// Creates missing parent folders first. The ASSERT macros need a function returning void, and a
// failure leaves only this helper, not the test that called it.
void Write(const QString& path, const QByteArray& text, QFile::Permissions extra = {})
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // The extra bits are added to those the file already has, so it stays readable and writable as
    // created.
    if (extra)
        file.setPermissions(file.permissions() | extra);
}

// A desktop with a browser program for web pages, registered the way desktops register them: a default
// naming an entry that is gone first, then the real one; a spreadsheet only in the cache.
struct Desktop {
    // files comes before browser and sheet because their initialisers call it.
    TempFolder config, data, files;
    QString browser = files.File("bin/web browser");
    QString sheet = files.File("bin/sheet");

    Desktop()
    {
        Write(browser, "#!/bin/sh\n", QFile::ExeOwner);
        Write(sheet, "#!/bin/sh\n", QFile::ExeOwner);
        // No gone.desktop is ever written. For text/html the lookup has to pass over it and take
        // browser.desktop, while text/plain has nothing else to fall back on.
        Write(config.File("mimeapps.list"),
              "[Added Associations]\ntext/plain=gone.desktop;\n\n"
              "[Default Applications]\ntext/html=gone.desktop;browser.desktop;\n");
        // The browser's path contains a space, hence the quotes in Exec. The expected answer is
        // the bare path, without the quotes or the %u.
        Write(data.File("applications/browser.desktop"),
              "[Desktop Entry]\nType=Application\nName=Browser\nExec=\"" + browser.toUtf8() + "\" %u\n");
        Write(data.File("applications/sheet.desktop"),
              "[Desktop Entry]\nType=Application\nName=Sheet\nExec=" + sheet.toUtf8() + " %f\n");
        Write(data.File("applications/mimeinfo.cache"), "[MIME Cache]\ntext/csv=sheet.desktop;\n");
    }
};

TEST(MimeDefaultAssociations, AnswersTheDesktopsDefaultProgramOrNone)
{
    Desktop desktop;
    const winsvc::MimeDefaultAssociations associations({desktop.config.path()}, {desktop.data.path()});
    // An empty file has no content to recognise, so the type must come from the name.
    Write(desktop.files.File("index.html"), "");
    Write(desktop.files.File("Project.csv"), "a;b\r\n");
    Write(desktop.files.File("ErroMsgTable.txt"), "log\r\n");

    EXPECT_EQ(associations.ProgramFor(desktop.files.File("index.html")), desktop.browser);
    // mimeapps.list says nothing about text/csv, so this answer depends on mimeinfo.cache.
    EXPECT_EQ(associations.ProgramFor(desktop.files.File("Project.csv")), desktop.sheet);
    EXPECT_EQ(associations.ProgramFor(desktop.files.File("ErroMsgTable.txt")), QString()) << "no program is normal";
    EXPECT_EQ(associations.ProgramFor(desktop.files.File("missing.html")), QString()) << "only existing files";
}

TEST(FakeFileAssociations, AnswersByExtensionForExistingFilesAndRecords)
{
    TempFolder folder;
    Write(folder.File("index.html"), "");
    winsvc::FakeFileAssociations associations;
    // Registered in capitals and asked for in small letters: the extension matches without regard
    // to case.
    associations.Associate(QStringLiteral("HTML"), QStringLiteral("/usr/bin/browser"));

    EXPECT_EQ(associations.ProgramFor(folder.File("index.html")), QStringLiteral("/usr/bin/browser"));
    EXPECT_EQ(associations.ProgramFor(folder.File("gone.html")), QString());
    // The question about the absent file is recorded too, in the order asked.
    EXPECT_EQ(associations.asked, QStringList({folder.File("index.html"), folder.File("gone.html")}));
}

} // namespace
