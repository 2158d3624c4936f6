/*
 * Puts forms on Win32 windows that get a dialog's keyboard handling. Setters mostly store values
 * and mark the layout pending; the window is made when WindowOf first needs it, and Show applies
 * pending changes. The window's user data points back to its TForm, which is how FormProc and
 * FormOfWindow find the form from a handle. ShowModal runs its own message loop until FormProc, on
 * WM_CLOSE, clears the flag the two share.
 */
#include "Win32Backend.h"

#include "../Application.h"

#include <cctype>
#include <utility>

namespace fw {
namespace {

constexpr wchar_t FormClass[] = L"HalvexForm";

DWORD StyleFor(TBorderStyle style, TBorderIcons icons)
{
    DWORD result = WS_CAPTION | WS_CLIPCHILDREN;
    // A tool window ignores the border icons: it has a system menu even when SystemMenu is off.
    if (style == TBorderStyle::ToolWindow)
        return result | WS_SYSMENU;
    if (icons.SystemMenu)
        result |= WS_SYSMENU;
    if (icons.Minimize)
        result |= WS_MINIMIZEBOX;
    // Maximize counts only here, so a form of fixed size gets no maximize box even when the icon
    // is set.
    if (style == TBorderStyle::Sizeable) {
        result |= WS_THICKFRAME;
        if (icons.Maximize)
            result |= WS_MAXIMIZEBOX;
    }
    return result;
}

DWORD ExStyleFor(TBorderStyle style)
{
    return style == TBorderStyle::ToolWindow ? WS_EX_TOOLWINDOW : WS_EX_CONTROLPARENT;
}

// Valid only once WM_NCCREATE has stored the form's pointer; FormProc checks for it before
// calling.
TForm::Impl& ImplOf(HWND window)
{
    return BackendAccess::Of(*reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
}

TControl* ControlWithId(TForm::Impl& form, int id)
{
    for (TControl* control : form.controls) {
        if (BackendAccess::Of(*control).id == id)
            return control;
    }
    return nullptr;
}

TControl* ControlOfWindow(TForm::Impl& form, HWND window)
{
    for (TControl* control : form.controls) {
        if (BackendAccess::Of(*control).window == window)
            return control;
    }
    return nullptr;
}

// The big and the small icon, in the sizes the system asks for at the DPI.
void ApplyIcon(const TForm::Impl& form)
{
    if (form.icon.empty())
        return;
    for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int size = SystemMetric(metric, form.dpi);
        // LR_SHARED leaves the handles to the system, so nothing here destroys them.
        const HANDLE icon = LoadImageW(Instance(), form.icon.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED);
        SendMessageW(form.window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

// Frame and size follow the border style and the client size, at the DPI.
void ApplyFrame(TForm::Impl& form)
{
    const DWORD style = StyleFor(form.borderStyle, form.borderIcons);
    const DWORD exStyle = ExStyleFor(form.borderStyle);
    // WS_VISIBLE is carried over because StyleFor never sets it; without it a shown form would
    // lose its visible state on each new layout.
    SetWindowLongPtrW(form.window, GWL_STYLE, static_cast<LONG_PTR>((GetWindowLongPtrW(form.window, GWL_STYLE) & WS_VISIBLE) | style));
    SetWindowLongPtrW(form.window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    // The client size is kept in 96 DPI pixels: 400 by 300 at 144 DPI becomes 600 by 450.
    // AdjustFrame then grows the rectangle outwards, so left and top may go negative and the
    // window size must be taken as differences.
    RECT frame{0, 0, Scale(form.clientWidth, form.dpi), Scale(form.clientHeight, form.dpi)};
    AdjustFrame(frame, style, exStyle, form.dpi);
    SetWindowPos(form.window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CentreOnScreen(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centres in the work area, which leaves out the taskbar: 800 by 600 in a work area of 1920 by
    // 1040 at the origin lands at 560, 220. Adding work.left and work.top keeps it on the right
    // monitor.
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The other forms are disabled while one is shown modally.
void EnableOtherForms(HWND modal, bool enable)
{
    // The callback captures nothing, so its inputs travel through the LPARAM. The local may be
    // passed by address because EnumThreadWindows returns only after the last callback.
    struct Request {
        HWND modal;
        BOOL enable;
    } request{modal, enable ? TRUE : FALSE};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM lParam) -> BOOL {
        const auto* request = reinterpret_cast<const Request*>(lParam);
        if (window != request->modal && FormOfWindow(window))
            EnableWindow(window, request->enable);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&request));
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // CreateWindows passes the TForm as the creation parameter; storing it here lets the later
        // messages find their form.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Some messages arrive before WM_NCCREATE, when there is no form yet to look up.
    if (!GetWindowLongPtrW(window, GWLP_USERDATA))
        return DefDlgProcW(window, message, wParam, lParam);
    TForm::Impl& form = ImplOf(window);

    switch (message) {
    case WM_COMMAND:
        // Both codes are 0, as is the high word of the dialog manager's IDCANCEL. A real click
        // carries the control's window in lParam, so a control whose own id equals IDCANCEL is not
        // redirected to cancelId.
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == STN_CLICKED) {
            // The dialog manager reports Escape as IDCANCEL: it clicks the cancel button.
            const int id = LOWORD(wParam) == IDCANCEL && !lParam ? form.cancelId : LOWORD(wParam);
            if (TControl* control = ControlWithId(form, id)) {
                if (auto& command = BackendAccess::Of(*control).command)
                    command();
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
        // A static window that is not in the form's list falls through to the default colours.
        if (TControl* control = ControlOfWindow(form, reinterpret_cast<HWND>(lParam))) {
            const TControl::Impl& label = BackendAccess::Of(*control);
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ColorRef(label.font ? label.font->Color : form.font.Color));
            // A transparent label shows the form behind it. The form clips its
            // children, so only the label itself can paint that, and the form's
            // background is plain: its brush is exactly what lies behind.
            SetBkMode(dc, label.transparent ? TRANSPARENT : OPAQUE);
            SetBkColor(dc, ColorRef(form.color));
            return reinterpret_cast<LRESULT>(BrushOf(form.color));
        }
        break;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(form.color));
        // Nonzero says the background is done, so the default handling does not erase it again in
        // another colour.
        return 1;
    }
    case WM_DPICHANGED: {
        form.dpi = HIWORD(wParam);
        // LayOut sizes the window itself, so the system's suggested rectangle is applied after it
        // and has the last word on position and size.
        LayOut(form);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    // No branch destroys the window: closing the main form ends the message loop, closing a modal
    // form ends ShowModal, and another form is just hidden and can be shown again.
    case WM_CLOSE: {
        TForm* self = FormOfWindow(window);
        if (self == Application->MainForm()) {
            PostQuitMessage(0);
        } else if (form.inModalLoop) {
            // A result set before closing is kept; only a form closed without one reports Cancel.
            if (form.modalResult == TModalResult::None)
                form.modalResult = TModalResult::Cancel;
            form.inModalLoop = false;
            PostMessageW(window, WM_NULL, 0, 0);  // wakes the modal loop to see that
        } else {
            ShowWindow(window, SW_HIDE);
        }
        return 0;
    }
    default:
        break;
    }
    // The dialog manager gives the form a dialog's keyboard: Tab, Enter for the
    // default button, focus kept across activation.
    return DefDlgProcW(window, message, wParam, lParam);
}

ATOM RegisterFormClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = FormProc;
    // DefDlgProcW keeps its state in these extra bytes, so the class must reserve them.
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FormClass;
    return RegisterClassExW(&windowClass);
}

// The form's window and its controls', laid out at the DPI they come up on.
void CreateWindows(TForm::Impl& form)
{
    FormOfWindow(nullptr);  // registers the window class on first use
    const TForm* main = Application->MainForm();
    // The main form's window is made first if need be, and owns the others. The main form must not
    // ask for itself: its handle is still null here, so WindowOf would come back to this function
    // without end.
    const HWND owner = main && main != &form.self ? WindowOf(*main) : nullptr;
    // The size starts at zero because the DPI is known only once the window exists; LayOut sets
    // the real one.
    form.window = CreateWindowExW(ExStyleFor(form.borderStyle), FormClass, Widen(form.caption).c_str(),
                                  StyleFor(form.borderStyle, form.borderIcons), CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                                  owner, nullptr, Instance(), &form.self);
    // From here on the window holds the caption, and SetCaption writes straight to it.
    form.caption = std::string();
    form.dpi = WindowDpi(form.window);
    for (TControl* control : form.controls)
        CreateControlWindow(*control, form.window);
    if (form.defaultId)
        SendMessageW(form.window, DM_SETDEFID, static_cast<WPARAM>(form.defaultId), 0);
    LayOut(form);
}

}  // namespace

// Tells forms from foreign windows by their class atom, so the user data is read as a TForm only
// where FormProc stored it. A null window gives nullptr but still registers the class.
TForm* FormOfWindow(HWND window)
{
    static const ATOM formClass = RegisterFormClass();
    if (!window || static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM)) != formClass)
        return nullptr;
    return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

// Needs the form's and the controls' windows to exist. It reapplies everything from the unscaled
// values, so repeated DPI changes add up no rounding errors.
void LayOut(TForm::Impl& form)
{
    form.layoutPending = false;
    form.scaledFont.Reset(CreateScaledFont(form.font, form.dpi));
    for (TControl* control : form.controls) {
        TControl::Impl& impl = BackendAccess::Of(*control);
        const RECT& b = impl.bounds;
        // Width and height are scaled by themselves, not as the difference of scaled edges: a
        // control 75 wide is 94 wide at 120 DPI wherever it starts.
        SetWindowPos(impl.window, nullptr, Scale(b.left, form.dpi), Scale(b.top, form.dpi),
                     Scale(b.right - b.left, form.dpi), Scale(b.bottom - b.top, form.dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        HFONT font = form.scaledFont.Get();
        // A control without a font of its own shares the form's scaled one.
        if (impl.font) {
            impl.scaledFont.Reset(CreateScaledFont(*impl.font, form.dpi));
            font = impl.scaledFont.Get();
        }
        SendMessageW(impl.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    ApplyFrame(form);
    ApplyIcon(form);
}

TForm::TForm() : impl_(std::make_unique<Impl>(*this)) {}

TForm::~TForm()
{
    // Destroying the window sends messages to FormProc, which still reads impl_; it is alive until
    // this body ends.
    if (impl_->window)
        DestroyWindow(impl_->window);
}

void TForm::SetCaption(const std::string& caption)
{
    if (impl_->window)
        SetWindowTextW(impl_->window, Widen(caption).c_str());
    else
        impl_->caption = caption;
}

// Sizes are in 96 DPI pixels. A visible form keeps its old size until the next layout, such as the
// one in Show.
void TForm::SetClientSize(int width, int height)
{
    impl_->clientWidth = width;
    impl_->clientHeight = height;
    impl_->layoutPending = true;
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    impl_->borderStyle = style;
    impl_->layoutPending = true;
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    impl_->borderIcons = icons;
    impl_->layoutPending = true;
}

void TForm::SetPosition(TPosition position)
{
    impl_->position = position;
}

void TForm::SetColor(TColor color)
{
    impl_->color = color;
    // TRUE asks for an erase, and it is WM_ERASEBKGND that paints the new colour.
    if (impl_->window)
        InvalidateRect(impl_->window, nullptr, TRUE);
}

void TForm::SetFont(const TFont& font)
{
    impl_->font = font;
    impl_->layoutPending = true;
}

void TForm::SetIcon(std::string_view name)
{
    // Icons are resources named like their files: "halvex-window" is HALVEX_WINDOW.
    impl_->icon.clear();
    // The cast to unsigned char matters: toupper is undefined for negative values.
    for (char c : name)
        impl_->icon += c == '-' ? L'_' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    impl_->layoutPending = true;
}

void TForm::Show()
{
    WindowOf(*this);  // made and laid out at the first showing
    if (impl_->layoutPending)
        LayOut(*impl_);
    // Tab order is the order of the children among themselves.
    const std::vector<TControl*> ordered = InTabOrder(impl_->controls);
    // Each window is placed just behind the previous one. With controls A, which has a name label
    // L, and B, the order becomes L, A, B, so the label directly precedes the control it names.
    HWND previous = HWND_TOP;
    for (const TControl* control : ordered) {
        if (const HWND nameLabel = BackendAccess::Of(*control).nameLabel) {
            SetWindowPos(nameLabel, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = nameLabel;
        }
        SetWindowPos(WindowOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = WindowOf(*control);
    }
    if (impl_->position == TPosition::ScreenCenter)
        CentreOnScreen(impl_->window);
    ShowWindow(impl_->window, SW_SHOWNORMAL);
    SetForegroundWindow(impl_->window);
    // Focus already inside the form is left where it is; otherwise the first control in tab order
    // gets it.
    if (!ordered.empty() && !IsChild(impl_->window, GetFocus()))
        SetFocus(WindowOf(*ordered.front()));
}

TModalResult TForm::ShowModal()
{
    EnableOtherForms(WindowOf(*this), false);
    // Both are set before Show, so that no result from an earlier showing survives and a close
    // during Show already ends the loop.
    impl_->modalResult = TModalResult::None;
    impl_->inModalLoop = true;
    Show();
    MSG message;
    while (impl_->inModalLoop) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW took the WM_QUIT off the queue, so it is posted again for the loop outside.
        if (got <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the outer loop ends too
            break;
        }
        Deliver(message);
    }
    // Still true when the loop was left by break; a later WM_CLOSE would otherwise take the modal
    // branch.
    impl_->inModalLoop = false;
    // Enable the owner before hiding, so that activation returns to it.
    EnableOtherForms(impl_->window, true);
    ShowWindow(impl_->window, SW_HIDE);
    return impl_->modalResult;
}

void TForm::Close()
{
    // Sent, not posted: FormProc has handled the close, as for the title bar's button, when this
    // returns.
    SendMessageW(WindowOf(*this), WM_CLOSE, 0, 0);
}

HWND WindowOf(const TForm& form)
{
    TForm::Impl& impl = BackendAccess::Of(form);
    if (!impl.window)
        CreateWindows(impl);
    return impl.window;
}

}  // namespace fw
