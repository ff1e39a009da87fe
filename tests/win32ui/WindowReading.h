#pragma once

#include <string>
#include <windows.h>

// Reading windows as a tool outside them does: through their messages, so
// it works for a window of this thread, another thread or another process.
namespace pic::test {

// A window's text (WM_GETTEXT); empty when the window does not answer within 2 s.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// A visible top-level window of the process, of the class, other than
// `besides`; null when there is none.
HWND VisibleWindowOf(DWORD process, const wchar_t* windowClass, HWND besides = nullptr);

} // namespace pic::test
