// pic-search with its stdout a pipe this program reads itself: before each
// device file is read, it takes what has reached the pipe so far, and at the
// end writes, one line a read, the bytes that had arrived before it to
// stderr (escaped), so a test sees when each name went out. POSIX only.
#include "cli/PicSearchProgram.h"
#include "support/EntriesOpenedByPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every byte the pipe holds now, without waiting for more.
std::string Drain(int fd) {
    std::string bytes;
    char piece[4096];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got > 0) {
            bytes.append(piece, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return bytes;
        }
    }
}

// The system's file layer, noting what stdout has given out before each read.
class WatchingFileLayer final : public pic::FileLayer {
public:
    explicit WatchingFileLayer(int outputReader) : outputReader_(outputReader) {}

    char Separator() const override { return files_.Separator(); }
    std::unique_ptr<pic::FolderEntries> Enumerate(const std::string& pattern) override {
        return pic::test::EntriesOpenedByPath::Of(files_.Enumerate(pattern), *this);
    }
    void CheckFolder(const std::string& folder) override { files_.CheckFolder(folder); }
    std::string FolderOnDisk(const std::string& folder) override {
        return files_.FolderOnDisk(folder);
    }
    bool EntryExists(const std::string& path) override { return files_.EntryExists(path); }
    std::unique_ptr<pic::OpenedFile> OpenForReading(const std::string& path) override {
        Note();
        return files_.OpenForReading(path);
    }

    const std::vector<std::string>& OutBeforeEachRead() const { return seen_; }

private:
    void Note() {
        given_ += Drain(outputReader_);
        seen_.push_back(given_);
    }

    pic::FileLayer& files_ = pic::SystemFileLayer();
    int outputReader_;
    std::string given_;
    std::vector<std::string> seen_;
};

std::string Escaped(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes) {
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return shown;
}

} // namespace

int main(int argc, char* argv[]) {
    int output[2];
    if (::pipe(output) != 0 || ::dup2(output[1], STDOUT_FILENO) < 0) {
        std::perror("pipe");
        return 100;
    }
    ::close(output[1]);
    ::fcntl(output[0], F_SETFL, ::fcntl(output[0], F_GETFL) | O_NONBLOCK);

    WatchingFileLayer files(output[0]);
    const int status =
        pic::cli::RunPicSearch(std::vector<std::string>(argv + 1, argv + argc), files, {});
    for (const std::string& seen : files.OutBeforeEachRead()) {
        std::fprintf(stderr, "%s\n", Escaped(seen).c_str());
    }
    return status;
}
