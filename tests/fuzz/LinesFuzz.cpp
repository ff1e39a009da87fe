// Cutting lines and finding the block: the fast cutter gives exactly the
// lines of the character-by-character algorithm, and the block is always a
// sub-range of those lines.
#include "core/InfoBlock.h"
#include "core/LineCutter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReferenceCut(std::string_view text) {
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

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static pic::LineList lines; // reused, as the search reuses it
    pic::CutLines(text, lines);
    const std::vector<std::string> expected = ReferenceCut(text);
    Require(lines.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Require(lines.lines()[i] == expected[i]);
        Require(lines.lines()[i].data() >= text.data() &&
                lines.lines()[i].data() + lines.lines()[i].size() <= text.data() + size);
    }
    const pic::InfoBlock block = pic::FindInfoBlock(lines.lines());
    if (!block.empty()) {
        Require(block.data() >= lines.lines().data() &&
                block.data() + block.size() <= lines.lines().data() + lines.size());
    }
    return 0;
}
