/*
 * Moves a caret through UTF-16 text by decoding one character at a time and keeping combining
 * marks with what precedes them. A forward step takes one character and then the marks after it; a
 * backward step passes marks until it reaches a character that is not one. A position past the end
 * is clamped to the text's size.
 */
#include "CaretStops.h"

#include "Utf16.h"

#include <algorithm>
#include <utility>

namespace pic {

namespace {

// The blocks of combining diacritics, and the variation selectors.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// The character that begins at `at`, and how many units it takes.
std::pair<char32_t, std::size_t> CharacterAt(std::u16string_view text, std::size_t at) {
    const char32_t unit = text[at];
    // A surrogate without its partner is one unit, so a step still advances. D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (IsLeadSurrogate(unit) && at + 1 < text.size() && IsTrailSurrogate(text[at + 1])) {
        return {0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00u), 2};
    }
    return {unit, 1};
}

} // namespace

std::size_t NextCaretStop(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    // The first character is taken unchecked, so a step from a mark moves too.
    at += CharacterAt(text, at).second;
    while (at < text.size()) {
        const auto [c, units] = CharacterAt(text, at);
        if (!IsCombiningMark(c)) {
            break;
        }
        at += units;
    }
    return at;
}

std::size_t PreviousCaretStop(std::u16string_view text, std::size_t at) {
    at = std::min(at, text.size());
    // Marks with no character before them run back to 0.
    while (at > 0) {
        at = CharacterStartBefore(text, at);
        if (!IsCombiningMark(CharacterAt(text, at).first)) {
            break;
        }
    }
    return at;
}

} // namespace pic
