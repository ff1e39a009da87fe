// The file layer on POSIX systems, standing in for the Windows calls the tool
// was designed on: names matched without regard to case, listed in the order
// NTFS gives them, and no entry that could block or never end ever read.
#include "AsciiCase.h"
#include "Error.h"
#include "FileLayer.h"
#include "Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pic {

namespace {

[[noreturn]] void ThrowSystemError(int code) {
    throw SystemError(std::strerror(code));
}

// NTFS lists a folder by name with letters upper-cased; equal names after
// that (which NTFS itself cannot hold) fall back to byte order.
bool ListedBefore(const std::string& a, const std::string& b) {
    const auto upperLess = [](char x, char y) {
        return static_cast<unsigned char>(AsciiUpper(x)) <
               static_cast<unsigned char>(AsciiUpper(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), upperLess)) {
        return true;
    }
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), upperLess)) {
        return false;
    }
    return a < b; // std::string compares bytes as unsigned
}

class PosixFolderEntries final : public FolderEntries {
public:
    explicit PosixFolderEntries(std::vector<std::string> names) : names_(std::move(names)) {}

    std::optional<std::string> Next() override {
        if (next_ == names_.size()) {
            return std::nullopt;
        }
        return std::move(names_[next_++]);
    }

private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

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

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` named `name` without regard to ASCII letter case;
// the first in byte order when several are.
std::optional<std::string> FindEntryNoCase(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        if (AsciiEqualNoCase(candidate, name) && (!found || candidate < *found)) {
            found = std::string(candidate);
        }
    }
    ::closedir(dir);
    return found;
}

// Windows programs under Wine name files without regard to letter case, so
// an installation path from the registry may differ in case from the folders
// on disk ("includes/KDI" for "Includes/kdi"). Each component that does not
// exist as written is matched to an entry of its folder, as Wine does; the
// path stays as written when one matches nothing.
std::string ResolveLetterCase(const std::string& path) {
    std::string resolved = path.starts_with('/') ? "/" : "";
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string component = path.substr(start, slash - start);
        start = slash + 1;
        if (component.empty()) {
            continue;
        }
        std::string next = JoinPath(resolved, component);
        if (!Exists(next) && component != "." && component != "..") {
            const std::optional<std::string> entry = FindEntryNoCase(resolved, component);
            if (!entry) {
                return path;
            }
            next = JoinPath(resolved, *entry);
        }
        resolved = std::move(next);
    }
    return resolved;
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

class PosixOpenedFile final : public OpenedFile {
public:
    PosixOpenedFile(FileDescriptor fd, std::size_t size) : fd_(std::move(fd)), size_(size) {}

    std::size_t Size() const override { return size_; }

    std::size_t ReadSome(char* where, std::size_t room) override {
        for (;;) {
            const ssize_t got = ::read(fd_.get(), where, room);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                ThrowSystemError(errno);
            }
        }
    }

private:
    FileDescriptor fd_;
    std::size_t size_;
};

class PosixFileLayer final : public FileLayer {
public:
    ~PosixFileLayer() override { ForgetPrefetched(); }

    char Separator() const override { return '/'; }

    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        const std::size_t slash = pattern.rfind('/');
        const std::string folder = PatternFolder(pattern, slash);
        const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);

        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr && errno == ENOENT) {
            dir = ::opendir(ResolveLetterCase(folder).c_str());
        }
        if (dir == nullptr) {
            return nullptr;
        }
        std::vector<std::string> names;
        // A read error part-way ends the listing with what was read so far.
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != ".." && WildcardMatchNoCase(mask, name)) {
                names.emplace_back(name);
            }
        }
        ::closedir(dir);

        if (names.empty()) {
            return nullptr;
        }
        std::sort(names.begin(), names.end(), ListedBefore);
        return std::make_unique<PosixFolderEntries>(std::move(names));
    }

    void CheckFolder(const std::string& folder) override {
        std::string path = folder.empty() ? "/" : folder;
        struct stat info {};
        int status = ::stat(path.c_str(), &info);
        if (status != 0 && errno == ENOENT) {
            path = ResolveLetterCase(path);
            status = ::stat(path.c_str(), &info);
        }
        if (status != 0) {
            ThrowSystemError(errno);
        }
        if (!S_ISDIR(info.st_mode)) {
            ThrowSystemError(ENOTDIR);
        }
        DIR* dir = ::opendir(path.c_str());
        if (dir == nullptr) {
            throw UnlistableFolder(std::strerror(errno));
        }
        ::closedir(dir);
    }

    // Opened as a read would open it, and the kernel asked to read the
    // first `length` bytes ahead; the descriptor waits for the read, so no
    // file is opened twice.
    void Prefetch(const std::string& path, std::size_t length) override {
        const int fd = ::open(path.c_str(), kReadFlags);
        if (fd < 0) {
            return;
        }
        ::posix_fadvise(fd, 0, static_cast<off_t>(length), POSIX_FADV_WILLNEED);
        prefetched_.emplace_back(path, fd);
    }

    void ForgetPrefetched() override {
        for (const auto& [path, fd] : prefetched_) {
            ::close(fd);
        }
        prefetched_.clear();
    }

    bool EntryExists(const std::string& path) override { return Exists(path); }

    // Opened without blocking (a FIFO with no writer would wait), and only
    // a regular file: anything else could never end.
    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override {
        int fd = TakePrefetched(path);
        int error = 0;
        if (fd < 0) {
            fd = ::open(path.c_str(), kReadFlags);
            error = errno;
        }
        // The files hinted ahead must never be what the search runs out of
        // descriptors for: they are let go, and the open tried again.
        if (fd < 0 && (error == EMFILE || error == ENFILE) && !prefetched_.empty()) {
            ForgetPrefetched();
            fd = ::open(path.c_str(), kReadFlags);
            error = errno;
        }
        if (fd < 0 && error == ENOENT) {
            const std::string onDisk = ResolveLetterCase(path);
            if (onDisk != path) {
                fd = ::open(onDisk.c_str(), kReadFlags);
                error = errno;
            }
        }
        if (fd < 0) {
            ThrowSystemError(error);
        }
        FileDescriptor opened(fd);
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ThrowSystemError(errno);
        }
        RequireRegularFile(info);
        return std::make_unique<PosixOpenedFile>(
            std::move(opened), static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    }

private:
    static constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

    // The descriptor Prefetch opened for `path`, taken over; -1 when none.
    int TakePrefetched(const std::string& path) {
        for (auto it = prefetched_.begin(); it != prefetched_.end(); ++it) {
            if (it->first == path) {
                const int fd = it->second;
                prefetched_.erase(it);
                return fd;
            }
        }
        return -1;
    }

    std::vector<std::pair<std::string, int>> prefetched_; // a few, in hint order
};

} // namespace

FileLayer& SystemFileLayer() {
    static PosixFileLayer layer;
    return layer;
}

} // namespace pic
