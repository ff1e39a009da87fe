#include "Panel.h"

namespace pic::win32ui {

namespace {

constexpr wchar_t kPanelClass[] = L"PicPanel";

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_COMMAND:
        if (ReflectCommand(wParam, lParam)) {
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(panel, &paint);
        if (static_cast<Bevel>(GetWindowLongPtrW(panel, GWLP_USERDATA)) == Bevel::Raised) {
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

void RegisterPanelClass() {
    static const bool registered = [] {
        WNDCLASSW panelClass{};
        panelClass.lpfnWndProc = PanelProc;
        panelClass.hInstance = GetModuleHandleW(nullptr);
        panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        panelClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        panelClass.lpszClassName = kPanelClass;
        return RegisterClassW(&panelClass) != 0;
    }();
    (void)registered;
}

} // namespace

bool ReflectCommand(WPARAM wParam, LPARAM lParam) {
    const auto control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr) {
        return false;
    }
    SendMessageW(control, kReflectedCommand, wParam, lParam);
    return true;
}

HWND CreatePanel(HWND parent, Bevel bevel) {
    RegisterPanelClass();
    // Panels take no focus: they carry no tab stop, and no click focuses them.
    return CreateWindowExW(0, kPanelClass, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                           parent, nullptr, GetModuleHandleW(nullptr),
                           reinterpret_cast<void*>(static_cast<LONG_PTR>(bevel)));
}

} // namespace pic::win32ui
