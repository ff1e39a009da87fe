/*
 * Builds whole and piecewise reads on the virtual OpenForReading, so neither needs platform code
 * of its own.
 */
#include "FileLayer.h"

#include "ReadToEnd.h"

namespace pic {

namespace {

// The callable holds only a reference, so `file` must outlive it; both callers keep the file open
// until the read returns.
auto ReadSomeOf(OpenedFile& file) {
    return [&file](char* where, std::size_t room) { return file.ReadSome(where, room); };
}

} // namespace

std::size_t FileLayer::ReadWhole(const std::string& path, std::vector<char>& buffer) {
    const std::unique_ptr<OpenedFile> file = OpenForReading(path);
    return ReadToEnd(buffer, file->Size(), ReadSomeOf(*file));
}

std::size_t FileLayer::ReadFromStart(const std::string& path, std::vector<char>& buffer,
                                     std::size_t firstPiece, const ReadOn& readOn) {
    const std::unique_ptr<OpenedFile> file = OpenForReading(path);
    return ReadPieces(buffer, file->Size(), firstPiece, ReadSomeOf(*file), readOn);
}

} // namespace pic
