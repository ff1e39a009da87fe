#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pic {

// The entries of one folder enumeration, in the order the file system lists them.
class FolderEntries {
public:
    virtual ~FolderEntries() = default;
    // The next entry's name (no folder), or nothing when the enumeration is
    // exhausted or fails.
    virtual std::optional<std::string> Next() = 0;
};

// A file opened for reading.
class OpenedFile {
public:
    virtual ~OpenedFile() = default;
    // The file's size when it was opened.
    virtual std::size_t Size() const = 0;
    // Reads what the file gives next into `where`, at most `room` bytes; 0
    // at its end. Throws SystemError with the system's text.
    virtual std::size_t ReadSome(char* where, std::size_t room) = 0;
};

// What the search needs of the file system. One implementation per platform,
// chosen at build time; tests inject their own.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // The separator between a folder and an entry's name.
    virtual char Separator() const = 0;

    // Starts enumerating the entries that match `pattern` (folder, separator,
    // wildcard mask), every kind of entry included. Nothing when it cannot
    // start: no such folder, no access, or no entry matches.
    virtual std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) = 0;

    // Throws SystemError with the system's text when `folder` does not exist
    // or is not a folder, found as Enumerate finds it ("" names the root),
    // and UnlistableFolder when it is one whose entries may not be listed.
    virtual void CheckFolder(const std::string& folder) = 0;

    // Whether an entry of that name exists, a link counted as itself
    // wherever it points.
    virtual bool EntryExists(const std::string& path) = 0;

    // Opens the file for reading, others allowed to read but not to write.
    // Only a file on disk opens: a FIFO, socket or device could block or
    // never end. Throws SystemError with the system's text when the file
    // cannot be opened.
    virtual std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) = 0;

    // Opens the file and reads it whole into `buffer`, which grows but never
    // shrinks. Returns the number of bytes read. Throws SystemError with the
    // system's text when the file cannot be opened or read.
    std::size_t ReadWhole(const std::string& path, std::vector<char>& buffer);

    // Whether the caller needs more of a file than the `length` bytes read so far.
    using ReadOn = std::function<bool(std::size_t length)>;

    // Opens the file and reads it from its start into `buffer` in pieces
    // (ReadPieces: `firstPiece` bytes first, then twice as many each time)
    // until the file ends or `readOn` says the caller has what it needs.
    // Returns the number of bytes read; throws as ReadWhole.
    std::size_t ReadFromStart(const std::string& path, std::vector<char>& buffer,
                              std::size_t firstPiece, const ReadOn& readOn);

    // A hint that the first `length` bytes of `path` are to be read soon:
    // the layer may open it now and ask the system to fetch them, so that a
    // cold disk serves several files at once. Failures are not reported
    // here; the read reports them.
    virtual void Prefetch(const std::string& /*path*/, std::size_t /*length*/) {}
    // Lets go of whatever Prefetch holds: the search that hinted has ended.
    virtual void ForgetPrefetched() {}
};

// The real file system of the platform the program was built for.
FileLayer& SystemFileLayer();

} // namespace pic
