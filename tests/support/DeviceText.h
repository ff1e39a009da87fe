#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pic::test {

// The text of a device include file: a header comment, the block between
// markers, and a body, joined with `lineBreak`.
std::string DeviceText(const std::vector<std::string>& blockLines,
                       std::string_view lineBreak = "\r\n");

// The ten key lines in table order with the given value texts.
std::vector<std::string> KeyLines(const std::vector<std::string>& values);

// Ten key lines in table order, every value 1: matches any set of minimums
// of 0 and 1.
std::vector<std::string> PlainKeyLines();

} // namespace pic::test
