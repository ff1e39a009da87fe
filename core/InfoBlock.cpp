#include "InfoBlock.h"

#include "AsciiCase.h"
#include "Error.h"
#include "LineCutter.h"

namespace pic {

namespace {

constexpr std::string_view kStartMarker = "[INFOSTART]";
constexpr std::string_view kEndMarker = "[INFOEND]";

// The system's text loses trailing blanks, control characters and full stops,
// so the message reads the same whatever the platform appends.
std::string_view TrimReason(std::string_view reason) {
    while (!reason.empty() &&
           (static_cast<unsigned char>(reason.back()) <= 32 || reason.back() == '.')) {
        reason.remove_suffix(1);
    }
    return reason;
}

} // namespace

InfoBlock FindInfoBlock(std::span<const std::string_view> lines) {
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
    if (end == none || end <= first) {
        return {};
    }
    return lines.subspan(first, end - first);
}

InfoBlock InfoBlockReader::ReadInfoBlock(const std::string& path) {
    std::size_t length = 0;
    try {
        length = files_.ReadWhole(path, buffer_);
    } catch (const SystemError& e) {
        throw Error("Cannot open file \"" + path + "\". " + std::string(TrimReason(e.what())));
    }
    CutLines(std::string_view(buffer_.data(), length), lines_);
    return FindInfoBlock(lines_.lines());
}

} // namespace pic
