// The file layer on POSIX systems, standing in for the Windows calls the tool
// was designed on: the wildcard matched without regard to case, listed in the order
// NTFS gives them, and no entry that could block or never end ever read.
#include "Error.h"
#include "FileLayer.h"
#include "SystemReason.h"
#include "ThreadSafety.h"
#include "Wildcard.h"
#include "core/text/AsciiCase.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pic {

namespace {

[[noreturn]] void ThrowSystemError(int code) {
    if (code == EMFILE || code == ENFILE) {
        throw SystemError(SystemReason(code), Shortage::Resources);
    }
    throw SystemError(SystemReason(code));
}

// The order in which NTFS lists a folder of `entries`: by name with letters
// upper-cased; equal names after that (which NTFS itself cannot hold) in
// byte order. Each name's first 16 upper-cased bytes are packed into two
// numbers, so that most comparisons are two integer compares; only names
// alike that far compare their whole texts. Only their positions are
// sorted; the entries are then moved into that order in one pass, so that
// taking them one by one later reads memory in order rather than missing
// the cache on each.
std::vector<FolderEntry> InListedOrder(std::vector<FolderEntry> entries) {
    struct Keyed {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        std::uint32_t index = 0;
    };
    const auto upperByte = [](const std::string& name, std::size_t i) -> std::uint64_t {
        return i < name.size() ? static_cast<unsigned char>(AsciiUpper(name[i])) : 0;
    };
    std::vector<Keyed> keyed(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        for (std::size_t b = 0; b < 8; ++b) {
            keyed[i].high = keyed[i].high << 8 | upperByte(name, b);
            keyed[i].low = keyed[i].low << 8 | upperByte(name, b + 8);
        }
        keyed[i].index = static_cast<std::uint32_t>(i);
    }
    const auto listedBefore = [&](const Keyed& a, const Keyed& b) {
        if (a.high != b.high || a.low != b.low) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        }
        const std::string& x = entries[a.index].name;
        const std::string& y = entries[b.index].name;
        const auto upperLess = [](char p, char q) {
            return static_cast<unsigned char>(AsciiUpper(p)) <
                   static_cast<unsigned char>(AsciiUpper(q));
        };
        if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), upperLess)) {
            return true;
        }
        if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), upperLess)) {
            return false;
        }
        return x < y; // std::string compares bytes as unsigned
    };
    std::sort(keyed.begin(), keyed.end(), listedBefore);
    std::vector<FolderEntry> listed;
    listed.reserve(entries.size());
    for (const Keyed& key : keyed) {
        listed.push_back(std::move(entries[key.index]));
    }
    return listed;
}

// A folder open for listing, closed with its holder on every way out.
struct CloseFolder {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using OpenFolder = std::unique_ptr<DIR, CloseFolder>;

// The entries, listed and sorted when the enumeration starts; the folder
// stays open so that its entries open relative to it.

// Only regular files are read: a FIFO, socket or device could block or never
// end. A folder gets the system's own "Is a directory".
void RequireRegularFile(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        ThrowSystemError(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        ThrowSystemError(EOPNOTSUPP);
    }
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// `path` from the root, with one "/" between its components and none at the
// end: the current folder's path before a relative one, "." and empty
// components left out. A ".." goes back over the component before it only
// where that is no link, so the result names what `path` names.
std::string AbsolutePath(const std::string& path) {
    std::string absolute;
    if (!path.starts_with('/')) {
        std::vector<char> here(256);
        while (::getcwd(here.data(), here.size()) == nullptr) {
            if (errno != ERANGE) {
                ThrowSystemError(errno);
            }
            here.resize(here.size() * 2);
        }
        absolute = here.data();
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view component = std::string_view(path).substr(start, slash - start);
        start = slash + 1;
        if (component.empty() || component == ".") {
            continue;
        }
        const std::size_t last = absolute.rfind('/');
        const bool canGoBack = last != std::string::npos &&
                               std::string_view(absolute).substr(last + 1) != ".." &&
                               !IsLink(absolute);
        if (component == ".." && canGoBack) {
            absolute.resize(last);
            continue;
        }
        if (component == ".." && absolute.empty()) {
            continue; // the root's parent is the root
        }
        absolute.append("/").append(component);
    }
    return absolute.empty() ? "/" : absolute;
}

// The folder part of a pattern; "/*.KDI", from an empty device folder, names
// the root folder, as "\*.KDI" names the current drive's root on Windows.
std::string PatternFolder(const std::string& pattern, std::size_t slash) {
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return pattern.substr(0, slash);
}

// The descriptors the layer's open files hold, so that an open that finds
// none left waits for another thread's file to close rather than fail where
// one thread alone would not have.
class DescriptorCount {
public:
    // Runs `open` (a descriptor or -1 with errno), again each time it finds
    // no descriptor left while another of the layer's files is open and
    // closes meanwhile.
    template <typename OpenCall> int Open(OpenCall open) {
        for (;;) {
            const std::uint64_t closesBefore = closes_.load();
            open_.fetch_add(1);
            const int fd = open();
            if (fd >= 0) {
                return fd;
            }
            const int error = errno;
            Released();
            if ((error != EMFILE && error != ENFILE) || !WaitForAClose(closesBefore)) {
                errno = error;
                return -1;
            }
        }
    }

    void Close(int fd) {
        ::close(fd);
        closes_.fetch_add(1);
        Released();
    }

private:
    // A descriptor is given back or was never taken: a thread waiting for
    // one may find it, or find that none is held any more.
    void Released() {
        open_.fetch_sub(1);
        if (waiting_.load() > 0) {
            const MutexLock lock(mutex_);
            closed_.notify_all();
        }
    }

    // False when no other file is open to close and none closed since.
    bool WaitForAClose(std::uint64_t closesBefore) {
        MutexLock lock(mutex_);
        waiting_.fetch_add(1);
        while (closes_.load() == closesBefore && open_.load() != 0) {
            lock.Wait(closed_);
        }
        waiting_.fetch_sub(1);
        return closes_.load() != closesBefore;
    }

    // Sequentially consistent, and it must be: a closer writes closes_ and
    // open_ then reads waiting_, a waiter writes waiting_ then reads the
    // other two. With weaker orders both reads could see the old values, the
    // closer notifying no one and the waiter sleeping on a close already
    // made. In one total order one of them sees the other's write.
    std::atomic<std::size_t> open_{0};
    std::atomic<std::uint64_t> closes_{0};
    std::atomic<std::size_t> waiting_{0};
    Mutex mutex_; // held over the waits and wakes, so that no wake is lost
    std::condition_variable closed_;
};

class PosixOpenedFile final : public OpenedFile {
public:
    PosixOpenedFile(DescriptorCount& count, int fd) : count_(count), fd_(fd) {}
    PosixOpenedFile(const PosixOpenedFile&) = delete;
    PosixOpenedFile& operator=(const PosixOpenedFile&) = delete;
    ~PosixOpenedFile() override { count_.Close(fd_); }

    // The file's kind; its size is what Size gives from then on.
    struct stat Stat() {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            ThrowSystemError(errno);
        }
        size_ = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        return info;
    }

    std::size_t Size() override {
        if (!size_) {
            Stat();
        }
        return *size_;
    }

    // Read at the offset rather than from the file's position: a FIFO put
    // in a listed file's place after the listing has no offset and fails
    // here, where a plain read would take its text, at no cost to a file.
    std::size_t ReadSome(char* where, std::size_t room) override {
        for (;;) {
            const ssize_t got = ::pread(fd_, where, room, static_cast<off_t>(at_));
            if (got >= 0) {
                at_ += static_cast<std::size_t>(got);
                return static_cast<std::size_t>(got);
            }
            if (errno == ESPIPE) {
                ThrowSystemError(EOPNOTSUPP); // as when it was a FIFO when listed
            }
            if (errno != EINTR) {
                ThrowSystemError(errno);
            }
        }
    }

private:
    DescriptorCount& count_;
    int fd_;
    std::size_t at_ = 0;
    std::optional<std::size_t> size_;
};

// Opened without blocking (a FIFO with no writer would wait).
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The file `fd` (or -1 with errno) as one to read: an entry not listed as a
// plain file is asked, and only a regular file is read.
std::unique_ptr<OpenedFile> OpenedAs(DescriptorCount& descriptors, int fd, EntryKind kind) {
    if (fd < 0) {
        ThrowSystemError(errno);
    }
    auto file = std::make_unique<PosixOpenedFile>(descriptors, fd);
    if (kind != EntryKind::File) {
        RequireRegularFile(file->Stat());
    }
    return file;
}

class PosixFolderEntries final : public FolderEntries {
public:
    PosixFolderEntries(OpenFolder dir, std::vector<FolderEntry> entries,
                       DescriptorCount& descriptors)
        : dir_(std::move(dir)), entries_(InListedOrder(std::move(entries))),
          descriptors_(descriptors) {}

    std::optional<FolderEntry> Next() override {
        if (next_ == entries_.size()) {
            return std::nullopt;
        }
        return std::move(entries_[next_++]);
    }

    // Relative to the folder the enumeration holds open, by the name it
    // listed, so the system looks up one name rather than a whole path.
    std::unique_ptr<OpenedFile> Open(const FolderEntry& entry,
                                     const std::string& /*path*/) const override {
        const auto openAt = [&](int flags) {
            return descriptors_.Open(
                [&] { return ::openat(::dirfd(dir_.get()), entry.name.c_str(), flags); });
        };
        if (entry.kind != EntryKind::File) {
            return OpenedAs(descriptors_, openAt(kReadFlags), entry.kind);
        }
        // A link put in a listed file's place after the listing (to a device
        // that never ends, say) is not followed unasked: it is opened and
        // asked as a link listed as one is.
        const int fd = openAt(kReadFlags | O_NOFOLLOW);
        if (fd < 0 && errno == ELOOP) {
            return OpenedAs(descriptors_, openAt(kReadFlags), EntryKind::Unknown);
        }
        return OpenedAs(descriptors_, fd, EntryKind::File);
    }

private:
    OpenFolder dir_;
    std::vector<FolderEntry> entries_; // as NTFS lists them
    std::size_t next_ = 0;
    DescriptorCount& descriptors_;
};

class PosixFileLayer final : public FileLayer {
public:
    char Separator() const override { return '/'; }

    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        const std::size_t slash = pattern.rfind('/');
        const std::string folder = PatternFolder(pattern, slash);
        const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);

        OpenFolder dir(::opendir(folder.c_str()));
        if (!dir) {
            return nullptr;
        }
        std::vector<FolderEntry> entries;
        // A read error part-way ends the listing with what was read so far.
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != ".." && WildcardMatchNoCase(mask, name)) {
                entries.push_back({std::string(name), KindOf(*entry)});
            }
        }
        if (entries.empty()) {
            return nullptr;
        }
        return std::make_unique<PosixFolderEntries>(std::move(dir), std::move(entries),
                                                    descriptors_);
    }

    void CheckFolder(const std::string& folder) override {
        const std::string path = folder.empty() ? "/" : folder;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            ThrowSystemError(errno);
        }
        if (!S_ISDIR(info.st_mode)) {
            ThrowSystemError(ENOTDIR);
        }
        DIR* dir = ::opendir(path.c_str());
        if (dir == nullptr) {
            throw UnlistableFolder(SystemReason(errno));
        }
        ::closedir(dir);
    }

    std::string FolderOnDisk(const std::string& folder) override {
        return AbsolutePath(folder.empty() ? "/" : folder);
    }

    bool EntryExists(const std::string& path) override { return Exists(path); }

    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override {
        return Opened(descriptors_.Open([&] { return ::open(path.c_str(), kReadFlags); }),
                      EntryKind::Unknown);
    }

private:
    // A plain file as the listing says is read as it is; any other entry is
    // asked, and only a regular file is read: anything else could never end.
    static EntryKind KindOf(const dirent& entry) {
        return entry.d_type == DT_REG ? EntryKind::File : EntryKind::Unknown;
    }

    std::unique_ptr<OpenedFile> Opened(int fd, EntryKind kind) {
        return OpenedAs(descriptors_, fd, kind);
    }

    DescriptorCount descriptors_;
};

} // namespace

FileLayer& SystemFileLayer() {
    static PosixFileLayer layer;
    return layer;
}

} // namespace pic
