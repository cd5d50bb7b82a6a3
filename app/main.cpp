#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "termination_signals.h"
#include "wayland/wayland_desktop.h"
#include "x11/x11_desktop.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kUsageStatus = 2;

addresses::CommandLine readCommandLine(int argc, char *argv[])
{
    return addresses::readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}

// Anything but a list to copy: the version on standard output, or the usage on
// standard error; no window.
int answer(addresses::Request request)
{
    if (request == addresses::Request::showVersion) {
        std::fputs("pastrel " PASTREL_VERSION "\n", stdout);
        std::fflush(stdout);
        return EXIT_SUCCESS;
    }
    std::fputs("Usage: pastrel [--version | FILE]\n", stderr);
    return kUsageStatus;
}

// Qt 6.4's Wayland plugin can deadlock while stopping its event threads at
// teardown, which would leave the process running with no window. Nothing is
// left to save by then, and the compositor cleans up after a client that ends.
int leave(int status)
{
    if (wayland_desktop::active())
        std::_Exit(status);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    // A lone --version or help option is answered before Qt, which needs a display;
    // anything else once Qt has taken its own options (-platform, -style) out.
    if (argc == 2) {
        const addresses::Request request = readCommandLine(argc, argv).request;
        if (request == addresses::Request::showVersion || request == addresses::Request::showUsage)
            return answer(request);
    }
#ifdef PASTREL_X11_ONLY
    // Built without the Wayland module, whose clipboard Wayland needs: a Wayland
    // desktop runs the program through Xwayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    QApplication application(argc, argv);
    const addresses::CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.request != addresses::Request::copyList)
        return leave(answer(commandLine.request));
    // Wayland desktops find the window's name and icon through this entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pastrel.Pastrel"));
    prepareApplication();
    if (WaylandDesktop *wayland = wayland_desktop::get())
        wayland->prepareSelection();
    const TerminationSignals terminationSignals;
    MainWindow window(commandLine.listPath);
    window.show();
    QApplication::exec();
    // Qt would wait up to 5 s at exit for a manager that never answers (xfce4-clipman).
    x11_desktop::handClipboardToManager(std::chrono::milliseconds(500));
    return leave(EXIT_SUCCESS);
}
