/*
 * Answers the file layer's calls from a scripted list of entries and records what was asked. An
 * enumeration walks that list by mask and opens entries by path through the layer, so its opens
 * and direct ones both pass through Opened. Enumerations refer to the list and opened files view
 * an entry's content, so the script must stay unchanged while either is in use.
 */
#include "FakeFileLayer.h"

#include "MemoryFile.h"
#include "core/files/Error.h"
#include "core/files/Wildcard.h"

#include <new>
#include <thread>
#include <utility>

namespace pic::test {

namespace {

// The entries whose names the mask matches, in the order given.
class FakeEntries final : public FolderEntries {
public:
    FakeEntries(FakeFileLayer& layer, const std::vector<FakeFileLayer::Entry>& entries,
                std::string mask, int& open)
        : layer_(layer), entries_(entries), mask_(std::move(mask)), open_(open) {
        ++open_;
    }
    ~FakeEntries() override { --open_; }

    // Moves next_ on to the next match and leaves it there, so a repeated call changes nothing and
    // Next can take entries_[next_] at once.
    bool Exhausted() {
        while (next_ < entries_.size() && !WildcardMatchNoCase(mask_, entries_[next_].name)) {
            ++next_;
        }
        return next_ == entries_.size();
    }

    std::optional<FolderEntry> Next() override {
        if (Exhausted()) {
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
    const std::vector<FakeFileLayer::Entry>& entries_;
    const std::string mask_;
    int& open_;
    std::size_t next_ = 0;
};

} // namespace

std::unique_ptr<FolderEntries> FakeFileLayer::Enumerate(const std::string& pattern) {
    patterns.push_back(pattern);
    const std::size_t slash = pattern.rfind('/');
    const std::string_view folderPath =
        std::string_view(pattern).substr(0, slash == std::string::npos ? 0 : slash);
    if (!enumerationStarts || !HoldsEntries(folderPath)) {
        return nullptr;
    }
    auto listed =
        std::make_unique<FakeEntries>(*this, entries, pattern.substr(slash + 1), enumerationsOpen);
    if (listed->Exhausted()) {
        return nullptr; // as a system's listing, which cannot start with no match
    }
    return listed;
}

const FakeFileLayer::Entry* FakeFileLayer::Find(const std::string& path) const {
    for (const Entry& entry : entries) {
        // For "/a/b.txt" and the entry "b.txt", 8 - 5 - 1 leaves the folder "/a". Of entries with
        // the same name the first wins.
        if (path.size() > entry.name.size() && path.ends_with("/" + entry.name) &&
            HoldsEntries(std::string_view(path).substr(0, path.size() - entry.name.size() - 1))) {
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
        // Opens may come from several threads. The path is recorded before any failure, so failed
        // opens are listed too.
        const std::lock_guard lock(mutex_);
        readPaths.push_back(path);
    }
    const Entry* entry = Find(path);
    if (entry == nullptr) {
        throw SystemError("No such file or directory");
    }
    if (entry->readFailure) {
        throw SystemError(*entry->readFailure);
    }
    if (entry->isFolder) {
        throw SystemError("Is a directory");
    }
    return *entry;
}

std::unique_ptr<OpenedFile> FakeFileLayer::OpenForReading(const std::string& path) {
    const Entry& entry = Opened(path);
    // Thrown before the MemoryFile exists, so this open never counts in filesOpen.
    if (entry.outOfMemory) {
        throw std::bad_alloc();
    }
    auto file = std::make_unique<MemoryFile>(entry.content,
                                             entry.sizeWhenOpened.value_or(entry.content.size()),
                                             &reads, &filesOpen, &openBytes);
    // Raises the maximum without a lock: a failed exchange reloads `seen`, and the loop ends once
    // the maximum is no longer below filesOpen.
    for (int seen = mostOpen;
         seen < filesOpen && !mostOpen.compare_exchange_weak(seen, filesOpen);) {
    }
    // The file already counts as open while this waits, so opens on other threads overlap with it
    // in mostOpen.
    if (openDelay > std::chrono::milliseconds(0)) {
        std::this_thread::sleep_for(openDelay);
    }
    return file;
}

void FakeFileLayer::CheckFolder(const std::string& folderPath) {
    if (folderProblem) {
        throw SystemError(*folderProblem);
    }
    if (!HoldsEntries(folderPath)) {
        throw SystemError("No such file or directory");
    }
}

} // namespace pic::test
