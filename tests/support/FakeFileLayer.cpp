/*
 * Plays a folder from entries held in memory. An enumeration gives their names in list order, and
 * its opens go through the layer's OpenForReading like direct ones: the path is recorded, the
 * entry looked up, and the scripted failure thrown or a MemoryFile returned. Enumerations and
 * files update the layer's counters through references and pointers, so the layer must outlive
 * them.
 */
#include "FakeFileLayer.h"

#include "MemoryFile.h"
#include "core/files/Error.h"

#include <new>
#include <thread>

namespace pic::test {

namespace {

class FakeEntries final : public FolderEntries {
public:
    FakeEntries(FakeFileLayer& layer, const std::vector<FakeFileLayer::Entry>& entries, int& open)
        : layer_(layer), entries_(entries), open_(open) {
        ++open_;
    }
    ~FakeEntries() override { --open_; }

    std::optional<FolderEntry> Next() override {
        if (next_ == entries_.size()) {
            return std::nullopt;
        }
        return FolderEntry{entries_[next_++].name};
    }

    std::unique_ptr<OpenedFile> Open(const FolderEntry& /*entry*/,
                                     const std::string& path) const override {
        return layer_.OpenForReading(path);
    }

private:
    FakeFileLayer& layer_;
    // The layer's own list, not a copy: it must not change while an enumeration is under way.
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
    return std::make_unique<FakeEntries>(*this, entries, enumerationsOpen);
}

const FakeFileLayer::Entry* FakeFileLayer::Find(const std::string& path) const {
    for (const Entry& entry : entries) {
        // "/pic/a.inc" finds the entry "a.inc", while "a.inc" alone finds nothing. Of entries with
        // the same name the first wins.
        if (path.size() > entry.name.size() && path.ends_with("/" + entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

bool FakeFileLayer::EntryExists(const std::string& path) {
    return Find(path) != nullptr;
}

const FakeFileLayer::Entry& FakeFileLayer::Opened(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        // Recorded before the lookup, so that opens that fail are listed too.
        readPaths.push_back(path);
    }
    const Entry* entry = Find(path);
    if (entry == nullptr) {
        throw SystemError("No such file or directory");
    }
    if (entry->readFailure) {
        throw SystemError(*entry->readFailure);
    }
    return *entry;
}

std::unique_ptr<OpenedFile> FakeFileLayer::OpenForReading(const std::string& path) {
    const Entry& entry = Opened(path);
    if (entry.outOfMemory) {
        throw std::bad_alloc();
    }
    // The file only views the entry's content, which must stay unchanged until the file is closed.
    auto file = std::make_unique<MemoryFile>(entry.content,
                                             entry.sizeWhenOpened.value_or(entry.content.size()),
                                             &reads, &filesOpen, &openBytes);
    // Raises mostOpen unless another thread has stored as much; a failed exchange reloads `seen`
    // and the test runs again.
    for (int seen = mostOpen;
         seen < filesOpen && !mostOpen.compare_exchange_weak(seen, filesOpen);) {
    }
    // Waits after the file is counted, so that opens on other threads overlap and show in
    // mostOpen.
    if (openDelay > std::chrono::milliseconds(0)) {
        std::this_thread::sleep_for(openDelay);
    }
    return file;
}

void FakeFileLayer::CheckFolder(const std::string&) {
    if (folderProblem) {
        throw SystemError(*folderProblem);
    }
}

} // namespace pic::test
