#include "../ModalWatch.h"
#include "../Probe.h"

#include "Application.h"
#include "win32/Win32Backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <limits>

namespace probe {
namespace {

HWND Window(const fw::TControl& control)
{
    return fw::WindowOf(control);
}

// Runs the queue empty, the way the program's own loop would.
void Pump()
{
    MSG message;
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            fw::Deliver(message);
        Sleep(1);
    }
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool CentredOnScreen(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const auto centre = [](const RECT& r) { return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const auto [x, y] = centre(frame);
    const auto [screenX, screenY] = centre(monitor.rcWork);
    return std::abs(x - screenX) <= 1 && std::abs(y - screenY) <= 1;
}

HWND OpenBox()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM lParam) -> BOOL {
        if (IsWindowVisible(window) && ClassOf(window) == L"#32770") {
            *reinterpret_cast<HWND*>(lParam) = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

SeenBox Read(HWND box)
{
    SeenBox seen;
    seen.caption = fw::WindowText(box);
    constexpr int messageTextId = 0xFFFF;  // the message box's text control
    seen.text = fw::WindowText(GetDlgItem(box, messageTextId));
    // The icon control: 0x14 in Windows' message box, stc1 (0x440) in Wine's.
    HWND icon = GetDlgItem(box, 0x14);
    if (!icon)
        icon = GetDlgItem(box, 0x440);
    const auto shown = icon ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) : nullptr;
    if (!shown)
        seen.icon = BoxIcon::None;
    else
        seen.icon = shown == LoadIconW(nullptr, IDI_HAND) ? BoxIcon::Stop : BoxIcon::Other;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Button" && IsWindowVisible(child))
            seen.buttons.push_back(fw::WindowText(child));
    }
    // The box disables the program's windows while it is open.
    const fw::TForm* main = fw::Application->MainForm();
    seen.modal = main && !IsWindowEnabled(fw::WindowOf(*main));
    seen.centredOnScreen = CentredOnScreen(box);
    return seen;
}

// A thread timer: it keeps firing inside modal loops. One at a time is
// enough, as only the innermost watch ticks.
void (*timerTick)() = nullptr;

std::uintptr_t StartTimer(void (*tick)())
{
    timerTick = tick;
    return SetTimer(nullptr, 0, 5, [](HWND, UINT, UINT_PTR, DWORD) { timerTick(); });
}

void StopTimer(std::uintptr_t timer)
{
    KillTimer(nullptr, timer);
}

bool InModalLoop(const fw::TForm& form)
{
    return fw::BackendAccess::Of(form).inModalLoop;
}

const ModalLoop Loop{StartTimer, StopTimer, Pump, InModalLoop};

void PostKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    Pump();
}

}  // namespace

void ShowAndActivate(fw::TForm& form)
{
    form.Show();
    SetActiveWindow(fw::WindowOf(form));
    Pump();
}

std::string CaptionOf(const fw::TForm& form)
{
    return fw::WindowText(fw::WindowOf(form));
}

Bounds ClientSizeOf(const fw::TForm& form)
{
    RECT client;
    GetClientRect(fw::WindowOf(form), &client);
    const UINT dpi = fw::WindowDpi(fw::WindowOf(form));
    return {0, 0, MulDiv(client.right, 96, static_cast<int>(dpi)), MulDiv(client.bottom, 96, static_cast<int>(dpi))};
}

bool IsVisible(const fw::TForm& form)
{
    return IsWindowVisible(fw::WindowOf(form));
}

bool IsCentredOnScreen(const fw::TForm& form)
{
    return CentredOnScreen(fw::WindowOf(form));
}

bool IsModal(const fw::TForm& form)
{
    const fw::TForm* main = fw::Application->MainForm();
    return IsWindowVisible(fw::WindowOf(form)) && main && main != &form && !IsWindowEnabled(fw::WindowOf(*main));
}

void CloseByTitleBar(fw::TForm& form)
{
    SendMessageW(fw::WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
}

bool WhileShownModally(fw::TForm& form, const std::function<void()>& action,
                       const std::function<void()>& whileShown)
{
    return WhileShownModally(form, action, whileShown, Loop);
}

Bounds BoundsOf(const fw::TControl& control)
{
    RECT r;
    GetWindowRect(Window(control), &r);
    const HWND parent = GetParent(Window(control));
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    const int dpi = static_cast<int>(fw::WindowDpi(parent));
    return {MulDiv(r.left, 96, dpi), MulDiv(r.top, 96, dpi), MulDiv(r.right - r.left, 96, dpi),
            MulDiv(r.bottom - r.top, 96, dpi)};
}

std::string CaptionOf(const fw::TButton& button)
{
    return fw::WindowText(Window(button));
}

std::string CaptionOf(const fw::TLabel& label)
{
    return fw::WindowText(Window(label));
}

ShownFont FontOf(const fw::TLabel& label)
{
    LOGFONTW font{};
    const auto shown = reinterpret_cast<HFONT>(SendMessageW(Window(label), WM_GETFONT, 0, 0));
    if (!shown || !GetObjectW(shown, sizeof(font), &font))
        return {};
    const int dpi = static_cast<int>(fw::WindowDpi(Window(label)));
    return {fw::Narrow(font.lfFaceName, wcslen(font.lfFaceName)), MulDiv(std::abs(font.lfHeight), 96, dpi),
            font.lfUnderline != 0};
}

namespace {

std::vector<ShellCall>* shellCalls = nullptr;

HINSTANCE WINAPI RecordShellCall(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                 INT showCommand)
{
    const auto text = [](LPCSTR s) { return s ? std::string(s) : std::string("(null)"); };
    shellCalls->push_back({fw::FormOfWindow(owner), operation == nullptr, text(file), text(parameters),
                           text(directory), showCommand});
    constexpr INT_PTR opened = 42;
    return reinterpret_cast<HINSTANCE>(opened);
}

}  // namespace

std::vector<ShellCall> ShellCallsDuring(const std::function<void()>& action)
{
    std::vector<ShellCall> calls;
    shellCalls = &calls;
    fw::ShellExecuteAFunction& slot = fw::ShellExecuteSlot();
    const fw::ShellExecuteAFunction shell = slot;
    slot = RecordShellCall;
    action();
    slot = shell;
    shellCalls = nullptr;
    return calls;
}

// Window text ends at its first NUL.
bool EditHoldsNul()
{
    return false;
}

// Wine's edit control takes time quadratic in the text's length: 128 Ki
// characters take 20 s to set, 15 s to focus and 22 s to paint.
std::size_t LongestPracticalText()
{
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine ? 64 * 1024 : std::numeric_limits<std::size_t>::max();
}

void EnterText(fw::TEdit& edit, const std::string& text)
{
    SetWindowTextW(Window(edit), fw::Widen(text).c_str());
    const LRESULT end = GetWindowTextLengthW(Window(edit));
    SendMessageW(Window(edit), EM_SETSEL, static_cast<WPARAM>(end), end);
}

void TypeKeys(fw::TEdit& edit, const std::string& text)
{
    for (char c : text)
        PostMessageW(Window(edit), WM_CHAR, static_cast<WPARAM>(c), 1);
    Pump();
}

std::string TextOf(const fw::TEdit& edit)
{
    return fw::WindowText(Window(edit));
}

void Select(fw::TEdit& edit, int start, int length)
{
    SendMessageW(Window(edit), EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

std::string SelectedText(const fw::TEdit& edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Window(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const int length = GetWindowTextLengthW(Window(edit));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(Window(edit), text.data(), length + 1);
    return fw::Narrow(text.data() + start, end - start);
}

void Focus(fw::TControl& control)
{
    const HWND window = Window(control);
    // A button gets the focus as Tab gives it, through the dialog manager,
    // which makes it the default while it has the focus. (For an edit that
    // would also select all its text.)
    if (SendMessageW(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        SendMessageW(GetAncestor(window, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    else
        SetFocus(window);
    Pump();
}

bool HasFocus(const fw::TControl& control)
{
    return GetFocus() == Window(control);
}

void Click(fw::TControl& control)
{
    // The system gives no mouse input to a disabled window, as the windows
    // under a modal one are.
    if (!IsWindowEnabled(GetAncestor(Window(control), GA_ROOT)))
        return;
    RECT client;
    GetClientRect(Window(control), &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(Window(control), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(Window(control), WM_LBUTTONUP, 0, centre);
    Pump();
}

void PressEnter()
{
    PostKey(GetFocus(), VK_RETURN);
}

void PressTab()
{
    PostKey(GetFocus(), VK_TAB);
}

bool TabWrapsAround()
{
    return true;
}

void PressEscape()
{
    PostKey(GetFocus(), VK_ESCAPE);
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = fw::Narrow(wide, wcslen(wide));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::string& text)
{
    const std::wstring wide = fw::Widen(text);
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    auto* buffer = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = L'\0';
    GlobalUnlock(data);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    }
}

std::vector<SeenBox> WithBoxes(const std::function<void()>& action)
{
    std::vector<SeenBox> seen;
    HWND dismissed = nullptr;  // until its dismissal is handled, the box stays open
    RunWatched(Loop, action, [&seen, &dismissed] {
        const HWND box = OpenBox();
        if (!box || box == dismissed)
            return;
        dismissed = box;
        seen.push_back(Read(box));
        const HWND first = FindWindowExW(box, nullptr, L"Button", nullptr);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(first), BN_CLICKED), reinterpret_cast<LPARAM>(first));
    });
    return seen;
}

}  // namespace probe
