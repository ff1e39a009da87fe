#include "TextCase.h"

namespace pic::form {

namespace {

char16_t FoldCase(char16_t c) {
    const bool asciiUpper = c >= u'A' && c <= u'Z';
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

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80          ? 1
                                   : (lead >> 5) == 0x6 ? 2
                                   : (lead >> 4) == 0xE ? 3
                                                        : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        result += valid ? static_cast<char16_t>(code) : u'\uFFFD';
        i += valid ? length : 1;
    }
    return result;
}

} // namespace pic::form
