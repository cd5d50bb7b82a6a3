#include "application.h"
#include "main_window.h"
#include "wayland_desktop.h"
#include "x11_desktop.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Wayland desktops find the window's name and icon through this entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pastrel.Pastrel"));
    prepareApplication();
    if (WaylandDesktop *wayland = wayland_desktop::get())
        wayland->prepareSelection();
    MainWindow window;
    window.show();
    QApplication::exec();
    // Qt would wait up to 5 s at exit for a manager that never answers (xfce4-clipman).
    x11_desktop::handClipboardToManager(std::chrono::milliseconds(500));
    // Qt 6.4's Wayland plugin can deadlock while stopping its event threads at
    // teardown, which would leave the process running with no window. Nothing
    // is left to save by then, and the compositor cleans up after a client that ends.
    if (wayland_desktop::active())
        std::_Exit(EXIT_SUCCESS);
    return 0;
}
