// SPDX-License-Identifier: MIT
// Vek's entry point. The program's frame takes over from here as it grows.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vek"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vek"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
