#pragma once

#include <string_view>

namespace pic {

// Matches a name against a mask of "*" (any run, empty included), "?" (any
// one character) and literal characters, ASCII letters without regard to case,
// as the Windows file system matches "*.KDI".
bool WildcardMatchNoCase(std::string_view mask, std::string_view name);

} // namespace pic
