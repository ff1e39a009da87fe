#include "FakeFileLayer.h"

#include "core/Error.h"
#include "core/ReadToEnd.h"

#include <algorithm>
#include <cstring>

namespace pic::test {

namespace {

class FakeEntries final : public FolderEntries {
public:
    FakeEntries(const std::vector<FakeFileLayer::Entry>& entries, int& open)
        : entries_(entries), open_(open) {
        ++open_;
    }
    ~FakeEntries() override { --open_; }

    std::optional<std::string> Next() override {
        if (next_ == entries_.size()) {
            return std::nullopt;
        }
        return entries_[next_++].name;
    }

private:
    const std::vector<FakeFileLayer::Entry>& entries_;
    int& open_;
    std::size_t next_ = 0;
};

} // namespace

std::unique_ptr<FolderEntries> FakeFileLayer::Enumerate(const std::string& pattern) {
    patterns.push_back(pattern);
    if (!enumerationStarts) {
        return nullptr;
    }
    return std::make_unique<FakeEntries>(entries, enumerationsOpen);
}

const FakeFileLayer::Entry& FakeFileLayer::Opened(const std::string& path) {
    readPaths.push_back(path);
    for (const Entry& entry : entries) {
        if (path.size() > entry.name.size() && path.ends_with("/" + entry.name)) {
            if (entry.readFailure) {
                throw SystemError(*entry.readFailure);
            }
            return entry;
        }
    }
    throw SystemError("No such file or directory");
}

std::size_t FakeFileLayer::ReadWhole(const std::string& path, std::vector<char>& buffer) {
    const Entry& entry = Opened(path);
    ++reads;
    if (entry.content.empty()) {
        return 0;
    }
    if (buffer.size() < entry.content.size()) {
        buffer.resize(entry.content.size());
    }
    std::memcpy(buffer.data(), entry.content.data(), entry.content.size());
    return entry.content.size();
}

std::size_t FakeFileLayer::ReadFromStart(const std::string& path, std::vector<char>& buffer,
                                         std::size_t firstPiece, const ReadOn& readOn) {
    const Entry& entry = Opened(path);
    std::size_t at = 0;
    const auto readSome = [&](char* where, std::size_t room) {
        ++reads;
        const std::size_t got = std::min(room, entry.content.size() - at);
        std::memcpy(where, entry.content.data() + at, got);
        at += got;
        return got;
    };
    return ReadPieces(buffer, entry.sizeWhenOpened.value_or(entry.content.size()), firstPiece,
                      readSome, readOn);
}

void FakeFileLayer::CheckFolder(const std::string&) {
    if (folderProblem) {
        throw SystemError(*folderProblem);
    }
}

} // namespace pic::test
