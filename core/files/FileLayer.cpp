/*
 * Reads a file whole through whichever platform layer opens it.
 */
#include "FileLayer.h"

#include "ReadToEnd.h"

namespace pic {

namespace {

// Keeps a reference: `file` must outlive the result.
auto ReadSomeOf(OpenedFile& file) {
    return [&file](char* where, std::size_t room) { return file.ReadSome(where, room); };
}

} // namespace

// A told size of 0 returns 0 without a read.
std::size_t FileLayer::ReadWhole(const std::string& path, std::vector<char>& buffer) {
    const std::unique_ptr<OpenedFile> file = OpenForReading(path);
    return ReadToEnd(buffer, file->Size(), ReadSomeOf(*file));
}

} // namespace pic
