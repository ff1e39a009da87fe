#pragma once

#include "Keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pic::form {

// The system's number separators, which reading a minimum's text honours.
struct Separators {
    char16_t thousands = u',';
    char16_t decimal = u'.';
};

// The text of a minimum's editor and where its caret stands.
struct EditorText {
    std::u16string text;
    int caret = 0;

    bool operator==(const EditorText&) const = default;
};

// Typing: a key's text is refused (with a beep) when it holds a printable
// character other than a digit, "+" or "-". Control characters, such as
// Delete's "\x7f" on X11 and the clipboard shortcuts', are no typing, nor is
// any key typed with Ctrl.
bool RefusesTyped(const TypedText& typed);

// What the text reads as: the thousands separator removed (unless it is also
// the decimal separator), then a signed 32-bit whole number with optional
// leading blanks and sign; 0 for anything else.
std::int32_t ReadMinimum(std::u16string_view text, Separators separators);

// The change check, after every change of the text and on leaving the
// editor: the text rewritten as the number it reads as, raised to `minimum`
// when there is one, in plain digits, the caret back at its index (or at the
// end, when the text got shorter). Nothing when the text already is so.
std::optional<EditorText> CheckedText(const EditorText& changed, Separators separators,
                                      std::optional<std::int32_t> minimum);

// A step up (+1) or down (-1) from the value the text reads as, raised to
// `minimum` when there is one, with no upper limit: a result beyond the
// 32-bit range is written as it is, and the change check then turns it to
// the minimum. The caret keeps its index. Nothing when the text stays.
std::optional<EditorText> SteppedText(const EditorText& current, int direction,
                                      std::int32_t increment, Separators separators,
                                      std::optional<std::int32_t> minimum);

} // namespace pic::form
