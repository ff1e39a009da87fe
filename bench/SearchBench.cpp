// pic-search-bench: what a search costs next to merely reading its files
// (the floor), how that grows with the folder, what the line cutter costs on
// typical and pathological texts, and the memory one large search takes.
#include "BenchInstallation.h"
#include "ProcessRun.h"
#include "core/block/InfoBlock.h"
#include "core/block/LineCutter.h"
#include "core/search/DeviceSearch.h"
#include "core/search/WorkerCount.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs a fixed series of timings and memory checks and prints a table or a line for each. Some
// parts call the search, the reader or the line cutter in this process; others start the built
// programs through RunProcess and take wall time and peak memory from the finished child. The
// folders they read are kept on disk between runs, and file-based timings follow an untimed pass
// that fills the page cache, except in the cold case, which empties it before every command.
// Repeated timings are mostly reduced to a median, so one disturbed run does not move the figure.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during a run cannot distort the difference.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy, so sorting leaves the caller's order alone. Nine values give index 4, the
// true middle; four give index 2, the upper of the two middle ones. The list must not be empty,
// since index 0 would then be read.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: every admitted file opened, read whole into one buffer, closed.
double FloorSeconds(const std::string& folder) {
    const auto start = Clock::now();
    std::vector<char> buffer;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The match is exact and in upper case: P18F1.KDI counts, P18F1.kdi does not.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".KDI") != 0) {
            continue;
        }
        const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY);
        struct stat info {};
        ::fstat(fd, &info);
        // The buffer only grows, so after the largest file there are no more allocations. The byte
        // beyond the size lets a whole file fit in one read with room left: a 500-byte file gives
        // 500 on the first read and 0 on the second, which ends the loop.
        buffer.resize(std::max(buffer.size(), static_cast<std::size_t>(info.st_size) + 1));
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    }
    ::closedir(dir);
    return SecondsSince(start);
}

// Counts the matches and drops them, so the timed search carries no cost for storing or printing
// results.
class CountingResults final : public pic::ResultList {
public:
    std::size_t count = 0;
    void Append(const pic::DeviceMatch&) override { ++count; }
};

struct SearchCase {
    const char* name;
    pic::SeriesChoice series;
    pic::Minimums minimums;
};

// Times one search, including the making of its criteria set. The DeviceSearch comes from the
// caller, so building it stays outside the figure. `matches` is overwritten, not added to, and so
// holds the count of the latest run.
double SearchSeconds(pic::DeviceSearch& search, const std::string& folder, const SearchCase& c,
                     std::size_t& matches) {
    CountingResults results;
    const auto start = Clock::now();
    search.RunSearch(folder, c.series, pic::MakeCriteriaSet(c.minimums), results);
    const double seconds = SecondsSince(start);
    matches = results.count;
    return seconds;
}

struct Row {
    std::size_t files;
    double floorMs;
    double searchMs;
    double ratio;
};

Row MeasureFolder(std::size_t files, const SearchCase& c, int pairs) {
    const std::string folder = pic::bench::BenchInstallation(files);
    pic::DeviceSearch search(pic::SystemFileLayer());
    std::size_t matches = 0;
    // Both sides run once untimed. Without this the first floor would pay for the disk and the
    // search after it would not, which would make the first ratio too low.
    FloorSeconds(folder); // warm the page cache
    SearchSeconds(search, folder, c, matches);
    std::vector<double> floors, searches, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const double floor = FloorSeconds(folder);
        const double searched = SearchSeconds(search, folder, c, matches);
        floors.push_back(floor);
        searches.push_back(searched);
        // The ratio is taken within a pair, whose two runs are next to each other in time, and the
        // median is taken over those ratios. Floors of 10, 20 and 30 ms with searches of 20, 20
        // and 90 ms give ratios 2, 1 and 3, so 2 is printed, while the two medians alone would
        // give 20 / 20 = 1.
        ratios.push_back(searched / floor);
    }
    std::printf("%-26s %7zu %8zu %10.1f %10.1f %8.2f\n", c.name, files, matches,
                Median(floors) * 1e3, Median(searches) * 1e3, Median(ratios));
    return {files, Median(floors) * 1e3, Median(searches) * 1e3, Median(ratios)};
}

std::string TypicalLines(std::size_t size) {
    const std::string line = "SFR PORTA  = 0x0F80 ; port a\r\n"; // 30 bytes
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size) {
        text += line;
    }
    // The loop can overshoot by up to 29 bytes, so the text is cut back to the exact size. For
    // 104,857,600 bytes that leaves 3,495,253 full lines and a last one of 10 bytes without CR LF.
    text.resize(size);
    return text;
}

void MeasureCutter() {
    constexpr std::size_t kSize = 100u << 20;
    struct Input {
        const char* name;
        std::string text;
    };
    std::string nulAtOneMegabyte = TypicalLines(kSize);
    // Byte 1,048,576 is the 17th of its 30-byte line (34,952 lines end at 1,048,560), so the NUL
    // replaces a character inside a line and leaves every CR LF as it was.
    nulAtOneMegabyte[1u << 20] = '\0';
    // All four texts are in memory together, about 400 MB, before the first is timed. The typical
    // text has to stay first, because the last column divides by its figure.
    const Input inputs[] = {
        {"typical 30-byte lines", TypicalLines(kSize)},
        {"lone CRs", std::string(kSize, '\r')},
        {"one 100 MB line", std::string(kSize, 'x')},
        {"NUL at 1 MB", std::move(nulAtOneMegabyte)},
    };
    std::printf("\n%-26s %12s %10s %14s %12s\n", "line cutter, 100 MB of", "lines", "MB/s",
                "ns per byte", "vs typical");
    pic::LineList lines;
    double typicalPerByte = 0;
    for (const Input& input : inputs) {
        std::vector<double> runs;
        for (int run = 0; run < 5; ++run) {
            const auto start = Clock::now();
            pic::CutLines(input.text, lines);
            runs.push_back(SecondsSince(start));
        }
        const double seconds = Median(runs);
        const double perByte = seconds * 1e9 / static_cast<double>(input.text.size());
        // Zero means no input has been measured yet, so only the first one sets the base and its
        // own row shows 1.00x.
        if (typicalPerByte == 0) {
            typicalPerByte = perByte;
        }
        // The line count is what the last of the five runs left in `lines`. MB/s counts a megabyte
        // as 1,000,000 bytes, so these texts of 100 x 2^20 bytes count as 104.9 MB.
        std::printf("%-26s %12zu %10.0f %14.3f %11.2fx\n", input.name, lines.size(),
                    static_cast<double>(input.text.size()) / 1e6 / seconds, perByte,
                    perByte / typicalPerByte);
    }
}

using pic::bench::ProcessRun;
using pic::bench::RunProcess;

// The peak resident memory of the real pic-search over a folder, as the
// kernel counts it for the finished child.
void MeasureMemory(const std::string& program, std::size_t files) {
    const std::string folder = pic::bench::BenchInstallation(files);
    std::uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        largest = std::max<std::uintmax_t>(largest, entry.file_size());
    }
    const ProcessRun run = RunProcess(program, {"--folder", folder}, "/dev/null");
    if (!run.started) {
        std::printf("\ncannot start %s\n", program.c_str());
        return;
    }
    std::printf("\npeak resident memory of pic-search over %zu files: %.1f MB "
                "(largest file %.1f KB)\n",
                files, static_cast<double>(run.peakKb) / 1024.0,
                static_cast<double>(largest) / 1024.0);
}

// The wall time of one run of the real program, its output to /dev/null.
double ProcessSeconds(const std::string& program, const std::vector<std::string>& arguments) {
    return RunProcess(program, arguments, "/dev/null").seconds;
}

// Output to a file, as a script writes it; the floor writes nothing.
double ProcessSecondsInto(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& output) {
    return RunProcess(program, arguments, output).seconds;
}

// Empties the page cache, where the system lets this process (root).
bool DropCaches() {
    ::sync();
    // Linux drops only clean pages here, which is why sync comes first: pages still waiting to be
    // written would stay cached. Writing 3 frees the page cache and also the cached directory
    // entries and inodes, so opening files is cold too.
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, "3", 1) == 1;
    ::close(fd);
    return written;
}

// A program on the PATH (grep, rg), or nothing when it is not installed.
std::optional<std::string> OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    // Tries the folders in PATH order and the first hit wins, as in a shell. With "/usr/bin:/bin"
    // the first colon is at 8, so /usr/bin is tried and start becomes 9; the next find fails, min
    // turns that into the length 13, /bin is tried, and start becomes 14, which ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, colon - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = colon + 1;
    }
    return std::nullopt;
}

// The whole pic-search process, names written to a file, on every worker
// and on the caller's thread alone, against the floor program reading each
// file whole, and reading only its first 4 KiB (the lean floor) on one
// thread and on every core, and against the one-liners a user could type
// instead (grep -rl, rg -l), all in the same run, interleaved; warm, and
// cold where the caches can be dropped.
void MeasureWholeProcess(const std::string& program, const std::string& floor, int pairs) {
    const std::string output = (std::filesystem::temp_directory_path() / "pic-search-bench.out");
    const std::optional<std::string> grep = OnPath("grep");
    const std::optional<std::string> rg = OnPath("rg");
    const std::optional<std::string> ugrep = OnPath("ugrep");
    const std::string cores = std::to_string(pic::UsableCores());
    std::printf("\nwhole processes, to a file, %s cores: floors reading whole (1 thread) and "
                "4 KiB (lean: 1 thread, every core, 8 threads); pic-search on every worker "
                "and alone\n",
                cores.c_str());
    std::printf("%-8s %6s %8s %8s %8s %8s %8s %8s %7s %7s %7s %8s %8s %8s\n", "", "files", "whole",
                "lean 1", "lean all", "lean 8", "search", "alone", "/whole", "/lean1", "/leanall",
                "grep", "rg", "ugrep");
    const auto measure = [&](const char* name, std::size_t files, int runs, bool cold) {
        const std::string folder = pic::bench::BenchInstallation(files);
        struct Command {
            std::vector<std::string> argv;
            std::vector<std::string> environment;
        };
        // The order is a contract with the printf below, which picks its columns by index: 0 to 3
        // are the floors, 4 and 5 the search on its workers and alone, 6 to 8 the other tools. A
        // new command in the middle shifts them all. A tool that is not installed gets an empty
        // program name.
        const std::vector<Command> commands = {
            {{floor, folder}, {}},
            {{floor, "--prefix", "4096", folder}, {}},
            {{floor, "--prefix", "4096", "--threads", cores, folder}, {}},
            {{floor, "--prefix", "4096", "--threads", "8", folder}, {}},
            {{program, "--folder", folder}, {}},
            {{program, "--folder", folder}, {"PIC_SEARCH_WORKERS=0"}},
            {{grep.value_or(""), "-rl", "--include=*.KDI", "MAXRAM=", folder}, {}},
            {{rg.value_or(""), "-l", "MAXRAM=", folder}, {}},
            {{ugrep.value_or(""), "-rl", "MAXRAM=", folder}, {}},
        };
        std::vector<std::vector<double>> seconds(commands.size());
        ProcessSecondsInto(floor, {folder}, "/dev/null");
        for (int run = 0; run < runs; ++run) {
            // Each round runs every command once, so a slow spell of the machine is spread over
            // all of them and does not fall on one command's runs.
            for (std::size_t i = 0; i < commands.size(); ++i) {
                if (commands[i].argv[0].empty()) {
                    continue;
                }
                // The caches are emptied before every command, not once a round, or the first
                // command would warm the files for the rest. If that fails, the whole row is given
                // up and no warm figure appears under the name cold.
                if (cold && !DropCaches()) {
                    std::printf("%-8s %6zu   not measured: the page cache cannot be dropped\n",
                                name, files);
                    return;
                }
                // RunProcess puts the program itself in front as argv[0], so only what follows it
                // is passed on.
                const std::vector<std::string> arguments(commands[i].argv.begin() + 1,
                                                         commands[i].argv.end());
                seconds[i].push_back(
                    RunProcess(commands[i].argv[0], arguments, output, commands[i].environment)
                        .seconds);
            }
        }
        // A command that was skipped has no timings, and Median needs at least one, so its column
        // shows 0.0.
        const auto ms = [&](std::size_t i) {
            return seconds[i].empty() ? 0.0 : Median(seconds[i]) * 1e3;
        };
        std::printf(
            "%-8s %6zu %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %7.2f %7.2f %7.2f %8.1f %8.1f %8.1f\n",
            name, files, ms(0), ms(1), ms(2), ms(3), ms(4), ms(5), ms(4) / ms(0), ms(4) / ms(1),
            ms(4) / ms(2), ms(6), ms(7), ms(8));
    };
    measure("warm", 2000, pairs, false);
    measure("warm", 20000, pairs, false);
    measure("cold", 2000, 5, true);
    if (!rg || !ugrep) {
        std::printf("(rg or ugrep is not installed: apt-get install ripgrep ugrep)\n");
    }
    std::filesystem::remove(output);
}

// A 256 MB device file whose block ends within its first 200 bytes: the
// search reads its first piece only.
void MeasureLargeFile(const std::string& program, const std::string& floor) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "pic-search-bench" / "v1-large";
    const fs::path file = folder / "P18LARGE.KDI";
    // The marker is written last, so a run broken off while writing leaves none and the next run
    // writes the file again from its start.
    if (!fs::exists(folder / ".complete")) {
        fs::create_directories(folder);
        std::ofstream out(file, std::ios::binary);
        out << "[INFOSTART]\r\nMAXRAM=2048\r\nMAXCODE=$8000\r\nPORTS=5\r\nADC=13\r\n"
               "ADRES=10\r\nEEPROM=256\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=2\r\n"
               "[INFOEND]\r\n";
        const std::string line(62, 'x');
        // Each step counts 64 bytes, 62 of text and CR LF, so 4,194,304 lines make exactly 256 x
        // 2^20 bytes after the block.
        for (std::size_t written = 0; written < (256u << 20); written += 64) {
            out << line << "\r\n";
        }
        std::ofstream(folder / ".complete") << "ok\n";
    }
    ProcessSeconds(floor, {folder.string()}); // warm the page cache
    std::vector<double> searches, floors;
    long peakKb = 0;
    for (int run = 0; run < 5; ++run) {
        floors.push_back(ProcessSeconds(floor, {folder.string()}));
        const ProcessRun search = RunProcess(program, {"--folder", folder.string()}, "/dev/null");
        searches.push_back(search.seconds);
        // Memory takes the largest of the five runs, as a peak is a bound, while the times take
        // the median.
        peakKb = std::max(peakKb, search.peakKb);
    }
    std::printf("\na 256 MB file, its block in 200 bytes: search %.1f ms, %.1f MB peak resident "
                "(reading it whole: %.1f ms)\n",
                Median(searches) * 1e3, static_cast<double>(peakKb) / 1024.0, Median(floors) * 1e3);
}

// Peak memory against the text that decides the block: a 64 MB line above
// the block, and a 286 MB file with no end marker, which is read whole.
void MeasureDecidingText(const std::string& program) {
    namespace fs = std::filesystem;
    const std::string keys = "[INFOSTART]\r\nMAXRAM=1\r\nMAXCODE=1\r\nPORTS=1\r\nADC=1\r\n"
                             "ADRES=1\r\nEEPROM=1\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=1\r\n"
                             "[INFOEND]\r\n";
    // `decidingBytes` is how far the file must be read before the block is settled. For the long
    // line that is its 64 x 2^20 bytes, 2 for CR LF and the keys; the 1,000 body lines after the
    // end marker are left out.
    const struct {
        const char* what;
        const char* folderName;
        std::size_t decidingBytes;
        std::function<void(std::ofstream&)> write;
    } files[] = {
        {"a 64 MB line above the block", "v1-long-line", (64u << 20) + 2 + keys.size(),
         [&](std::ofstream& out) {
             out << std::string(64u << 20, 'x') << "\r\n" << keys;
             for (int i = 0; i < 1000; ++i) {
                 out << "body\r\n";
             }
         }},
        {"286 MB, no end marker", "v1-no-end", 286u << 20,
         [&](std::ofstream& out) {
             const std::string line = std::string(60, 'y') + "\r\n";
             // Whole lines only, so the file ends up 24 bytes over 286 x 2^20.
             for (std::size_t written = 0; written < (286u << 20); written += line.size()) {
                 out << line;
             }
         }},
    };
    std::printf("\npeak memory against the text that decides the block\n");
    for (const auto& file : files) {
        const fs::path folder = fs::temp_directory_path() / "pic-search-bench" / file.folderName;
        if (!fs::exists(folder / ".complete")) {
            fs::create_directories(folder);
            std::ofstream out(folder / "P18HUGE.KDI", std::ios::binary);
            file.write(out);
            // Closed before the marker is made, so the buffered end of the file is on its way to
            // disk first and file_size below sees the full length.
            out.close();
            std::ofstream(folder / ".complete") << "ok\n";
        }
        const std::size_t deciding =
            std::min<std::size_t>(file.decidingBytes, fs::file_size(folder / "P18HUGE.KDI"));
        long peakKb = 0;
        double seconds = 0;
        for (int run = 0; run < 3; ++run) {
            const ProcessRun search =
                RunProcess(program, {"--folder", folder.string()}, "/dev/null");
            peakKb = std::max(peakKb, search.peakKb);
            seconds = search.seconds;
        }
        const double peakMb = static_cast<double>(peakKb) / 1024.0;
        const double decidingMb = static_cast<double>(deciding) / (1 << 20);
        // Both sizes are in units of 2^20 bytes, so the ratio is direct: a peak of 96 against 64
        // deciding shows 1.50x. The time is that of the last run alone.
        std::printf("%-30s deciding %6.1f MB, peak %6.1f MB (%.2fx), %.0f ms\n", file.what,
                    decidingMb, peakMb, peakMb / decidingMb, seconds * 1e3);
    }
}

// What the first read of a file should ask for: the reader alone over a
// folder at several first-piece sizes, in process, page cache warm.
void MeasureFirstPiece(std::size_t files, int runs) {
    const std::string folder = pic::bench::BenchInstallation(files);
    std::vector<std::string> paths;
    // The names are gathered once, ahead of the timing, so the figures hold the reads and not the
    // listing. If the folder cannot be listed, the list stays empty and the table shows 0 files.
    if (auto entries = pic::SystemFileLayer().Enumerate(folder + "/*.KDI")) {
        while (auto entry = entries->Next()) {
            paths.push_back(folder + "/" + entry->name);
        }
    }
    std::printf("\n%-34s %7s %10s\n", "reader alone, first piece of", "files", "ms");
    for (const std::size_t piece : {1024u, 2048u, 4096u, 8192u, 16384u, 65536u}) {
        // Each size gets a reader of its own, kept for all its runs, so its setup is not timed.
        pic::InfoBlockReader reader(pic::SystemFileLayer(), piece);
        std::vector<double> seconds;
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            for (const std::string& path : paths) {
                reader.ReadInfoBlock(path);
            }
            seconds.push_back(SecondsSince(start));
        }
        std::printf("%-34s %7zu %10.1f\n", (std::to_string(piece) + " bytes").c_str(), paths.size(),
                    Median(seconds) * 1e3);
    }
}

// pic-search --explain against the plain search over the same folder, whole
// processes interleaved: explaining writes a line for every entry.
void MeasureExplain(const std::string& program, std::size_t files, int pairs) {
    const std::string folder = pic::bench::BenchInstallation(files);
    const std::vector<std::vector<std::string>> cases = {
        {"--folder", folder},
        {"--folder", folder, "--series", "18", "--maxram", "384"},
    };
    std::printf("\n%-34s %7s %10s %10s %8s\n", "pic-search --explain", "files", "plain ms",
                "explain ms", "ratio");
    // Both commands share the same arguments but for --explain at the end, so the ratio shows what
    // explaining adds. The row's label depends on the argument count: more than the two for
    // --folder means the narrow case.
    for (const std::vector<std::string>& plain : cases) {
        std::vector<std::string> explain = plain;
        explain.push_back("--explain");
        ProcessSeconds(program, plain); // warm the page cache
        std::vector<double> plains, explains, ratios;
        for (int pair = 0; pair < pairs; ++pair) {
            const double p = ProcessSeconds(program, plain);
            const double e = ProcessSeconds(program, explain);
            plains.push_back(p);
            explains.push_back(e);
            ratios.push_back(e / p);
        }
        std::printf("%-34s %7zu %10.1f %10.1f %8.2f\n",
                    plain.size() > 2 ? "MAXRAM 384, 18 series" : "all minimums 0", files,
                    Median(plains) * 1e3, Median(explains) * 1e3, Median(ratios));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const int pairs = 9;
    // The other programs are looked for beside this one: started as build/pic-search-bench, it
    // runs build/pic-search and build/pic-search-floor.
    const std::string program =
        (std::filesystem::path(argv[0]).parent_path() / "pic-search").string();
    const std::string floor =
        (std::filesystem::path(argv[0]).parent_path() / "pic-search-floor").string();
    // "whole": the whole processes alone, as measured on each count of cores.
    if (argc > 1 && std::string(argv[1]) == "whole") {
        MeasureWholeProcess(program, floor, 21);
        return 0;
    }
    const SearchCase everything = {"all minimums 0", pic::SeriesChoice::All, {}};
    const SearchCase narrow = {"MAXRAM 384, 18 series", pic::SeriesChoice::Pic18, {384}};
    std::printf("%-26s %7s %8s %10s %10s %8s\n", "search", "files", "matches", "floor ms",
                "search ms", "ratio");
    const Row small = MeasureFolder(2000, everything, pairs);
    MeasureFolder(2000, narrow, pairs);
    const Row large = MeasureFolder(20000, everything, pairs);
    MeasureFolder(20000, narrow, pairs);
    // Ten times the files, so a cost that grows in step with the folder gives about 10.0x; 30 ms
    // against 450 ms would show 15.0x.
    std::printf("20,000 files cost %.1fx what 2,000 cost\n", large.searchMs / small.searchMs);

    MeasureMemory(program, 20000);
    MeasureWholeProcess(program, floor, 21);
    MeasureLargeFile(program, floor);
    MeasureDecidingText(program);
    MeasureFirstPiece(20000, pairs);
    MeasureExplain(program, 20000, pairs);
    MeasureCutter();
    return 0;
}
