#pragma once

// Windows only: text is UTF-8 inside and crosses the system calls as UTF-16,
// through the wide functions.

#include <string>
#include <string_view>

namespace pic {

// UTF-8 as the system's UTF-16. A run of bytes that is not UTF-8 (a device
// file's own 8-bit text, in a value shown in a message) is read in the ANSI
// code page, the code page such files were written in.
std::wstring WideFromUtf8(std::string_view text);

std::string Utf8FromWide(std::wstring_view text);

// Bytes in the ANSI code page, the 8-bit text of a device file, as UTF-16.
std::u16string AnsiCodePageCharacters(std::string_view bytes);

// The system's description of an error code, as UTF-8.
std::string SystemErrorText(unsigned long code);

// The path the system makes of `path` (GetFullPathNameW): from a drive's
// root or a share, "." and ".." taken out, "/" as "\". As given when the
// system makes none.
std::wstring FullWidePath(const std::wstring& path);

// A path as the wide file calls take it: as it is while it fits in
// MAX_PATH, in the \\?\ form beyond, where the system has no length limit.
std::wstring WidePath(std::string_view path);

// A path in the \\?\ form whatever its length, which the system takes
// literally: a name such as "CON.KDI" appended to it is then that file, not
// the device. (Made full, a path ending in such a name names the device.)
std::wstring LiteralWidePath(std::string_view path);
std::wstring LiteralWidePath(std::wstring path);

// Whether the system takes a file name for a device in any folder ("CON.KDI",
// "com1.kdi"): opened by its path, it is the device, which may never end.
bool NamesADevice(std::string_view name);

} // namespace pic
