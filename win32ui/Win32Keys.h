#pragma once

#include "form/EditorKeys.h"

#include <string>
#include <windows.h>

namespace pic::win32ui {

inline bool KeyDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// A key of WM_KEYDOWN or WM_SYSKEYDOWN, as the window's rules name it.
inline form::Key KeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_UP:
        return form::Key::Up;
    case VK_DOWN:
        return form::Key::Down;
    case VK_PRIOR:
        return form::Key::PageUp;
    case VK_NEXT:
        return form::Key::PageDown;
    case VK_RETURN:
        return form::Key::Enter;
    case VK_BACK:
        if (KeyDown(VK_SHIFT)) {
            return form::Key::Other;
        }
        if (KeyDown(VK_MENU)) {
            return KeyDown(VK_CONTROL) ? form::Key::Other : form::Key::Undo;
        }
        return KeyDown(VK_CONTROL) ? form::Key::CtrlBackspace : form::Key::Backspace;
    case 'Z':
        return KeyDown(VK_CONTROL) && !KeyDown(VK_MENU) ? form::Key::Undo : form::Key::Other;
    case 'A':
        return KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) && !KeyDown(VK_MENU) ? form::Key::SelectAll
                                                                              : form::Key::Other;
    default:
        return form::Key::Other;
    }
}

// WM_CHAR's character as the rules' key text.
inline std::u16string KeyText(WPARAM character) {
    return std::u16string(1, static_cast<char16_t>(character));
}

// A WM_CHAR's text, which `text` holds, with whether Ctrl is held.
inline form::TypedText TypedTextOf(const std::u16string& text) {
    return {text, KeyDown(VK_CONTROL)};
}

} // namespace pic::win32ui
