#include "FakeFileLayer.h"

#include "core/Error.h"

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

std::size_t FakeFileLayer::ReadWhole(const std::string& path, std::vector<char>& buffer) {
    readPaths.push_back(path);
    for (const Entry& entry : entries) {
        if (path.size() > entry.name.size() && path.ends_with("/" + entry.name)) {
            if (entry.readFailure) {
                throw SystemError(*entry.readFailure);
            }
            if (entry.content.empty()) {
                return 0;
            }
            if (buffer.size() < entry.content.size()) {
                buffer.resize(entry.content.size());
            }
            std::memcpy(buffer.data(), entry.content.data(), entry.content.size());
            return entry.content.size();
        }
    }
    throw SystemError("No such file or directory");
}

void FakeFileLayer::CheckFolder(const std::string&) {
    if (folderProblem) {
        throw SystemError(*folderProblem);
    }
}

} // namespace pic::test
