#pragma once

#include <string>
#include <string_view>

namespace pic::cli {

// A JSON string literal (quotes included) for 8-bit text from the file
// system: valid UTF-8 is escaped by the JSON library; each byte that is not
// part of valid UTF-8 is written as "\udcXY" (XY its value in hex), the
// escape Python's "surrogateescape" reads back to the same byte.
std::string JsonString(std::string_view text);

} // namespace pic::cli
