#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace pic::win32ui {

// The window's rules hold UTF-16 as char16_t, the controls as wchar_t: on
// Windows both are the same 16-bit units.
std::wstring ToWide(std::u16string_view text);
std::u16string ToU16(std::wstring_view text);

// A control's whole text.
std::wstring WindowText(HWND window);

} // namespace pic::win32ui
