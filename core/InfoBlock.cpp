#include "InfoBlock.h"

#include "AsciiCase.h"
#include "Error.h"
#include "LineCutter.h"

namespace pic {

BlockLocation LocateInfoBlock(std::span<const std::string_view> lines) {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t start = none;
    std::size_t end = none;
    for (std::size_t i = 0; i < lines.size() && (start == none || end == none); ++i) {
        if (start == none && AsciiEqualNoCase(lines[i], kStartMarker)) {
            start = i;
        } else if (end == none && AsciiEqualNoCase(lines[i], kEndMarker)) {
            end = i;
        }
    }
    const std::size_t first = start == none ? 0 : start + 1;
    if (end == none) {
        return {{}, first, BlockLocation::Problem::NoEndMarker};
    }
    if (end < first) {
        return {{}, first, BlockLocation::Problem::EndNotBelow};
    }
    return {lines.subspan(first, end - first), first, BlockLocation::Problem::None};
}

InfoBlock InfoBlockReader::ReadInfoBlock(const std::string& path) {
    std::size_t length = 0;
    try {
        length = files_.ReadWhole(path, buffer_);
    } catch (const SystemError& e) {
        throw Error("Cannot open file \"" + path + "\". " + std::string(TrimSystemText(e.what())));
    }
    CutLines(std::string_view(buffer_.data(), length), lines_);
    location_ = LocateInfoBlock(lines_.lines());
    return location_.block;
}

} // namespace pic
