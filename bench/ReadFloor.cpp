// pic-search-floor [--prefix N] [--threads T] [--ordered [--match]] DIR: the least any search of
// DIR must do. Every *.KDI entry is opened and read into a reused buffer and
// closed; nothing is matched or written. Whole (the default): in name order,
// opened by its path, sized with fstat and read whole, each thread taking
// the next name. With --prefix, the lean floor (as ../shared's lean-floor.c
// does it): in the folder's own order, unsorted, each thread claiming 16
// names at a time, each opened relative to the folder and read once, at most
// N bytes: three system calls a file. With --threads, T threads share the
// files; the bench measures the search against each. With --ordered as
// well (the bound of what a search must add): the names sorted as NTFS lists
// them (letters upper-cased), T threads reading as the lean floor does, and
// the caller writing each name to the output in that order as soon as its
// file is read, as the search reports. With --match too (the bound of the
// search's own work): each text read is cut into lines up to its first end
// marker and its block scanned with the search's own functions, every
// minimum 0, and only the names whose block meets them are written.
#include "core/block/InfoBlock.h"
#include "core/block/LineCutter.h"
#include "core/block/MatchInfoBlock.h"
#include "core/criteria/Criteria.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool IsKdi(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension == ".KDI";
}

constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

// Names a thread claims at a time: one atomic add for 16 files.
constexpr std::size_t kLeanClaim = 16;

// The lean floor's share of one thread: the bytes read.
std::size_t ReadLeanShare(int folderFd, const std::vector<std::string>& names,
                          std::atomic<std::size_t>& next, std::size_t prefix) {
    std::vector<char> buffer(prefix);
    std::size_t total = 0;
    for (std::size_t i = next.fetch_add(kLeanClaim); i < names.size();
         i = next.fetch_add(kLeanClaim)) {
        for (std::size_t j = i; j < i + kLeanClaim && j < names.size(); ++j) {
            const int fd = ::openat(folderFd, names[j].c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            const ssize_t got = ::read(fd, buffer.data(), prefix);
            total += got > 0 ? static_cast<std::size_t>(got) : 0;
            ::close(fd);
        }
    }
    return total;
}

// The whole floor's share of one thread: the bytes read.
std::size_t ReadWholeShare(const std::string& folder, const std::vector<std::string>& names,
                           std::atomic<std::size_t>& next) {
    std::vector<char> buffer;
    std::size_t total = 0;
    for (std::size_t i = next++; i < names.size(); i = next++) {
        const int fd = ::open((folder + "/" + names[i]).c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t size = 0;
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0) {
            size = static_cast<std::size_t>(info.st_size) + 1;
            if (buffer.size() < size) {
                buffer.resize(size);
            }
        }
        if (fd < 0) {
            continue;
        }
        const ssize_t got = ::read(fd, buffer.data(), size);
        total += got > 0 ? static_cast<std::size_t>(got) : 0;
        ::close(fd);
    }
    return total;
}

// Whether the block of `text`, a file's first bytes, meets `criteria`: the
// least the search does with a text (no NUL sought, no second read).
bool BlockMeets(std::string_view text, pic::LineList& lines, const pic::CriteriaSet& criteria) {
    if (const char* end = static_cast<const char*>(
            ::memmem(text.data(), text.size(), "[INFOEND]", pic::kEndMarker.size()))) {
        text = text.substr(0, std::min(text.size(), static_cast<std::size_t>(end - text.data()) +
                                                        pic::kEndMarker.size() + 2));
    }
    pic::CutLines(text, lines);
    const pic::BlockLocation location = pic::LocateInfoBlock(lines.lines());
    return pic::ScanInfoBlock(location.block, criteria).outcome == pic::BlockMatch::Outcome::Met;
}

// The ordered bound: workers read (and with `match`, match), the caller
// writes the names in order.
int RunOrdered(int folderFd, std::vector<std::string>& names, std::size_t prefix,
               std::size_t threads, bool match) {
    // Each name's upper-cased key made once, the names sorted by it.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string key = name;
        for (char& c : key) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        keyed.emplace_back(std::move(key), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
    // 1 once read, 2 once read and met.
    std::vector<std::atomic<unsigned char>> done(names.size());
    std::atomic<std::size_t> next{0};
    const pic::CriteriaSet criteria = pic::MakeCriteriaSet();
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::vector<char> buffer(prefix);
            pic::LineList lines;
            for (std::size_t i = next.fetch_add(kLeanClaim); i < names.size();
                 i = next.fetch_add(kLeanClaim)) {
                for (std::size_t j = i; j < i + kLeanClaim && j < names.size(); ++j) {
                    unsigned char state = 1;
                    const int fd = ::openat(folderFd, names[j].c_str(), O_RDONLY | O_CLOEXEC);
                    if (fd >= 0) {
                        const ssize_t got = ::read(fd, buffer.data(), prefix);
                        ::close(fd);
                        const std::string_view text(buffer.data(),
                                                    got > 0 ? static_cast<std::size_t>(got) : 0);
                        state = !match || BlockMeets(text, lines, criteria) ? 2 : 1;
                    }
                    done[j].store(state, std::memory_order_release);
                    done[j].notify_one();
                }
            }
        });
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        done[i].wait(0, std::memory_order_acquire);
        if (done[i].load(std::memory_order_relaxed) == 2) {
            std::fputs(names[i].c_str(), stdout);
            std::fputc('\n', stdout);
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

std::size_t ReadShare(const std::string& folder, int folderFd,
                      const std::vector<std::string>& names, std::atomic<std::size_t>& next,
                      std::size_t prefix) {
    return prefix == kWhole ? ReadWholeShare(folder, names, next)
                            : ReadLeanShare(folderFd, names, next, prefix);
}

} // namespace

int main(int argc, char* argv[]) {
    std::size_t prefix = kWhole;
    std::size_t threads = 1;
    bool ordered = false;
    bool match = false;
    int arg = 1;
    for (; arg + 1 < argc; arg += 2) {
        const std::string option = argv[arg];
        if (option == "--ordered" || option == "--match") {
            (option == "--ordered" ? ordered : match) = true;
            --arg; // takes no value
        } else if (option == "--prefix") {
            prefix = std::stoul(argv[arg + 1]);
        } else if (option == "--threads") {
            threads = std::max<std::size_t>(1, std::stoul(argv[arg + 1]));
        } else {
            break;
        }
    }
    if (arg != argc - 1) {
        std::fprintf(stderr,
                     "usage: pic-search-floor [--prefix N] [--threads T] [--ordered [--match]] "
                     "DIR\n");
        return 2;
    }
    const std::string folder = argv[arg];
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 1;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (IsKdi(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    if (ordered && prefix != kWhole) {
        const int status = RunOrdered(::dirfd(dir), names, prefix, threads, match);
        ::closedir(dir);
        return status;
    }
    if (prefix == kWhole) {
        std::sort(names.begin(), names.end());
    }

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> total{0};
    std::vector<std::thread> others;
    for (std::size_t t = 1; t < threads; ++t) {
        others.emplace_back([&] { total += ReadShare(folder, ::dirfd(dir), names, next, prefix); });
    }
    total += ReadShare(folder, ::dirfd(dir), names, next, prefix);
    for (std::thread& thread : others) {
        thread.join();
    }
    ::closedir(dir);
    return total > 0 || names.empty() ? 0 : 1;
}
