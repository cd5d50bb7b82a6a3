#include "main_window.h"
#include "message_boxes.h"

#include <exception>

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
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
