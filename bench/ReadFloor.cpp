// pic-search-floor [--prefix N] DIR: the least any search of DIR must do.
// Opens every *.KDI entry in name order, reads it whole (or at most its
// first N bytes) into one reused buffer and closes it; matches nothing and
// writes nothing. The bench measures the search against it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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

} // namespace

int main(int argc, char* argv[]) {
    std::size_t prefix = static_cast<std::size_t>(-1);
    if (argc == 4 && std::string(argv[1]) == "--prefix") {
        prefix = std::stoul(argv[2]);
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: pic-search-floor [--prefix N] DIR\n");
        return 2;
    }
    const std::string folder = argv[argc - 1];
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (IsKdi(entry->d_name)) {
                names.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::vector<char> buffer;
    std::size_t total = 0;
    for (const std::string& name : names) {
        const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        ::fstat(fd, &info);
        const auto size = std::min(static_cast<std::size_t>(info.st_size) + 1, prefix);
        if (buffer.size() < size) {
            buffer.resize(size);
        }
        const ssize_t got = ::read(fd, buffer.data(), size);
        total += got > 0 ? static_cast<std::size_t>(got) : 0;
        ::close(fd);
    }
    return total > 0 || names.empty() ? 0 : 1;
}
