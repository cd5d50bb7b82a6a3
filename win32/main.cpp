#include "main_window.h"
#include "message_boxes.h"
#include "system_libraries.h"

#include <exception>

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    win32::keepDllSearchToSystemFolder();
    try {
        win32::CommonControls::get();
        win32::MainWindow::registerClass(instance);
        win32::MainWindow window(instance);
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
