#include "application.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Wayland desktops find the window's name and icon through this entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pastrel.Pastrel"));
    prepareApplication();
    MainWindow window;
    window.show();
    QApplication::exec();
    return 0;
}
