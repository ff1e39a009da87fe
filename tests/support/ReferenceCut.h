#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pic::test {

// The line-cutting algorithm as written, one character at a time: the fast
// cutter must agree with it on any text.
inline std::vector<std::string> ReferenceCut(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\0') {
        std::string line;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n' && text[i] != '\0') {
            line += text[i++];
        }
        lines.push_back(line);
        if (i < text.size() && text[i] == '\r') {
            ++i;
        }
        if (i < text.size() && text[i] == '\n') {
            ++i;
        }
    }
    return lines;
}

} // namespace pic::test
