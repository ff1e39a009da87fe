/*
 * Copies text unit by unit between the two UTF-16 types, and reads a control's text.
 */
#include "WideText.h"

namespace pic::win32ui {

std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string ToU16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

std::wstring WindowText(HWND window) {
    // One unit more than the length, for the terminating null; the resize to the returned count
    // drops it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace pic::win32ui
