/*
 * Carries text and paths across the Windows wide calls. Text is converted by way of the UTF-16
 * functions, with undecodable bytes read in the ANSI code page. Paths are then left as they are or
 * made full and given the literal prefix, which switches off the system's own path parsing. Device
 * names are recognised from the file name alone, without asking the system.
 */
#ifdef _WIN32

#include "Win32Text.h"

#include "AsciiCase.h"
#include "Utf16.h"

#include <windows.h>

namespace pic {

std::u16string AnsiCodePageCharacters(std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    // The first call only measures and the second fills. With the size passed explicitly, no
    // terminator is counted.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return std::u16string(wide.begin(), wide.end());
}

std::wstring WideFromUtf8(std::string_view text) {
    const std::u16string units = Utf16FromUtf8(text, AnsiCodePageCharacters);
    return std::wstring(units.begin(), units.end());
}

std::string Utf8FromWide(std::wstring_view text) {
    return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

std::string SystemErrorText(unsigned long code) {
    wchar_t text[1024] = {};
    // No arguments are passed for inserts such as %1, so they must be left unexpanded. On failure
    // the length is 0 and the result is empty.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, 1024, nullptr);
    return Utf8FromWide(std::wstring_view(text, length));
}

std::wstring FullWidePath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return path; // the call that uses it reports what is wrong
        }
        // On success the length excludes the terminator; when the buffer is too small it is the
        // size needed, terminator included. A smaller length therefore means the path fitted;
        // otherwise the loop retries at that size.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

std::wstring WidePath(std::string_view path) {
    std::wstring wide = WideFromUtf8(path);
    // MAX_PATH counts the terminator, so at most 259 units pass unchanged.
    if (wide.size() < MAX_PATH) {
        return wide;
    }
    return LiteralWidePath(std::move(wide));
}

std::wstring LiteralWidePath(std::string_view path) {
    return LiteralWidePath(WideFromUtf8(path));
}

std::wstring LiteralWidePath(std::wstring wide) {
    if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) {
        return wide;
    }
    // The \\?\ form is taken literally: no relative parts, no "/".
    const std::wstring full = FullWidePath(wide);
    // A share loses its two backslashes to the UNC prefix: \\server\share\a becomes
    // \\?\UNC\server\share\a.
    if (full.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

bool NamesADevice(std::string_view name) {
    // Only the part before the first dot counts, less trailing spaces: "con .a.txt" is tested as
    // "con".
    std::string_view stem = name.substr(0, name.find('.'));
    while (stem.ends_with(' ')) {
        stem.remove_suffix(1);
    }
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (AsciiEqualNoCase(stem, device)) {
            return true;
        }
    }
    // "com1.kdi" matches through its stem "com1"; "COM10" has five characters and does not.
    return stem.size() == 4 &&
           (AsciiEqualNoCase(stem.substr(0, 3), "COM") ||
            AsciiEqualNoCase(stem.substr(0, 3), "LPT")) &&
           stem[3] >= '0' && stem[3] <= '9';
}

} // namespace pic

#endif // _WIN32
