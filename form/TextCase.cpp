/*
 * Compares UTF-16 text unit by unit, folding ASCII and Latin-1 capitals only, and tells control
 * characters from printable ones.
 */
#include "TextCase.h"

namespace pic::form {

namespace {

char16_t FoldCase(char16_t c) {
    const bool asciiUpper = c >= u'A' && c <= u'Z';
    // 0xD7 is the multiplication sign; folding it would make it equal the division sign, 0xF7.
    const bool latinUpper = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    return asciiUpper || latinUpper ? static_cast<char16_t>(c + 0x20) : c;
}

} // namespace

bool IsPrintable(char16_t c) {
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0);
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldCase(text[i]) != FoldCase(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace pic::form
