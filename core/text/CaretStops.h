#pragma once

#include <cstddef>
#include <string_view>

namespace pic {

// Where a caret stops in UTF-16 text, as the system's text controls step:
// between characters, a surrogate pair being one character and a combining
// mark (a diacritic, a variation selector) part of the character before it.
std::size_t NextCaretStop(std::u16string_view text, std::size_t at);
std::size_t PreviousCaretStop(std::u16string_view text, std::size_t at);

} // namespace pic
