#pragma once

#include <cstdint>
#include <string_view>

namespace pic {

// A line of an information block, cut at its first "=" and the first ";" after it.
struct InfoLine {
    std::string_view key;   // everything before the first "="; empty without one
    std::string_view value; // after the "=", up to the first ";"; untrimmed
};

// Never fails and trims nothing; the parts are views into `line`.
InfoLine SplitInfoLine(std::string_view line);

// Removes every character with a code of 32 or less from both ends.
std::string_view TrimInfoValue(std::string_view value);

// Reads a trimmed value as a signed 32-bit number: optional sign, then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X" (at most eight
// significant, taken as two's complement). Throws Error
// "'<trimmed value>' is not a valid integer value" on anything else.
std::int32_t InfoValueToInt(std::string_view value);

} // namespace pic
