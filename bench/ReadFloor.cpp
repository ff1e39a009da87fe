// pic-search-floor [--prefix N] [--threads T] DIR: the least any search of
// DIR must do. Every *.KDI entry, in name order, is opened and read into a
// reused buffer and closed; nothing is matched or written. Whole (the
// default): opened by its path, sized with fstat and read whole. With
// --prefix: opened relative to the folder and read once, at most N bytes,
// unsized: the lean floor. With --threads, T threads share the files, each
// taking the next; the bench measures the search against each.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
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

// Reads what one thread takes of `names`; the bytes read.
std::size_t ReadShare(const std::string& folder, int folderFd,
                      const std::vector<std::string>& names, std::atomic<std::size_t>& next,
                      std::size_t prefix) {
    std::vector<char> buffer(prefix == kWhole ? 0 : prefix);
    std::size_t total = 0;
    for (std::size_t i = next++; i < names.size(); i = next++) {
        int fd = -1;
        std::size_t size = prefix;
        if (prefix == kWhole) {
            fd = ::open((folder + "/" + names[i]).c_str(), O_RDONLY | O_CLOEXEC);
            struct stat info {};
            if (fd >= 0 && ::fstat(fd, &info) == 0) {
                size = static_cast<std::size_t>(info.st_size) + 1;
                if (buffer.size() < size) {
                    buffer.resize(size);
                }
            }
        } else {
            fd = ::openat(folderFd, names[i].c_str(), O_RDONLY | O_CLOEXEC);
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

} // namespace

int main(int argc, char* argv[]) {
    std::size_t prefix = kWhole;
    std::size_t threads = 1;
    int arg = 1;
    for (; arg + 1 < argc; arg += 2) {
        const std::string option = argv[arg];
        if (option == "--prefix") {
            prefix = std::stoul(argv[arg + 1]);
        } else if (option == "--threads") {
            threads = std::max<std::size_t>(1, std::stoul(argv[arg + 1]));
        } else {
            break;
        }
    }
    if (arg != argc - 1) {
        std::fprintf(stderr, "usage: pic-search-floor [--prefix N] [--threads T] DIR\n");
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
    std::sort(names.begin(), names.end());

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
