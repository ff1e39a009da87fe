/*
 * Names wait here as wide strings until Show adds them to the list box's rows; Clear empties both.
 */
#include "ResultBatch.h"

#include "WideText.h"
#include "core/text/Win32Text.h"

namespace pic::win32ui {

void ResultBatch::Clear() {
    pending_.clear();
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
}

void ResultBatch::Append(const DeviceMatch& match) {
    pending_.push_back(WideFromUtf8(match.name));
}

void ResultBatch::Show() {
    if (pending_.empty()) {
        return;
    }
    std::size_t characters = 0;
    for (const std::wstring& name : pending_) {
        // One more for the terminating null: names of 2 and 3 characters count 7, so 14 bytes are
        // reserved.
        characters += name.size() + 1;
    }
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_INITSTORAGE, pending_.size(), characters * sizeof(wchar_t));
    for (const std::wstring& name : pending_) {
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not itself repaint the new rows.
    InvalidateRect(list_, nullptr, TRUE);
    // Otherwise a second Show would add the same names again.
    pending_.clear();
}

} // namespace pic::win32ui
