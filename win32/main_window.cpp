#include "main_window.h"

#include "copy_run.h"
#include "message_boxes.h"
#include "resource.h"
#include "start_up.h"
#include "window_text.h"
#include "windows_clipboard.h"
#include "windows/windows_code_page.h"

#include <algorithm>
#include <cwchar>
#include <numeric>
#include <tuple>
#include <stdexcept>
#include <utility>

#include <commctrl.h>

namespace win32 {

enum FontKind : int { kDefaultFont, kBoldFont, kNoticeFont };

struct ControlDesign {
    MainWindow::ControlId id;
    const wchar_t *className;
    const char *text; // UTF-8
    DWORD style;
    DWORD extendedStyle;
    Placement place; // in the window's client area
    FontKind font;
    // Labels grow to fit their text, which at other densities need not scale exactly with the font.
    bool growsWithText = false;
};

namespace {

// The designed sizes at 96 dots per inch; everything scales from them.
constexpr int kDesignedDpi = USER_DEFAULT_SCREEN_DPI;
constexpr SIZE kOuterSize{441, 337};
constexpr int kGroupLeft = 20;
constexpr int kGroupTop = 80;
// The spin control's edit and arrows share its designed 42 × 22.
constexpr int kSpinLeft = 209;
constexpr int kSpinWidth = 42;
constexpr int kArrowsWidth = 17;

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButton = WS_CHILD | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL;

constexpr char kAddressesPerLineName[] = "Количество E-mail адресов в строке :";

// In creation order, which is the z-order. Screen readers name an edit by the
// label just before it there, so each label comes right before what it names;
// the controls that take the focus come in the tab order.
constexpr ControlDesign kControls[] = {
    {MainWindow::kHeading, WC_STATICW, "Программа копирует E-mail адреса строками в буфер",
     WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, {16, 8, 402, 16}, kBoldFont},
    {MainWindow::kLinesCopiedLabel, WC_STATICW, "Строк скопировано :", kLabel, 0, {235, 85, 105, 13}, kDefaultFont,
     true},
    {MainWindow::kLinesCopiedCounter, WC_STATICW, "0", kLabel, 0, {345, 85, 6, 13}, kDefaultFont, true},
    {MainWindow::kDoneNotice, WC_STATICW, "Все строки скопированы!", kLabel & ~WS_VISIBLE, 0, {95, 200, 253, 24},
     kNoticeFont, true},
    {MainWindow::kCopyButton, WC_BUTTONW, "Копировать в буфер", kButton | WS_VISIBLE, 0, {125, 231, 181, 35},
     kBoldFont},
    {MainWindow::kAddressesPerLineLabel, WC_STATICW, kAddressesPerLineName, kLabel, 0, {18, 49, 188, 13},
     kDefaultFont, true},
    {MainWindow::kAddressesPerLine, WC_EDITW, "15", kEdit, WS_EX_CLIENTEDGE,
     {kSpinLeft, 46, kSpinWidth - kArrowsWidth, 22}, kDefaultFont},
    // An up-down shows no text; its own is the name screen readers give its arrows.
    {MainWindow::kAddressesPerLineArrows, UPDOWN_CLASSW, kAddressesPerLineName,
     WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_HOTTRACK | UDS_NOTHOUSANDS, 0,
     {kSpinLeft + kSpinWidth - kArrowsWidth, 46, kArrowsWidth, 22}, kDefaultFont},
    {MainWindow::kCountsGroup, WC_BUTTONW, "Количество адресов", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0,
     {kGroupLeft, kGroupTop, 196, 111}, kDefaultFont},
    {MainWindow::kTotalLabel, WC_STATICW, "всего в файле:", kLabel, 0, {kGroupLeft + 15, kGroupTop + 30, 76, 13},
     kDefaultFont, true},
    {MainWindow::kTotalCounter, WC_EDITW, "0", kEdit | ES_READONLY, WS_EX_CLIENTEDGE,
     {kGroupLeft + 100, kGroupTop + 25, 71, 21}, kDefaultFont},
    {MainWindow::kReadLabel, WC_STATICW, "прочитано:", kLabel, 0, {kGroupLeft + 15, kGroupTop + 50, 55, 13},
     kDefaultFont, true},
    {MainWindow::kReadCounter, WC_EDITW, "0", kEdit | ES_READONLY, WS_EX_CLIENTEDGE,
     {kGroupLeft + 100, kGroupTop + 45, 71, 21}, kDefaultFont},
    {MainWindow::kRemainingLabel, WC_STATICW, "осталось:", kLabel, 0, {kGroupLeft + 15, kGroupTop + 70, 50, 13},
     kDefaultFont, true},
    {MainWindow::kRemainingCounter, WC_EDITW, "0", kEdit | ES_READONLY, WS_EX_CLIENTEDGE,
     {kGroupLeft + 100, kGroupTop + 65, 71, 21}, kDefaultFont},
    {MainWindow::kExitButton, WC_BUTTONW, "Выход", kButton | WS_DISABLED, 0, {180, 270, 66, 25}, kBoldFont},
};

constexpr char kCopyButtonTip[] = "Копировать строку адресов в буфер";
constexpr char kAddressesPerLineTip[] = "Рекомендую 15";

struct FontDesign {
    int characterHeight; // "MS Sans Serif" at 96 dpi: 11 pixels is 8 points
    int cellHeight;      // what its text then measures
    bool bold;
};
constexpr FontDesign kFonts[] = {{11, 13, false}, {13, 16, true}, {19, 24, true}};

// At 96 dpi the bitmap "MS Sans Serif" the window was designed in. Its bitmaps
// come in few sizes, so at any other density the TrueType "Microsoft Sans Serif",
// drawn to the same design and metrics, with the text's cell scaled (a positive
// height asks for the cell). Where that face is missing, the font mapper takes
// the nearest TrueType one.
Font makeFont(FontKind kind, UINT dpi)
{
    const FontDesign &design = kFonts[kind];
    LOGFONTW description{};
    description.lfWeight = design.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    if (dpi == kDesignedDpi) {
        description.lfHeight = -design.characterHeight;
        std::wcscpy(description.lfFaceName, L"MS Sans Serif");
    } else {
        description.lfHeight = ::MulDiv(design.cellHeight, static_cast<int>(dpi), kDesignedDpi);
        description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::wcscpy(description.lfFaceName, L"Microsoft Sans Serif");
    }
    Font font(::CreateFontIndirectW(&description));
    if (!font)
        throw std::runtime_error("Cannot create the window's fonts");
    return font;
}

bool rowsMeet(const Placement &a, const Placement &b)
{
    return a.y < b.bottom() && b.y < a.bottom();
}

bool contains(const Placement &outer, const Placement &inner)
{
    return outer.x <= inner.x && inner.right() <= outer.right() && outer.y <= inner.y
           && inner.bottom() <= outer.bottom();
}

void moveTo(HWND window, const Placement &place)
{
    ::SetWindowPos(window, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::size_t indexOf(MainWindow::ControlId id)
{
    return static_cast<std::size_t>(std::find_if(std::begin(kControls), std::end(kControls),
                                                 [id](const ControlDesign &design) { return design.id == id; })
                                    - std::begin(kControls));
}

bool isCounter(int id)
{
    return id == MainWindow::kTotalCounter || id == MainWindow::kReadCounter || id == MainWindow::kRemainingCounter;
}

} // namespace

void MainWindow::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &MainWindow::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PASTREL), IMAGE_ICON,
                                                        0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PASTREL), IMAGE_ICON,
                                                          ::GetSystemMetrics(SM_CXSMICON),
                                                          ::GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassExW(&windowClass))
        throw std::runtime_error("Cannot register the window class");
}

MainWindow::MainWindow(HINSTANCE instance, DpiLookup dpiOf, std::string listPath)
    : instance_(instance), dpiOf_(dpiOf), listPath_(std::move(listPath))
{
    // Made centred at the designed density; where WM_CREATE finds another, the
    // whole window scales and is centred again. The window procedure keeps
    // window_ from WM_NCCREATE on, so that WM_CREATE can build the controls.
    const Placement designed = centredOnDesktop();
    if (!::CreateWindowExW(0, kClassName, L"Pastrel", WS_OVERLAPPEDWINDOW, designed.x, designed.y, designed.width,
                           designed.height, nullptr, nullptr, instance, this))
        throw std::runtime_error("Cannot create the window");
    if (dpi_ != kDesignedDpi)
        moveTo(window_, centredOnDesktop());
}

void MainWindow::showTotal(std::int64_t total)
{
    setText(kTotalCounter, total);
    setText(kRemainingCounter, total);
}

void MainWindow::showProgress(std::int64_t read, std::int64_t remaining)
{
    setText(kReadCounter, read);
    setText(kRemainingCounter, remaining);
}

void MainWindow::showLinesCopied(std::int64_t lines)
{
    setText(kLinesCopiedCounter, lines);
    // The counter grows to the right as its number gets longer.
    const Placement place = layOut(shownTexts())[indexOf(kLinesCopiedCounter)];
    ::SetWindowPos(control(kLinesCopiedCounter), nullptr, 0, 0, place.width, place.height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::showDone()
{
    ::EnableWindow(control(kCopyButton), FALSE);
    showControl(kCopyButton, false);
    showControl(kDoneNotice, true);
    ::EnableWindow(control(kExitButton), TRUE);
    showControl(kExitButton, true);
    // Only the exit button is left to press.
    ::SetFocus(control(kExitButton));
}

void MainWindow::endWithError(const std::string &message)
{
    showError(window_, message);
    ::PostMessageW(window_, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<MainWindow *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // No exception may leave a window procedure: what a handler did not report is reported here.
    try {
        return self->handleMessage(message, wParam, lParam);
    } catch (const std::exception &error) {
        reportError(window, error);
    } catch (...) {
        reportError(window, std::runtime_error("Unknown error"));
    }
    return 0;
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            onDeactivate();
        else if (!HIWORD(wParam)) // a minimised window gets the keyboard back when it is restored
            onActivate();
        return 0;
    case kCheckAddressFileMessage:
        onCheckAddressFile();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            onCommand(LOWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<const NMHDR *>(lParam));
    case WM_SETCURSOR:
        // The mouse over the window, or over a control, which asks its parent first:
        // the tips are made then, not while the window is starting.
        if (!toolTips_)
            createToolTips();
        return ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MainWindow::onCreate()
{
    dpi_ = dpiOf_(window_);
    createFonts();
    createControls();
}

// Keeps the keyboard on the control that had it, as a dialog does.
void MainWindow::onDeactivate()
{
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(window_, focus))
        focusBeforeDeactivation_ = focus;
}

// The first activation also starts the check of the address list file, once the window is up.
void MainWindow::onActivate()
{
    HWND focus = focusBeforeDeactivation_;
    if (!focus || !::IsWindowEnabled(focus) || !::IsWindowVisible(focus))
        focus = ::GetNextDlgTabItem(window_, nullptr, FALSE);
    ::SetFocus(focus ? focus : window_);
    if (!addressFileChecked_) {
        addressFileChecked_ = true;
        ::PostMessageW(window_, kCheckAddressFileMessage, 0, 0);
    }
}

void MainWindow::onCheckAddressFile()
{
    runReportingErrors(window_, [this] { total_ = addresses::checkAddressFile(listPath_, *this); });
}

void MainWindow::onCommand(int id)
{
    switch (id) {
    case IDOK: // Enter, on whichever control has the keyboard
        pressFocusedButton();
        break;
    case kCopyButton:
        onCopyButton();
        break;
    case kExitButton:
        onExitButton();
        break;
    }
}

LRESULT MainWindow::onNotify(const NMHDR &header)
{
    if (header.idFrom == kAddressesPerLineArrows && header.code == UDN_DELTAPOS) {
        addressesPerLine_.step(reinterpret_cast<const NMUPDOWN &>(header).iDelta);
        return TRUE; // the step is taken; the up-down must not take one of its own
    }
    return 0;
}

// The read-only counters keep an edit's window colour, as editable ones have.
LRESULT MainWindow::onControlColour(HDC context, HWND control)
{
    if (!isCounter(::GetDlgCtrlID(control)))
        return ::DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                reinterpret_cast<LPARAM>(control));
    ::SetTextColor(context, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(context, ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
}

void MainWindow::onDpiChanged(UINT dpi, const RECT &suggested)
{
    dpi_ = dpi;
    // The controls hold the old fonts until they are given the new ones.
    const auto oldFonts = std::move(fonts_);
    createFonts();
    layOutControls();
    moveTo(window_, placementOf(suggested));
}

void MainWindow::onDestroy()
{
    ::PostQuitMessage(0);
}

void MainWindow::onCopyButton()
{
    // Leaving the spin control corrects a typed value to the range before the run reads it.
    ::SetFocus(control(kCopyButton));
    const addresses::RunStart start{total_, addressesPerLine_.value()};
    runReportingErrors(window_, [this, &start] {
        WindowsClipboard clipboard(window_);
        WarningPrompt prompt(window_);
        addresses::copyAddressFile(listPath_, start, *this, clipboard, prompt);
    });
}

void MainWindow::onExitButton()
{
    ::PostMessageW(window_, WM_CLOSE, 0, 0);
}

void MainWindow::pressFocusedButton()
{
    const HWND focus = ::GetFocus();
    if (!focus || !::IsWindowEnabled(focus))
        return;
    if (focus == control(kCopyButton))
        onCopyButton();
    else if (focus == control(kExitButton))
        onExitButton();
}

void MainWindow::createFonts()
{
    for (const FontKind kind : {kDefaultFont, kBoldFont, kNoticeFont})
        fonts_[kind] = makeFont(kind, dpi_);
}

// Each control made where it belongs, at its size and in its font: the window is
// not shown yet, so nothing is moved or redrawn.
void MainWindow::createControls()
{
    std::vector<std::wstring> texts;
    for (const ControlDesign &design : kControls)
        texts.push_back(addresses::wideFromUtf8(design.text));
    const std::vector<Placement> places = layOut(texts);
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlDesign &design = kControls[i];
        const std::wstring &text = texts[i];
        const Placement &place = places[i];
        const HWND child = ::CreateWindowExW(design.extendedStyle, design.className, text.c_str(), design.style,
                                             place.x, place.y, place.width, place.height, window_,
                                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance_,
                                             nullptr);
        if (!child)
            throw std::runtime_error("Cannot create the window's controls");
        controls_[design.id - kHeading] = child;
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[design.font].get()), FALSE);
    }
    RECT arrows{};
    ::GetWindowRect(control(kAddressesPerLineArrows), &arrows);
    arrowsOwnWidth_ = placementOf(arrows).width;
    addressesPerLine_.attach(control(kAddressesPerLine), control(kAddressesPerLineArrows));
    placeArrows(places[indexOf(kAddressesPerLineArrows)]);
}

// An up-down makes itself a width of its own when it is made and again when it
// takes its edit (Wine's does; 16 px at any density): at the designed density
// it keeps that width, as the window always had it, and at any other it is
// given its place, scaled.
void MainWindow::placeArrows(const Placement &place)
{
    moveTo(control(kAddressesPerLineArrows),
           {place.x, place.y, dpi_ == kDesignedDpi ? arrowsOwnWidth_ : place.width, place.height});
}

void MainWindow::createToolTips()
{
    // TTS_ALWAYSTIP: the tips show even while another window is active.
    toolTips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                  instance_, nullptr);
    const auto addTip = [this](ControlId id, const char *tip) {
        std::wstring text = addresses::wideFromUtf8(tip);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control(id));
        tool.lpszText = text.data();
        ::SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    addTip(kCopyButton, kCopyButtonTip);
    addTip(kAddressesPerLine, kAddressesPerLineTip);
    addTip(kAddressesPerLineArrows, kAddressesPerLineTip);
}

// At a new density: every control in the new fonts, moved and resized, and redrawn.
void MainWindow::layOutControls()
{
    const std::vector<Placement> places = layOut(shownTexts());
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlDesign &design = kControls[i];
        const HWND child = control(design.id);
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[design.font].get()), TRUE);
        moveTo(child, places[i]);
    }
    placeArrows(places[indexOf(kAddressesPerLineArrows)]);
}

// On the desktop at the current density: the whole window scales with it, so
// that the scaled controls fit in it.
Placement MainWindow::centredOnDesktop() const
{
    const int width = scaled(kOuterSize.cx);
    const int height = scaled(kOuterSize.cy);
    const int left = std::max(0, (::GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2);
    const int top = std::max(0, (::GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2);
    return {::GetSystemMetrics(SM_XVIRTUALSCREEN) + left, ::GetSystemMetrics(SM_YVIRTUALSCREEN) + top, width, height};
}

// Every control's place at the current density, in the design's order: the
// designed places scaled; a label grown right and down to
// show all its text, which at other densities need not scale with the font;
// whatever stands to the right of a control that grew, in its row, moved right
// by as much; a group widened by what grew inside it.
std::vector<Placement> MainWindow::layOut(const std::vector<std::wstring> &texts) const
{
    const MeasuringContext context;
    const std::size_t count = std::size(kControls);
    std::vector<Placement> places(count);
    std::vector<int> shift(count, 0);
    std::vector<int> growth(count, 0);
    // By designed right edges, narrower first: what a control moves or widens with is placed before it.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        const auto key = [](std::size_t i) {
            return std::tuple(kControls[i].place.right(), kControls[i].place.width, i);
        };
        return key(a) < key(b);
    });
    for (const std::size_t j : order) {
        const ControlDesign &design = kControls[j];
        // A column (controls of one designed left edge) moves as one.
        for (const ControlDesign &inColumn : kControls) {
            if (inColumn.place.x != design.place.x)
                continue;
            for (std::size_t i = 0; i < count; ++i) {
                const Placement &other = kControls[i].place;
                if (other.right() <= inColumn.place.x && rowsMeet(other, inColumn.place)
                    && !contains(other, inColumn.place))
                    shift[j] = std::max(shift[j], shift[i] + growth[i]);
            }
        }
        // The edges scale, so that controls that meet as designed still meet.
        const Placement &designed = design.place;
        Placement &place = places[j];
        place = {scaled(designed.x), scaled(designed.y), scaled(designed.right()) - scaled(designed.x),
                 scaled(designed.bottom()) - scaled(designed.y)};
        if (design.growsWithText) {
            const SIZE extent = context.extent(texts[j], fonts_[design.font].get());
            growth[j] = std::max(0, static_cast<int>(extent.cx) - place.width);
            place.height = std::max(place.height, static_cast<int>(extent.cy));
        }
        for (std::size_t i = 0; i < count; ++i)
            if (i != j && contains(design.place, kControls[i].place))
                growth[j] = std::max(growth[j], shift[i] + growth[i] - shift[j]);
        place.x += shift[j];
        place.width += growth[j];
    }
    return places;
}

std::vector<std::wstring> MainWindow::shownTexts() const
{
    std::vector<std::wstring> texts;
    for (const ControlDesign &design : kControls)
        texts.push_back(windowText(control(design.id)));
    return texts;
}

int MainWindow::scaled(int pixels) const
{
    return ::MulDiv(pixels, static_cast<int>(dpi_), kDesignedDpi);
}

HWND MainWindow::control(ControlId id) const
{
    return controls_[id - kHeading];
}

void MainWindow::setText(ControlId id, std::int64_t number)
{
    ::SetWindowTextW(control(id), std::to_wstring(number).c_str());
}

void MainWindow::showControl(ControlId id, bool shown)
{
    ::ShowWindow(control(id), shown ? SW_SHOW : SW_HIDE);
}

} // namespace win32
