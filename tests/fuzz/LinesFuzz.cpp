// Cutting lines and finding the block: the fast cutter gives exactly the
// lines of the character-by-character algorithm, the block is always a
// sub-range of those lines, and the reader that stops early gives the block
// a whole read gives, whatever its first piece.
#include "core/block/InfoBlock.h"
#include "core/block/LineCutter.h"
#include "support/MemoryFile.h"
#include "support/ReferenceCut.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// One file of the given bytes, read in pieces as the system's file layers read.
class OneFile final : public pic::FileLayer {
public:
    explicit OneFile(std::string_view text) : text_(text) {}
    char Separator() const override { return '/'; }
    std::unique_ptr<pic::FolderEntries> Enumerate(const std::string&) override { return nullptr; }
    void CheckFolder(const std::string&) override {}
    std::string FolderOnDisk(const std::string& folder) override { return folder; }
    bool EntryExists(const std::string&) override { return true; }
    std::unique_ptr<pic::OpenedFile> OpenForReading(const std::string&) override {
        return std::make_unique<pic::test::MemoryFile>(text_, text_.size());
    }

private:
    std::string_view text_;
};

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
    const pic::InfoBlock block = pic::LocateInfoBlock(lines.lines()).block;
    if (!block.empty()) {
        Require(block.data() >= lines.lines().data() &&
                block.data() + block.size() <= lines.lines().data() + lines.size());
    }
    // The early-stopping reader, its first piece chosen by the input's first byte.
    OneFile file(text);
    pic::InfoBlockReader reader(file, size == 0 ? 1 : data[0] % 64 + 1);
    const pic::InfoBlock early = reader.ReadInfoBlock("X.KDI");
    const pic::BlockLocation whole = pic::LocateInfoBlock(lines.lines());
    Require(early.size() == whole.block.size());
    for (std::size_t i = 0; i < early.size(); ++i) {
        Require(early[i] == whole.block[i]);
    }
    Require(reader.LastLocation().first == whole.first);
    Require(reader.LastLocation().problem == whole.problem);
    return 0;
}
