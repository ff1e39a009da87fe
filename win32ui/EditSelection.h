#pragma once

#include <windows.h>

namespace pic::win32ui {

// The selected range of an edit control: [start, end), empty at the caret.
struct EditSelection {
    int start = 0;
    int end = 0;
    bool operator==(const EditSelection&) const = default;
};

inline EditSelection SelectionOf(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Selects from `anchor` to `caret`, where the caret then stands.
inline void Select(HWND edit, int anchor, int caret) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
}

} // namespace pic::win32ui
