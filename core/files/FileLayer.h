#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pic {

// What an enumeration tells of an entry's kind: a plain file on disk is
// opened without asking again. Every other entry (a link, a folder, a FIFO,
// or one the listing says nothing of) is asked when it is opened, so that
// its error is the one the open gives.
enum class EntryKind { Unknown, File };

struct FolderEntry {
    std::string name; // without the folder
    EntryKind kind = EntryKind::Unknown;
};

class OpenedFile;

// The entries of one folder enumeration, in the order the file system lists
// them. The enumeration opens its own entries, with what it knows of them
// (the folder it holds open, the kind it listed).
class FolderEntries {
public:
    virtual ~FolderEntries() = default;
    // The next entry, or nothing when the enumeration is exhausted or fails.
    virtual std::optional<FolderEntry> Next() = 0;
    // Opens `entry`, whose full path is `path`, as FileLayer::OpenForReading
    // does. Several threads may open entries at once while another takes
    // the next entries.
    virtual std::unique_ptr<OpenedFile> Open(const FolderEntry& entry,
                                             const std::string& path) const = 0;
};

// A file opened for reading.
class OpenedFile {
public:
    virtual ~OpenedFile() = default;
    // The file's size, asked of the system the first time (not at the open:
    // a file whose block is in its first piece is read without it). Throws
    // SystemError with the system's text.
    virtual std::size_t Size() = 0;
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

    // `folder` as an absolute path, which the search's paths open from any
    // current folder: from the root (on Windows a drive's), one separator
    // between components and none at the end but a root's own. Throws
    // SystemError when the current folder cannot be told.
    virtual std::string FolderOnDisk(const std::string& folder) = 0;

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
};

// The real file system of the platform the program was built for.
FileLayer& SystemFileLayer();

} // namespace pic
