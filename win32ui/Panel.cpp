/*
 * Creates the windows that hold other controls, draws their edge and sends their controls'
 * notifications back. CreatePanel hands the bevel over as the creation parameter, and PanelProc
 * reads it again at each message.
 */
#include "Panel.h"

#include "WindowProcedures.h"

namespace pic::win32ui {

namespace {

constexpr wchar_t kPanelClass[] = L"PicPanel";

// The panel's bevel rides in its window data, where WindowObject keeps it.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // No object stands behind this pointer: it is the enum's own number, None 0 and Raised 1.
    const auto bevel =
        static_cast<Bevel>(reinterpret_cast<LONG_PTR>(WindowObject<void>(panel, message, lParam)));
    switch (message) {
    case WM_COMMAND:
        if (ReflectCommand(wParam, lParam)) {
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Needed without a bevel too: BeginPaint validates the update region, or WM_PAINT would
        // keep coming.
        HDC dc = BeginPaint(panel, &paint);
        if (bevel == Bevel::Raised) {
            RECT client;
            GetClientRect(panel, &client);
            DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
        }
        EndPaint(panel, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

} // namespace

bool ReflectCommand(WPARAM wParam, LPARAM lParam) {
    const auto control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr) {
        return false;
    }
    // The control's answer is dropped: true means only that the message was sent on.
    SendMessageW(control, kReflectedCommand, wParam, lParam);
    return true;
}

// Starts with no size; the caller places it.
HWND CreatePanel(HWND parent, Bevel bevel) {
    RegisterWindowClass(kPanelClass, PanelProc, GetSysColorBrush(COLOR_BTNFACE));
    // Panels take no focus: they carry no tab stop, and no click focuses them.
    return CreateWindowExW(0, kPanelClass, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                           parent, nullptr, GetModuleHandleW(nullptr),
                           reinterpret_cast<void*>(static_cast<LONG_PTR>(bevel)));
}

} // namespace pic::win32ui
