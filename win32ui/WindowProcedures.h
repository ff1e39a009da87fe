#pragma once

#include <functional>
#include <optional>
#include <windows.h>

namespace pic::win32ui {

// Registers a window class of ours (the arrow cursor, the given background);
// a second call for the same name does nothing.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr);

// Our own windows pass their object as CreateWindowEx's last argument; their
// procedure finds it again here. Null for the few messages before WM_NCCREATE.
template <typename Object> Object* WindowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// What a subclassed system control does with a message before its own
// procedure: an answer, or nothing to leave the message to the control. The
// handler may run the control's own handling first with DefSubclassProc.
using SubclassHandler =
    std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

// Subclasses a system control with `handler` until the control is destroyed.
void Subclass(HWND control, SubclassHandler handler);

} // namespace pic::win32ui
