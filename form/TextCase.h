#pragma once

#include <string>
#include <string_view>

namespace pic::form {

// Not a control character (C0, DEL or C1): what a key types rather than does.
bool IsPrintable(char16_t c);

// Whether `text` begins with `prefix`, letters compared without regard to
// case (ASCII and Latin-1, all the series list's items hold).
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

} // namespace pic::form
