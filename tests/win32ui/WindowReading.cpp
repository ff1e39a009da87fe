/*
 * Reads windows of any process through messages and system queries. VisibleWindowOf finds a window
 * by process and class name, using ClassOf for the comparison, and TextOf then reads what such a
 * window shows.
 */
#include "WindowReading.h"

namespace pic::test {

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 2000, &length)) {
        return {};
    }
    // One more than the length, since WM_GETTEXT counts the terminating null in the size it is
    // given: "abc" needs 4, and the trim below brings it back to 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_BLOCK, 2000, &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

HWND VisibleWindowOf(DWORD process, const wchar_t* windowClass, HWND besides) {
    struct Search {
        DWORD process;
        const wchar_t* windowClass;
        HWND besides;
        HWND found = nullptr;
    } search{process, windowClass, besides};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // ClassOf returns a string, so the names are compared by content; the first match ends
            // the enumeration.
            if (owner == s.process && window != s.besides && IsWindowVisible(window) &&
                ClassOf(window) == s.windowClass) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace pic::test
