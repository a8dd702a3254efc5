// SPDX-License-Identifier: MIT
// The package's setup program (setup.exe beside Install in the package folder): asks for the folder to
// install Vek into, then installs it there for the user. "--folder DIR" installs into DIR without asking.

#include "installer/package_setup.h"
#include "installer/setup_list.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{

// The folder the user confirmed; empty when cancelled.
QString AskFolder()
{
    // Title, field and buttons all have this stack dialog as parent, so they go with it on return;
    // the text must be read before that.
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Install"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* title = new QLabel(installer::FullTitle(), &dialog);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Install Vek into this folder:"), &dialog));
    auto* folder = new QLineEdit(installer::DefaultInstallFolder(QDir::homePath()), &dialog);
    layout->addWidget(folder);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Install"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(520, dialog.sizeHint().height());
    // Cancel, Escape and closing the window all end exec() with Rejected, which gives the empty
    // string.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Trimming turns a field of blanks into an empty string, so confirming it ends the program
    // just as Cancel does.
    return folder->text().trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("setup"));
    const QStringList args = QCoreApplication::arguments();
    // indexOf matches the whole argument, so "--folder=DIR" is not recognised and the dialog
    // opens.
    const qsizetype at = args.indexOf(QStringLiteral("--folder"));
    const bool asked = at < 0;
    // value() returns an empty string past the end of the list, so a final "--folder" with no DIR
    // does not read out of range.
    const QString folder = asked ? AskFolder() : args.value(at + 1);
    // An empty folder is a normal end with 0 after the dialog, but a usage error with 2 when
    // "--folder" came without its DIR.
    if (folder.isEmpty())
        return asked ? 0 : 2;
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString problem = installer::InstallPackage(QCoreApplication::applicationDirPath(), folder, applications);
    // A run with "--folder" reports on the console, as a message box would hold a script until
    // someone clicked it.
    if (!asked) {
        QTextStream(problem.isEmpty() ? stdout : stderr)
            << (problem.isEmpty() ? QStringLiteral("Vek is installed in ") + folder : problem) << Qt::endl;
    } else if (problem.isEmpty()) {
        QMessageBox::information(nullptr, QStringLiteral("Install"),
                                 QStringLiteral("Vek is installed in %1.\nStart it from the desktop's menu (Vek).")
                                     .arg(QDir::toNativeSeparators(folder)));
    } else {
        QMessageBox::critical(nullptr, QStringLiteral("Install"), problem);
    }
    // With the early return above, the exit codes are 0 for installed or cancelled, 1 for a failed
    // install, 2 for a missing DIR.
    return problem.isEmpty() ? 0 : 1;
}
