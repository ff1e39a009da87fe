#pragma once

#include <string_view>
#include <vector>

namespace pic {

// Cuts 8-bit text into lines. The text ends at its first NUL byte; CR LF, a
// lone CR and a lone LF each end one line; a break at the very end adds no
// empty line. The lines are views into `text`; `lines` is cleared first, so one
// list can be reused without reallocating.
void CutLines(std::string_view text, std::vector<std::string_view>& lines);

} // namespace pic
