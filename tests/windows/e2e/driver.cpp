// Drives the Pastrel window from another process, the way a test would on
// Windows itself: finds its windows, reads its controls, presses buttons, and
// reads or holds the clipboard. Texts go to stdout as UTF-8, one item a line.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A failure the driver reports on stderr with exit code 1.
class DriverError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void writeOut(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void writeLine(const std::string &line)
{
    writeOut(line + "\n");
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Asked of the window itself, so that an edit control's current text comes back.
std::wstring windowText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        throw DriverError("the window does not answer WM_GETTEXTLENGTH");
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring captionOf(HWND window)
{
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    return caption;
}

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows([](HWND window, LPARAM found) {
        reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> descendants(HWND parent)
{
    std::vector<HWND> windows;
    EnumChildWindows(parent, [](HWND window, LPARAM found) {
        reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Polls every 20 ms until the search finds a window or the time is up.
HWND waitFor(const std::function<HWND()> &search, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (HWND window = search())
            return window;
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(20ms);
    }
}

// Exact, case-sensitive: the report box "pastrel" must not pass for the main window.
HWND visibleWindowTitled(const std::wstring &title)
{
    for (HWND window : topLevelWindows())
        if (IsWindowVisible(window) && captionOf(window) == title)
            return window;
    return nullptr;
}

HWND mainWindow()
{
    for (HWND window : topLevelWindows())
        if (captionOf(window) == L"Pastrel" && className(window) != L"#32770")
            return window;
    return nullptr;
}

HWND requireMainWindow()
{
    HWND window = mainWindow();
    if (!window)
        throw DriverError("no Pastrel window");
    return window;
}

DWORD processOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// The file name of the program that runs in a process.
std::wstring programOf(DWORD process)
{
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle)
        return {};
    wchar_t path[32768];
    DWORD size = 32768;
    const bool found = QueryFullProcessImageNameW(handle, 0, path, &size);
    CloseHandle(handle);
    if (!found)
        return {};
    const std::wstring_view full(path, size);
    return std::wstring(full.substr(full.find_last_of(L"\\/") + 1));
}

// A message box of the program: a visible dialog of the main window's process,
// or of pastrel.exe's where it has no main window.
HWND messageBox()
{
    HWND main = mainWindow();
    for (HWND window : topLevelWindows()) {
        if (className(window) != L"#32770" || !IsWindowVisible(window))
            continue;
        if (main ? processOf(window) == processOf(main) : programOf(processOf(window)) == L"pastrel.exe")
            return window;
    }
    return nullptr;
}

HWND requireMessageBox(double seconds)
{
    HWND box = waitFor(messageBox, seconds);
    if (!box)
        throw DriverError("no message box of the program");
    return box;
}

std::vector<HWND> childrenOfClass(HWND parent, std::wstring_view wanted)
{
    std::vector<HWND> found;
    for (HWND child : descendants(parent))
        if (className(child) == wanted)
            found.push_back(child);
    return found;
}

std::string hex(LONG value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08lx", static_cast<unsigned long>(value));
    return digits;
}

RECT rectInClient(HWND window, HWND main)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

// Range and position of an up-down control, as its own messages tell them.
std::string upDownState(HWND window)
{
    DWORD_PTR range = 0;
    DWORD_PTR position = 0;
    SendMessageTimeoutW(window, UDM_GETRANGE, 0, 0, SMTO_ABORTIFHUNG, 5000, &range);
    SendMessageTimeoutW(window, UDM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &position);
    return std::to_string(static_cast<short>(HIWORD(range))) + ".." + std::to_string(static_cast<short>(LOWORD(range)))
        + "@" + std::to_string(static_cast<short>(LOWORD(position)));
}

// The main window's outer rectangle, client size, style and caption, then one line per
// control in z-order (the tab order): index, parent index (0: the main window),
// class, left, top, width, height in the main window's client area (whoever
// the parent), visible, enabled, style, for an up-down its buddy's index and
// range@position, text. Last, the index of the control with the input focus.
void printControls()
{
    HWND main = requireMainWindow();
    RECT outer {};
    RECT client {};
    GetWindowRect(main, &outer);
    GetClientRect(main, &client);
    writeLine("window\t" + std::to_string(outer.left) + "\t" + std::to_string(outer.top) + "\t"
        + std::to_string(outer.right - outer.left) + "\t" + std::to_string(outer.bottom - outer.top) + "\t"
        + std::to_string(client.right) + "\t" + std::to_string(client.bottom) + "\t" + hex(GetWindowLongW(main, GWL_STYLE))
        + "\t" + toUtf8(captionOf(main)));
    const std::vector<HWND> controls = descendants(main);
    std::map<HWND, std::size_t> index {{main, 0}};
    for (std::size_t i = 0; i < controls.size(); ++i)
        index[controls[i]] = i + 1;
    for (HWND control : controls) {
        const RECT rect = rectInClient(control, main);
        std::string upDown = "0\t-";
        if (className(control) == UPDOWN_CLASSW) {
            DWORD_PTR buddy = 0;
            SendMessageTimeoutW(control, UDM_GETBUDDY, 0, 0, SMTO_ABORTIFHUNG, 5000, &buddy);
            upDown = std::to_string(index[reinterpret_cast<HWND>(buddy)]) + "\t" + upDownState(control);
        }
        writeLine(std::to_string(index[control]) + "\t" + std::to_string(index[GetParent(control)]) + "\t"
            + toUtf8(className(control)) + "\t" + std::to_string(rect.left) + "\t" + std::to_string(rect.top) + "\t"
            + std::to_string(rect.right - rect.left) + "\t" + std::to_string(rect.bottom - rect.top) + "\t"
            + (IsWindowVisible(control) ? "visible" : "hidden") + "\t" + (IsWindowEnabled(control) ? "enabled" : "disabled")
            + "\t" + hex(GetWindowLongW(control, GWL_STYLE)) + "\t" + upDown + "\t" + toUtf8(windowText(control)));
    }
    GUITHREADINFO thread {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
    writeLine("focus\t" + (index.contains(thread.hwndFocus) ? std::to_string(index[thread.hwndFocus]) : std::string("none")));
}

// The main window's client area as the screen shows it, written to a 24-bit BMP file.
void saveScreenshot(const std::wstring &path)
{
    HWND main = requireMainWindow();
    RECT client{};
    GetClientRect(main, &client);
    const HDC window = GetDC(main);
    const HDC memory = CreateCompatibleDC(window);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    const HGDIOBJ original = SelectObject(memory, bitmap);
    const BOOL copied = BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD rowBytes = (static_cast<DWORD>(client.right) * 3 + 3) & ~3u;
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(client.bottom);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4d42;
    header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
    header.bfSize = header.bfOffBits + imageBytes;
    std::FILE *file = copied ? _wfopen(path.c_str(), L"wb") : nullptr;
    const bool written = file && std::fwrite(&header, sizeof(header), 1, file) == 1
        && std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, file) == 1
        && std::fwrite(pixels, 1, imageBytes, file) == imageBytes;
    if (file)
        std::fclose(file);
    SelectObject(memory, original);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(main, window);
    if (!written)
        throw DriverError("cannot save the screenshot");
}

// What a screen reader gets from oleacc for one window: its role and its name.
class AccessibleControl final {
public:
    explicit AccessibleControl(HWND window)
    {
        const HRESULT result = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&object_));
        if (FAILED(result))
            throw DriverError("oleacc has no accessible object for a control: " + hex(static_cast<LONG>(result)));
    }
    ~AccessibleControl() { object_->Release(); }
    AccessibleControl(const AccessibleControl &) = delete;
    AccessibleControl &operator=(const AccessibleControl &) = delete;

    std::wstring role() const
    {
        VARIANT role;
        VariantInit(&role);
        if (FAILED(object_->get_accRole(self(), &role)) || role.vt != VT_I4)
            return L"none";
        static const std::map<LONG, std::wstring> names {{ROLE_SYSTEM_CLIENT, L"client"}, {ROLE_SYSTEM_TEXT, L"editable text"},
            {ROLE_SYSTEM_STATICTEXT, L"static text"}, {ROLE_SYSTEM_PUSHBUTTON, L"push button"},
            {ROLE_SYSTEM_SPINBUTTON, L"spin button"}, {ROLE_SYSTEM_GROUPING, L"grouping"}};
        const auto known = names.find(role.lVal);
        return known != names.end() ? known->second : L"role " + std::to_wstring(role.lVal);
    }

    std::wstring name() const
    {
        BSTR name = nullptr;
        if (object_->get_accName(self(), &name) != S_OK || !name)
            return {};
        std::wstring text(name, SysStringLen(name));
        SysFreeString(name);
        return text;
    }

private:
    static VARIANT self()
    {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = CHILDID_SELF;
        return child;
    }

    IAccessible *object_ = nullptr;
};

// One line per control in z-order: index (as in the controls listing), class, role and name, as oleacc gives them.
void printAccessibleNames()
{
    HWND main = requireMainWindow();
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        throw DriverError("cannot initialise COM");
    const std::vector<HWND> controls = descendants(main);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const AccessibleControl control(controls[i]);
        writeLine(std::to_string(i + 1) + "\t" + toUtf8(className(controls[i])) + "\t" + toUtf8(control.role()) + "\t"
            + toUtf8(control.name()));
    }
    CoUninitialize();
}

HWND controlWithText(HWND parent, const std::wstring &text)
{
    for (HWND control : descendants(parent))
        if (windowText(control) == text)
            return control;
    throw DriverError("no control with that text");
}

// Rests the mouse on the middle of a control, as real input, and prints the text
// of the tooltip of the program's that shows then.
void printToolTip(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    const DWORD program = processOf(control);
    const auto shownTip = [program]() -> HWND {
        for (HWND window : topLevelWindows())
            if (className(window) == TOOLTIPS_CLASSW && IsWindowVisible(window) && processOf(window) == program)
                return window;
        return nullptr;
    };
    // Off the window first, until no tip shows, so that coming onto the control is a move the program sees.
    SetCursorPos(0, 0);
    if (!waitFor([&shownTip]() -> HWND { return shownTip() ? nullptr : GetDesktopWindow(); }, 10))
        throw DriverError("a tooltip stays with the mouse away");
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(move));
    const HWND tip = waitFor(shownTip, 10);
    if (!tip)
        throw DriverError("no tooltip shows");
    writeLine(toUtf8(windowText(tip)));
}

// Posted, not sent: a sent click would not return while the prompt it opens is up.
void click(HWND button)
{
    PostMessageW(button, BM_CLICK, 0, 0);
}

HWND upDown()
{
    const std::vector<HWND> upDowns = childrenOfClass(requireMainWindow(), UPDOWN_CLASSW);
    if (upDowns.size() != 1)
        throw DriverError("not exactly one up-down control");
    return upDowns.front();
}

void setSpinText(const std::wstring &text)
{
    DWORD_PTR buddy = 0;
    SendMessageTimeoutW(upDown(), UDM_GETBUDDY, 0, 0, SMTO_ABORTIFHUNG, 5000, &buddy);
    if (!buddy)
        throw DriverError("the up-down control has no buddy");
    DWORD_PTR result = 0;
    SendMessageTimeoutW(reinterpret_cast<HWND>(buddy), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
}

// Title, text, whether the main window owns it, and the buttons' texts joined by "|".
void printMessageBox(double seconds)
{
    HWND box = requireMessageBox(seconds);
    std::wstring text;
    std::wstring buttons;
    for (HWND child : descendants(box)) {
        const std::wstring childText = windowText(child);
        if (className(child) == L"Static" && !childText.empty())
            text += childText;
        if (className(child) == L"Button")
            buttons += (buttons.empty() ? L"" : L"|") + childText;
    }
    writeLine(toUtf8(captionOf(box)));
    writeLine(toUtf8(text));
    const HWND owner = GetWindow(box, GW_OWNER);
    writeLine(owner && owner == mainWindow() ? "owned by the main window" : "not owned by the main window");
    writeLine(toUtf8(buttons));
}

// Dismisses the program's message box by its button, the Escape key or its
// close box, and waits until it is gone.
void dismissMessageBox(const std::wstring &how)
{
    HWND box = requireMessageBox(10);
    const std::vector<HWND> buttons = childrenOfClass(box, L"Button");
    if (buttons.size() != 1)
        throw DriverError("the message box has not exactly one button");
    if (how == L"ok") {
        click(buttons.front());
    } else if (how == L"escape") {
        PostMessageW(buttons.front(), WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(buttons.front(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
    } else if (how == L"close-box") {
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        throw DriverError("dismiss by ok, escape or close-box");
    }
    if (!waitFor([box]() -> HWND { return IsWindow(box) ? nullptr : box; }, 10))
        throw DriverError("the message box stays");
}

INPUT keyInput(WORD key, DWORD flags)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

// Key presses as real input, to whichever window has the keyboard: named keys
// ("tab", "shift+tab", "return", "space", "escape", "up", "down", "alt+f4")
// or else each character of the token. Waits after each press until the
// program is idle again.
void typeKeys(int count, wchar_t **tokens)
{
    static const std::map<std::wstring, std::vector<WORD>> named {
        {L"tab", {VK_TAB}}, {L"shift+tab", {VK_SHIFT, VK_TAB}}, {L"return", {VK_RETURN}}, {L"space", {VK_SPACE}},
        {L"escape", {VK_ESCAPE}}, {L"up", {VK_UP}}, {L"down", {VK_DOWN}}, {L"alt+f4", {VK_MENU, VK_F4}}};
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processOf(requireMainWindow()));
    const auto press = [process](const std::vector<WORD> &keys) {
        std::vector<INPUT> inputs;
        for (WORD key : keys)
            inputs.push_back(keyInput(key, 0));
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            inputs.push_back(keyInput(*key, KEYEVENTF_KEYUP));
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        WaitForInputIdle(process, 2000);
        std::this_thread::sleep_for(50ms);
    };
    for (int i = 0; i < count; ++i) {
        const std::wstring token = tokens[i];
        if (const auto key = named.find(token); key != named.end()) {
            press(key->second);
            continue;
        }
        for (wchar_t character : token) {
            const SHORT scan = VkKeyScanW(character);
            if (scan == -1)
                throw DriverError("a character the keyboard layout has no key for");
            std::vector<WORD> keys;
            if (scan & 0x100)
                keys.push_back(VK_SHIFT);
            keys.push_back(LOBYTE(scan));
            press(keys);
        }
    }
    CloseHandle(process);
}

// The clipboard opened with a real owner window for the object's lifetime:
// Wine lets a second open with no owner through. Another program may hold
// the clipboard for a moment (Wine's X bridge does), so opening is retried.
class OpenClipboardSession final {
public:
    OpenClipboardSession()
        : owner_(CreateWindowExW(0, L"STATIC", L"Pastrel test driver", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
        if (!waitFor([this]() -> HWND { return OpenClipboard(owner_) ? owner_ : nullptr; }, 5)) {
            DestroyWindow(owner_);
            throw DriverError("cannot open the clipboard");
        }
    }
    ~OpenClipboardSession()
    {
        CloseClipboard();
        DestroyWindow(owner_);
    }
    OpenClipboardSession(const OpenClipboardSession &) = delete;
    OpenClipboardSession &operator=(const OpenClipboardSession &) = delete;

private:
    HWND owner_;
};

// The clipboard's text in this format, up to its NUL.
template <typename Character>
std::basic_string<Character> clipboardText(UINT format)
{
    const OpenClipboardSession session;
    HANDLE data = GetClipboardData(format);
    if (!data)
        throw DriverError("the clipboard holds no text of that format");
    const std::basic_string_view<Character> stored(static_cast<const Character *>(GlobalLock(data)),
                                                   GlobalSize(data) / sizeof(Character));
    std::basic_string<Character> text(stored.substr(0, stored.find(Character())));
    GlobalUnlock(data);
    return text;
}

// The CF_TEXT bytes up to their NUL, unchanged.
void dumpClipboard()
{
    writeOut(clipboardText<char>(CF_TEXT));
}

// The CF_UNICODETEXT text up to its NUL, as UTF-8.
void dumpUnicodeClipboard()
{
    writeOut(toUtf8(clipboardText<wchar_t>(CF_UNICODETEXT)));
}

// Pastes the clipboard into an edit control of a window of its own, as a Unicode
// program's text field takes it, and prints the control's text as UTF-8.
void pasteIntoEdit()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"Paste target", WS_OVERLAPPEDWINDOW, 0, 0, 400, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 380, 24, window,
                                nullptr, nullptr, nullptr);
    if (!window || !edit)
        throw DriverError("cannot create the edit control");
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit, WM_PASTE, 0, 0);
    const std::wstring text = windowText(edit);
    DestroyWindow(window);
    writeOut(toUtf8(text));
}

// Keeps the clipboard open for the given time, as a busy program would.
void holdClipboard(double seconds)
{
    const OpenClipboardSession session;
    writeLine("held");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// One argument as the C runtime splits a command line: quoted, as Explorer
// quotes a dropped file's path, with the backslashes before a quote doubled.
std::wstring quoted(std::wstring_view argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        text += character;
        backslashes = 0;
    }
    text.append(2 * backslashes, L'\\');
    return text + L"\"";
}

// Starts a program from this side with the arguments on its UTF-16 command line,
// in the current folder, and ends with its exit code once it has ended.
int runProgram(int count, wchar_t **arguments)
{
    std::wstring commandLine = quoted(arguments[0]);
    for (int i = 1; i < count; ++i)
        commandLine += L" " + quoted(arguments[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(arguments[0], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw DriverError("cannot start the program: " + std::to_string(GetLastError()));
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

double secondsArgument(int argc, wchar_t **argv, int position, double fallback)
{
    return argc > position ? std::stod(argv[position]) : fallback;
}

int run(int argc, wchar_t **argv)
{
    if (argc < 2)
        throw DriverError("usage: driver wait-window TITLE [S] | controls | click TEXT | close | "
                          "set-spin TEXT | screenshot FILE.bmp | accessible | tooltip TEXT|up-down | prompt [S] | "
                          "dismiss ok|escape|close-box | clipboard | unicode-clipboard | paste-into-edit | hold-clipboard S | "
                          "type KEY... | run PROGRAM ARGUMENT...");
    const std::wstring command = argv[1];
    const std::wstring argument = argc > 2 ? argv[2] : L"";
    if (command == L"run" && argc > 2)
        return runProgram(argc - 2, argv + 2);
    if (command == L"wait-window")
        return waitFor([&] { return visibleWindowTitled(argument); }, secondsArgument(argc, argv, 3, 10)) ? 0 : 1;
    if (command == L"controls")
        printControls();
    else if (command == L"click")
        click(controlWithText(requireMainWindow(), argument));
    else if (command == L"close")
        PostMessageW(requireMainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (command == L"screenshot")
        saveScreenshot(argument);
    else if (command == L"accessible")
        printAccessibleNames();
    else if (command == L"tooltip" && argument == L"up-down")
        printToolTip(upDown());
    else if (command == L"tooltip")
        printToolTip(controlWithText(requireMainWindow(), argument));
    else if (command == L"set-spin")
        setSpinText(argument);
    else if (command == L"prompt")
        printMessageBox(secondsArgument(argc, argv, 2, 10));
    else if (command == L"dismiss")
        dismissMessageBox(argument);
    else if (command == L"clipboard")
        dumpClipboard();
    else if (command == L"unicode-clipboard")
        dumpUnicodeClipboard();
    else if (command == L"paste-into-edit")
        pasteIntoEdit();
    else if (command == L"type")
        typeKeys(argc - 2, argv + 2);
    else if (command == L"hold-clipboard")
        holdClipboard(secondsArgument(argc, argv, 2, 5));
    else
        throw DriverError("unknown command");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    // Places and sizes in the display's pixels, as the program, aware of the density, sees them.
    SetProcessDPIAware();
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "driver: %s\n", error.what());
        return 1;
    }
}
