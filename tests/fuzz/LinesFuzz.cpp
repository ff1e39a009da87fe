// Cutting lines and finding the block: the fast cutter gives exactly the
// lines of the character-by-character algorithm, and the block is always a
// sub-range of those lines.
#include "core/InfoBlock.h"
#include "core/LineCutter.h"
#include "support/ReferenceCut.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
    const std::vector<std::string> expected = pic::test::ReferenceCut(text);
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
