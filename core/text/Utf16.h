#pragma once

#include <string>
#include <string_view>

namespace pic {

// Text is UTF-8 inside; the system calls of Windows and the window's rules
// take UTF-16. These convert between the two without losing a unit.

// The two halves of a surrogate pair.
inline bool IsLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
inline bool IsTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Appends the UTF-8 form of one code point (a lone surrogate included, in
// the same three-byte form as any other code point below U+10000).
void AppendUtf8(std::string& out, char32_t c);

// UTF-16 as UTF-8. A surrogate without its partner (Windows allows them in
// file names) keeps its three-byte form, so that Utf16FromUtf8 gives back
// the very units and the file can still be opened by its name.
std::string Utf8FromUtf16(std::u16string_view units);

// The UTF-16LE units of a registry string's bytes; an odd last byte is no unit.
std::u16string Utf16FromLittleEndian(std::string_view bytes);

// How a run of bytes that is not UTF-8 (a device file's own 8-bit text, say)
// turns into UTF-16.
using UndecodableBytes = std::u16string (*)(std::string_view bytes);

// One U+FFFD per byte.
std::u16string ReplacementCharacters(std::string_view bytes);

// Windows-1252, the 8-bit text of device files written on Windows: Latin-1
// but for the printable characters at 0x80-0x9F. The five bytes it leaves
// undefined keep their own code point, as Windows reads them.
std::u16string Windows1252Characters(std::string_view bytes);

// Where the character that ends at `at` begins: a surrogate pair is one
// character, a lone surrogate one of its own.
std::size_t CharacterStartBefore(std::u16string_view text, std::size_t at);

// UTF-8 (and the three-byte form of a lone surrogate) as UTF-16; each run of
// other bytes goes through `undecodable`.
std::u16string Utf16FromUtf8(std::string_view text,
                             UndecodableBytes undecodable = ReplacementCharacters);

} // namespace pic
