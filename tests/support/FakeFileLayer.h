#pragma once

#include "MemoryFile.h"
#include "core/files/FileLayer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pic::test {

// A scripted folder: entries in the order given, each with its content or
// the system text its read fails with. Records what the search asked for.
class FakeFileLayer final : public FileLayer {
public:
    struct Entry {
        std::string name;
        std::string content;
        std::optional<std::string> readFailure; // system text, when reading fails
        // The size the system tells, when the file grew or shrank to
        // `content`'s after it was opened.
        std::optional<std::size_t> sizeWhenOpened = std::nullopt;
        // Reading it needs more memory than there is (std::bad_alloc).
        bool outOfMemory = false;
        // A folder: listed and there, but opening it fails as a folder's does.
        bool isFolder = false;
    };

    std::vector<Entry> entries;
    // The folder the entries are in. Unset, any folder a test names holds
    // them (most tests need no more); set, no other folder has entries.
    std::optional<std::string> folder;
    bool enumerationStarts = true;
    std::optional<std::string> folderProblem; // system text, when the folder is not there

    // What the search did. Files may be opened and read on several threads.
    std::vector<std::string> patterns;
    std::vector<std::string> readPaths; // in the order the opens came
    std::atomic<int> reads = 0;         // the reads of files' data, in all
    std::atomic<int> filesOpen = 0;     // opened and not yet closed
    std::atomic<int> mostOpen = 0;      // open at once, at the most
    OpenBytes openBytes;                // read from files while they were open
    // How long each open waits, as on a disk; a millisecond and more, since
    // Windows sleeps no shorter.
    std::chrono::milliseconds openDelay{0};
    int enumerationsOpen = 0;

    char Separator() const override { return '/'; }
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override;
    void CheckFolder(const std::string& folder) override;
    // Its folders are named from the root already.
    std::string FolderOnDisk(const std::string& named) override { return named; }
    // An entry's path: the folder's, "/", its name; any other path names nothing.
    bool EntryExists(const std::string& path) override;
    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override;

private:
    bool HoldsEntries(std::string_view folderPath) const {
        return !folder || folderPath == *folder;
    }
    const Entry* Find(const std::string& path) const;
    const Entry& Opened(const std::string& path);

    std::mutex mutex_; // guards readPaths
};

} // namespace pic::test
