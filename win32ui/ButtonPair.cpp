/*
 * Runs the button pair as a child window whose messages pass from Proc to Handle. The repeater
 * decides the direction of a step and the wait before the next; this code supplies the mouse
 * capture, the timer and the repainting. Press starts capture and timer, Repeat sets the timer
 * anew at each tick, and Release ends both. The three callbacks are called unchecked, so none may
 * be empty.
 */
#include "ButtonPair.h"

#include "WindowProcedures.h"

#include <windowsx.h>

namespace pic::win32ui {

namespace {

constexpr wchar_t kButtonPairClass[] = L"PicSpinButtons";
constexpr UINT_PTR kRepeatTimer = 1;

} // namespace

ButtonPair::ButtonPair(HWND parent, std::function<void()> pressed, std::function<void(int)> step,
                       std::function<void(WPARAM, LPARAM)> wheeled)
    : pressed_(std::move(pressed)), step_(std::move(step)), wheeled_(std::move(wheeled)) {
    RegisterWindowClass(kButtonPairClass, Proc);
    // Created with no size; the owner places it through Handle(). `this` travels as the creation
    // parameter, by which Proc finds the object.
    window_ = CreateWindowExW(0, kButtonPairClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                              nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT CALLBACK ButtonPair::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* pair = WindowObject<ButtonPair>(window, message, lParam);
    if (pair == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Messages arrive before CreateWindowExW has returned and set window_, and Handle already
    // needs it for DefWindowProcW.
    if (pair->window_ == nullptr) {
        pair->window_ = window;
    }
    return pair->Handle(message, wParam, lParam);
}

LRESULT ButtonPair::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second of two quick presses can come as a double click; it steps like any other.
    case WM_LBUTTONDBLCLK:
        Press(GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        // Read as signed values: under capture the pointer can be left of or above the window, at
        // negative coordinates.
        PointerAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        Release();
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            Repeat();
            return 0;
        }
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOUSEWHEEL:
        wheeled_(wParam, lParam); // not on to the panel, as DefWindowProc would
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

int ButtonPair::Height() const {
    RECT client;
    GetClientRect(window_, &client);
    return client.bottom;
}

void ButtonPair::Press(int y) {
    // First of all, so that the editor has the focus before the step changes its text.
    pressed_();
    SetCapture(window_);
    const int step = repeater_.Press(y, Height());
    // Nothing is erased, since the two buttons cover the whole client area.
    InvalidateRect(window_, nullptr, FALSE);
    step_(step);
    SetTimer(window_, kRepeatTimer, static_cast<UINT>(repeater_.Interval()), nullptr);
}

void ButtonPair::PointerAt(int x, int y) {
    if (!repeater_.Held()) {
        return;
    }
    RECT client;
    GetClientRect(window_, &client);
    const bool wasShownPressed = repeater_.PointerOnPressedHalf();
    repeater_.PointerAt(PtInRect(&client, POINT{x, y}) != FALSE, y, client.bottom);
    // Repaints only when the pressed look changes, not at every move.
    if (repeater_.PointerOnPressedHalf() != wasShownPressed) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void ButtonPair::Repeat() {
    const int step = repeater_.Tick();
    // Setting the same timer id replaces the running timer, so a changed interval takes effect
    // here. This happens even when the tick gives no step, which keeps the repeat going.
    SetTimer(window_, kRepeatTimer, static_cast<UINT>(repeater_.Interval()), nullptr);
    if (step != 0) {
        step_(step);
    }
}

void ButtonPair::Release() {
    if (!repeater_.Held()) {
        return;
    }
    KillTimer(window_, kRepeatTimer);
    // Before ReleaseCapture, which sends WM_CAPTURECHANGED and so enters Release again; that inner
    // call finds nothing held and returns. The capture is given up only if it is still this
    // window's.
    repeater_.Release();
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
    InvalidateRect(window_, nullptr, FALSE);
}

// Up above down, each half a classic scroll-bar arrow button.
void ButtonPair::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    const int half = client.bottom / 2;
    // A RECT's bottom edge is exclusive, so row `half` belongs to the upper button: a height of 20
    // gives 11 rows above and 9 below, 21 gives 11 and 10.
    RECT halves[] = {{0, 0, client.right, half + 1}, {0, half + 1, client.right, client.bottom}};
    const UINT arrows[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN};
    for (int i = 0; i < 2; ++i) {
        const bool down =
            repeater_.PointerOnPressedHalf() && repeater_.PressedHalf() == (i == 0 ? +1 : -1);
        DrawFrameControl(dc, &halves[i], DFC_SCROLL, arrows[i] | (down ? DFCS_PUSHED : 0));
    }
    EndPaint(window_, &paint);
}

} // namespace pic::win32ui
