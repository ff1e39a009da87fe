#pragma once

#include <algorithm>
#include <string_view>

namespace pic::form {

// A paste into a single-line field (an editor, the series field) takes the clipboard's text up to
// its first line break (a number copied with its line from a spreadsheet cell or a text file), as
// the system's single-line edit does.
inline std::u16string_view PastedLine(std::u16string_view clipboard) {
    return clipboard.substr(0, std::min(clipboard.find_first_of(u"\r\n"), clipboard.size()));
}

} // namespace pic::form
