// pic-search-memory-bench: the peak memory of the real pic-search on its
// workers against the same search on one thread, on folders whose large
// files would each fall to another worker, and on one whose results wait for
// a paused reader; and whether each fits under a 2 GB address-space limit.
#include "ProcessRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pic::bench::ProcessRun;
using pic::bench::RunProcess;

const std::string kKeys = "[INFOSTART]\r\nMAXRAM=1\r\nMAXCODE=1\r\nPORTS=1\r\nADC=1\r\n"
                          "ADRES=1\r\nEEPROM=1\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=1\r\n"
                          "[INFOEND]\r\n";

// Writes `bytes` of 62-byte lines.
void WriteLines(std::ofstream& out, std::size_t bytes) {
    const std::string line = std::string(60, 'y') + "\r\n";
    for (std::size_t written = 0; written < bytes; written += line.size()) {
        out << line;
    }
}

struct Folder {
    const char* what;
    const char* name;
    std::size_t files;                      // in all
    std::function<bool(std::size_t)> large; // whether the i-th is large
    std::function<void(std::ofstream&, bool large)> write;
    std::vector<std::string> arguments; // after --folder
    double pause;                       // seconds the output waits unread
};

// The folder, written on the first run and kept for later ones.
std::string Made(const Folder& folder) {
    const fs::path path = fs::temp_directory_path() / "pic-search-bench" / folder.name;
    if (!fs::exists(path / ".complete")) {
        fs::create_directories(path);
        for (std::size_t i = 0; i < folder.files; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "P18F%05zu.KDI", i);
            std::ofstream out(path / name, std::ios::binary);
            folder.write(out, folder.large(i));
        }
        std::ofstream(path / ".complete") << "ok\n";
    }
    return path.string();
}

// The first 16 entries are decided on the caller's thread, then workers claim
// 8 at a time: a large file at the head of each claim falls to another worker.
bool HeadOfEachClaim(std::size_t i) {
    return i >= 16 && (i - 16) % 8 == 0 && i < 16 + 8 * 8;
}

} // namespace

int main(int, char* argv[]) {
    const std::string program = (fs::path(argv[0]).parent_path() / "pic-search").string();
    const Folder folders[] = {
        {"8 x 286 MB without [INFOEND]",
         "v2-eight-no-end",
         100,
         HeadOfEachClaim,
         [](std::ofstream& out, bool large) {
             if (large) {
                 WriteLines(out, 286u << 20);
             } else {
                 out << kKeys;
             }
         },
         {},
         0},
        {"8 files whose first line is 64 MB",
         "v2-eight-long-line",
         100,
         HeadOfEachClaim,
         [](std::ofstream& out, bool large) {
             if (large) {
                 out << std::string(64u << 20, 'x') << "\r\n";
             }
             out << kKeys;
         },
         {},
         0},
        {"8 x 200 MB, the block at the end",
         "v2-eight-block-last",
         100,
         HeadOfEachClaim,
         [](std::ofstream& out, bool large) {
             if (large) {
                 WriteLines(out, 200u << 20);
             }
             out << kKeys;
         },
         {},
         0},
        {"4,200 MAXRAM texts of 256 KB, --csv paused 3 s",
         "v2-long-values",
         4200,
         [](std::size_t) { return false; },
         [](std::ofstream& out, bool) {
             out << "[INFOSTART]\r\nMAXRAM=1" << std::string(256u << 10, ' ')
                 << kKeys.substr(kKeys.find("\r\nMAXCODE"));
         },
         {"--csv"},
         3.0},
        {"300 MAXRAM texts of 600 KB, --csv",
         "v2-600k-values",
         300,
         [](std::size_t) { return false; },
         [](std::ofstream& out, bool) {
             out << "[INFOSTART]\r\nMAXRAM=1" << std::string(600'000, '0')
                 << kKeys.substr(kKeys.find("\r\nMAXCODE"));
         },
         {"--csv"},
         0},
    };
    std::printf("%-46s %9s %10s %6s %8s %10s %14s\n", "peak resident memory of pic-search",
                "alone MB", "workers MB", "ratio", "alone s", "workers s", "under 2 GB AS");
    for (const Folder& folder : folders) {
        const std::string path = Made(folder);
        std::vector<std::string> arguments = {"--folder", path};
        arguments.insert(arguments.end(), folder.arguments.begin(), folder.arguments.end());
        RunProcess(program, arguments, "/dev/null"); // warm the page cache
        const ProcessRun alone =
            RunProcess(program, arguments, "/dev/null", {"PIC_SEARCH_WORKERS=0"}, folder.pause);
        const ProcessRun workers = RunProcess(program, arguments, "/dev/null", {}, folder.pause);
        // The same search in a shell that limits its address space first.
        std::vector<std::string> limited = {"-c", "ulimit -v 2097152 && exec \"$0\" \"$@\"",
                                            program};
        limited.insert(limited.end(), arguments.begin(), arguments.end());
        const ProcessRun underLimit = RunProcess("/bin/sh", limited, "/dev/null");
        const double aloneMb = static_cast<double>(alone.peakKb) / 1024.0;
        const double workersMb = static_cast<double>(workers.peakKb) / 1024.0;
        std::printf("%-46s %9.1f %10.1f %6.2f %8.2f %10.2f %14s\n", folder.what, aloneMb, workersMb,
                    workersMb / aloneMb, alone.seconds, workers.seconds,
                    ("exit " + std::to_string(underLimit.exitStatus)).c_str());
    }
    return 0;
}
