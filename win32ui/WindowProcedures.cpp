/*
 * Registers window classes and puts a handler in front of a system control's own procedure. The
 * handler lives on the heap, carried as the subclass's reference data, from Subclass until the
 * control is destroyed.
 */
#include "WindowProcedures.h"

#include <commctrl.h>

namespace pic::win32ui {

namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK SubclassProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    auto* handler = reinterpret_cast<SubclassHandler*>(data);
    // WM_NCDESTROY is the last message a window gets, so the handler is freed here and isn't
    // called for it.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, SubclassProcedure, kSubclassId);
        delete handler;
        return DefSubclassProc(control, message, wParam, lParam);
    }
    // An answer of 0 still counts as an answer; only an empty optional passes the message on.
    if (const std::optional<LRESULT> answer = (*handler)(message, wParam, lParam)) {
        return *answer;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSW windowClass{};
    // A class that is already registered keeps its first procedure and background.
    if (GetClassInfoW(GetModuleHandleW(nullptr), name, &windowClass)) {
        return;
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

void Subclass(HWND control, SubclassHandler handler) {
    SetWindowSubclass(control, SubclassProcedure, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(new SubclassHandler(std::move(handler))));
}

} // namespace pic::win32ui
