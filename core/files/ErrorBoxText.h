#pragma once

#include <string>
#include <string_view>

namespace pic {

// An error's message as the error box shows it: a full stop is appended when
// the last character comes after "." in byte order (a letter, a digit, ":"),
// but not after ".", a quotation mark, ")", "!" or a blank.
std::string ErrorBoxText(std::string_view message);

} // namespace pic
