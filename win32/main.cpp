#include "command_line.h"
#include "main_window.h"
#include "message_boxes.h"
#include "system_libraries.h"
#include "windows/windows_code_page.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <windows.h>

namespace {

constexpr int kUsageStatus = 2;

// The arguments after the program's name as the C runtime split the UTF-16
// command line (Explorer quotes a dropped file's path), in UTF-8.
std::vector<std::string> programArguments()
{
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.push_back(addresses::utf8FromWide(__wargv[i]));
    return arguments;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    try {
        const addresses::CommandLine commandLine = addresses::readCommandLine(programArguments());
        // No standard error to tell the usage on, and the version is in the file's properties.
        if (commandLine.request != addresses::Request::copyList) {
            win32::showError(nullptr, "Usage: pastrel.exe [FILE]");
            return kUsageStatus;
        }
        win32::CommonControls::get();
        win32::MainWindow::registerClass(instance);
        win32::MainWindow window(instance, &win32::windowDpi, commandLine.listPath);
        ::ShowWindow(window.handle(), show);
        ::UpdateWindow(window.handle());

        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab, Enter and Space between the controls, as in a dialog.
            if (!::IsDialogMessageW(window.handle(), &message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
        return 0;
    } catch (const std::exception &error) {
        win32::reportError(nullptr, error);
        return 1;
    }
}
