#pragma once

#include "FileLayer.h"
#include "LineCutter.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

// The lines between a device file's "[INFOSTART]" and "[INFOEND]" lines.
using InfoBlock = std::span<const std::string_view>;

// The block within a file's cut lines: after the first start marker (or from
// the top without one) up to the first end marker; empty without an end
// marker or when it does not stand below the block's first line.
InfoBlock FindInfoBlock(std::span<const std::string_view> lines);

// Reads device files' blocks, reusing one buffer and one line list for every
// file, so a search allocates nothing per file once they have grown.
class InfoBlockReader {
public:
    explicit InfoBlockReader(FileLayer& files) : files_(files) {}

    // Reads the file whole, cuts it into lines and returns its block, valid
    // until the next call. Throws Error "Cannot open file "<path>". <reason>"
    // when the file cannot be opened or read.
    InfoBlock ReadInfoBlock(const std::string& path);

private:
    FileLayer& files_;
    std::vector<char> buffer_;
    LineList lines_;
};

} // namespace pic
