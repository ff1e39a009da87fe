// pic-search on its workers under the limits one thread lives within:
// memory, address space and descriptors, each set in the program's own
// process. Whatever the count of workers, it gives what one thread gives,
// and holds about what one thread holds. POSIX only.
#include "PicSearchRun.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pic {
namespace {

using test::Device;

const std::vector<std::string> kWorkerCounts = {"1", "2", "8", "32"};

std::string Name(int i) {
    return "P18F" + std::to_string(10000 + i) + ".KDI";
}

// `count` listed devices, every `everyLarge`-th with a MAXRAM value of
// `largeValue` digits (0: none).
void WriteDevices(const test::TempFolder& folder, int count, int everyLarge = 0,
                  std::size_t largeValue = 0) {
    for (int i = 0; i < count; ++i) {
        const bool large = everyLarge > 0 && i % everyLarge == everyLarge - 1;
        folder.Write(Name(i), Device(large ? "1" + std::string(largeValue, '0') : "2048"));
    }
}

// pic-search started from pic_peak_memory, which writes its peak memory to
// `peakFile`.
std::vector<std::string> Measured(const std::string& peakFile,
                                  const std::vector<std::string>& arguments) {
    std::vector<std::string> measured = {peakFile, test::PicSearchProgram()};
    measured.insert(measured.end(), arguments.begin(), arguments.end());
    return measured;
}

long PeakKb(const test::TempFolder& capture) {
    return std::stol("0" + test::ReadFileBytes(capture.path() / "peak"));
}

test::ProgramRun RunWorkers(const std::vector<std::string>& arguments, const std::string& workers,
                            unsigned long addressSpace = 0, unsigned long openFiles = 0) {
    test::RunSettings settings;
    if (!workers.empty()) {
        settings.environment = {{"PIC_SEARCH_WORKERS", workers}};
    }
    settings.addressSpaceBytes = addressSpace;
    settings.openFiles = openFiles;
    return test::RunProgram(test::PicSearchProgram(), arguments, settings);
}

void ExpectSameRun(const test::ProgramRun& run, const test::ProgramRun& alone,
                   const std::string& what) {
    EXPECT_EQ(run.exitStatus, alone.exitStatus) << what;
    // Thousands of lines: told by their count, not printed.
    EXPECT_TRUE(run.out == alone.out)
        << what << ": " << run.out.size() << " bytes out against " << alone.out.size();
    EXPECT_EQ(run.err, alone.err) << what;
}

// Where workers find no memory for their threads' heaps (each reserves 64 MB
// of address space) they hand their entries back, and the search goes on as
// one thread, which needs a few MB.
TEST(PicSearchLimits, UnderAnAddressSpaceLimitEveryCountGivesOneThreadsResult) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer reserves far more address space than any limit here";
#endif
    test::TempFolder folder;
    WriteDevices(folder, 2000);
    const std::vector<std::string> arguments = {"--folder", folder.str()};
    for (const unsigned long megabytes : {12ul, 16ul, 24ul, 32ul, 64ul}) {
        const unsigned long limit = megabytes << 20;
        const test::ProgramRun alone = RunWorkers(arguments, "0", limit);
        if (alone.exitStatus != 0) {
            continue; // too little for one thread too: nothing to hold the workers to
        }
        ASSERT_EQ(std::count(alone.out.begin(), alone.out.end(), '\n'), 2000);
        for (const std::string& workers : {std::string(), std::string("8"), std::string("32")}) {
            ExpectSameRun(RunWorkers(arguments, workers, limit), alone,
                          std::to_string(megabytes) + " MB, workers " + workers);
        }
    }
}

// With one descriptor left besides the folder's, the C library's own opens
// on other threads (as they make their heaps) can take it: a worker that
// finds none retires rather than fail where one thread would not.
TEST(PicSearchLimits, WithOneDescriptorLeftEveryCountGivesOneThreadsResult) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer opens files of its own";
#endif
    test::TempFolder folder;
    WriteDevices(folder, 300);
    const std::vector<std::string> arguments = {"--folder", folder.str()};
    // stdin, stdout, stderr, the folder, and one.
    const unsigned long descriptors = 5;
    const test::ProgramRun alone = RunWorkers(arguments, "0", 0, descriptors);
    ASSERT_EQ(alone.exitStatus, 0) << alone.err;
    for (int run = 0; run < 20; ++run) {
        for (const std::string& workers : kWorkerCounts) {
            ExpectSameRun(RunWorkers(arguments, workers, 0, descriptors), alone,
                          "run " + std::to_string(run) + ", workers " + workers);
        }
    }
}

// A run with its output as a digest: a program's peak memory counts the
// pages it shared with the test when forked, so the test holds no large
// output while it starts the next.
struct Digest {
    int exitStatus = -1;
    std::size_t out = 0;
    std::string err;
    long peakResidentKb = 0;
    bool operator==(const Digest& other) const {
        return exitStatus == other.exitStatus && out == other.out && err == other.err;
    }
};

Digest MeasuredRun(const std::vector<std::string>& arguments, const std::string& workers) {
    const test::TempFolder capture;
    test::RunSettings settings;
    settings.environment = {{"PIC_SEARCH_WORKERS", workers}};
    const test::ProgramRun run =
        test::RunProgram(test::ProgramBesideTests("pic_peak_memory"),
                         Measured(test::Utf8Path(capture.path() / "peak"), arguments), settings);
    return {run.exitStatus, std::hash<std::string>{}(run.out), run.err, PeakKb(capture)};
}

// Large values held for the caller are bounded in bytes, given back once
// reported, and not kept by the heap: the workers' peak stays within a few
// MB of one thread's.
TEST(PicSearchLimits, LargeValuesOnWorkersTakeOneThreadsMemory) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer's own memory dwarfs the figures";
#endif
    test::TempFolder values600k;
    WriteDevices(values600k, 40, 1, 600'000);
    test::TempFolder values3m;
    WriteDevices(values3m, 2000, 400, 3'000'000);
    const long fewMegabytes = 4 << 10; // KB
    for (const test::TempFolder* folder : {&values600k, &values3m}) {
        const std::vector<std::string> arguments = {"--folder", folder->str(), "--csv"};
        const Digest alone = MeasuredRun(arguments, "0");
        ASSERT_EQ(alone.exitStatus, 0) << alone.err;
        for (const std::string& workers : kWorkerCounts) {
            const Digest run = MeasuredRun(arguments, workers);
            EXPECT_TRUE(run == alone) << workers << " workers: " << run.err;
            EXPECT_LE(run.peakResidentKb, alone.peakResidentKb + fewMegabytes)
                << workers << " workers: " << run.peakResidentKb
                << " KB; one thread: " << alone.peakResidentKb << " KB";
        }
    }
}

// The peak resident memory of pic-search writing into a pipe that is read
// only once the program can write no more: the pipe full, and every thread
// asleep (the caller on the pipe, the workers on the queue's bounds).
struct PausedRun {
    std::size_t out = 0; // a digest
    long peakResidentKb = 0;
};

// The threads of the program pic_peak_memory (`wrapper`) started.
bool EveryThreadSleeps(pid_t wrapper) {
    const std::string w = std::to_string(wrapper);
    std::ifstream children("/proc/" + w + "/task/" + w + "/children");
    std::string program;
    if (!(children >> program)) {
        return false;
    }
    const std::filesystem::path tasks = "/proc/" + program + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S') {
            return false;
        }
    }
    return !error;
}

PausedRun RunWithPausedReader(const std::vector<std::string>& arguments,
                              const std::string& workers) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const test::TempFolder capture;
    const std::string program = test::ProgramBesideTests("pic_peak_memory");
    const std::vector<std::string> measured =
        Measured(test::Utf8Path(capture.path() / "peak"), arguments);
    test::RunSettings settings;
    settings.environment = {{"PIC_SEARCH_WORKERS", workers}};
    const pid_t child = test::StartProgram(program, measured, settings, pipeEnds[1], 2);
    ::close(pipeEnds[1]);
    // Waits for the state, not for a time: the pipe full, then every thread
    // asleep in two looks in a row.
    int asleep = 0;
    for (int looks = 0; looks < 200000 && asleep < 2; ++looks) {
        int queued = 0;
        ::ioctl(pipeEnds[0], FIONREAD, &queued);
        const bool full = queued >= 65536;
        asleep = full && EveryThreadSleeps(child) ? asleep + 1 : 0;
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            ADD_FAILURE() << "ended before its output filled the pipe";
            ::close(pipeEnds[0]);
            return {};
        }
        ::usleep(1000);
    }
    PausedRun run;
    std::string out;
    char buffer[1 << 16];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno != EINTR) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got > 0 ? got : 0));
    }
    run.out = std::hash<std::string>{}(out);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.peakResidentKb = PeakKb(capture);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return run;
}

// A reader that pauses (a pager) holds the caller back while the workers go
// ahead: what they hold for it is bounded in bytes, large values included.
TEST(PicSearchLimits, APausedReaderHoldsTheWorkersToOneThreadsMemory) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer's own memory dwarfs the figures";
#endif
    test::TempFolder folder;
    WriteDevices(folder, 8000, 400, 3'000'000);
    const std::vector<std::string> arguments = {"--folder", folder.str(), "--csv"};
    const PausedRun alone = RunWithPausedReader(arguments, "0");
    const long fewMegabytes = 4 << 10; // KB
    for (const std::string& workers : {std::string("8"), std::string("32")}) {
        const PausedRun run = RunWithPausedReader(arguments, workers);
        EXPECT_EQ(run.out, alone.out) << workers << " workers";
        EXPECT_LE(run.peakResidentKb, alone.peakResidentKb + fewMegabytes)
            << workers << " workers: " << run.peakResidentKb
            << " KB; one thread: " << alone.peakResidentKb << " KB";
    }
}

// Files the workers read past the gate's threshold, each with a value too
// long to wait with its claim: every row has its own file's value.
TEST(PicSearchLimits, EachRowHasItsOwnFilesValue) {
    test::TempFolder folder;
    std::string expected = "name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM\n";
    for (int i = 0; i < 60; ++i) {
        const std::string value =
            std::to_string(i) + std::string(8192, static_cast<char>('a' + i % 26));
        const std::string text = test::DeviceText(test::KeyLines(
                                     {value, "$200", "1", "13", "10", "256", "1", "0", "1", "2"})) +
                                 std::string(600'000, ';');
        folder.Write(Name(i), text);
        expected += Name(i) + "," + value + ",$200,1,13,10,256,1,0,1,2\n";
    }
    for (const std::string& workers : {std::string("0"), std::string("8"), std::string("32")}) {
        const test::ProgramRun run = RunWorkers({"--folder", folder.str(), "--csv"}, workers);
        EXPECT_EQ(run.exitStatus, 0) << workers;
        EXPECT_TRUE(run.out == expected) << workers << " workers: rows differ";
        EXPECT_EQ(run.err, "") << workers;
    }
}

// The explanation of a folder whose last entry is of another series, after
// many that are read: every line, at every count, and an end.
TEST(PicSearchLimits, AnExplanationEndsWithTheLastEntryPassedOver) {
    test::TempFolder folder;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "P16F" + std::to_string(100 + i) + ".KDI";
        folder.Write(name, Device("2048"));
        expected += name + "\tlisted\n";
    }
    folder.Write("P18F1.KDI", Device("2048"));
    expected += "P18F1.KDI\tseries\n";
    for (const char* workers : {"0", "1", "2", "8", "32"}) {
        const test::ProgramRun run =
            RunWorkers({"--folder", folder.str(), "--series", "16", "--explain"}, workers);
        EXPECT_EQ(run.exitStatus, 0) << workers;
        EXPECT_EQ(run.out, expected) << workers;
    }
}

// A file past the gate's threshold whose end marker lies beyond it.
TEST(PicSearchLimits, ABlockEndingPastHalfAMebibyteIsFound) {
    test::TempFolder folder;
    std::vector<std::string> lines = test::PlainKeyLines();
    lines.insert(lines.begin(), "; " + std::string(600'000, '-'));
    folder.Write("P18BIG.KDI", test::DeviceText(lines) + std::string(100'000, ';'));
    folder.Write("P18SMALL.KDI", Device("1"));
    for (const char* workers : {"0", "1", "8"}) {
        const test::ProgramRun run = RunWorkers({"--folder", folder.str(), "--explain"}, workers);
        EXPECT_EQ(run.exitStatus, 0) << workers;
        EXPECT_EQ(run.out, "P18BIG.KDI\tlisted\nP18SMALL.KDI\tlisted\n") << workers;
    }
}

// A folder reached through a symbolic link is a folder, and its full paths
// keep the link's name, which opens from anywhere.
TEST(PicSearchLimits, AFolderThroughALinkIsSearched) {
    test::TempFolder root;
    root.MakeFolder("devices");
    root.Write("devices/P18A.KDI", Device("1"));
    std::filesystem::create_directory_symlink("devices", root.path() / "link");
    const test::ProgramRun run = RunWorkers({"--folder", root.str() + "/link", "--full-path"}, "");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, root.str() + "/link/P18A.KDI\n");
}

// A file too large for the memory left fails the search at that file, as
// one thread does: the names before it written, then the open's error. The
// worker that meets the shortage hands the file to the caller, which must
// not wait for it again.
TEST(PicSearchLimits, AFileTooLargeForTheMemoryLeftEndsWithItsError) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer reserves far more address space than any limit here";
#endif
    test::TempFolder folder;
    WriteDevices(folder, 30);
    const std::filesystem::path huge = folder.path() / "P18Z.KDI";
    {
        // One line of 120 MB and no end marker: the text is needed whole.
        std::ofstream file(huge, std::ios::binary);
        file << "[INFOSTART]\r\nMAXRAM=1\r\n";
        const std::string piece(1 << 20, 'x');
        for (int i = 0; i < 120; ++i) {
            file << piece;
        }
    }
    std::string names;
    for (int i = 0; i < 30; ++i) {
        names += Name(i) + "\n";
    }
    for (const std::string& workers : {std::string("0"), std::string("1"), std::string("8")}) {
        const test::ProgramRun run =
            RunWorkers({"--folder", folder.str()}, workers, 100'000ul << 10);
        EXPECT_EQ(run.exitStatus, 1) << workers;
        EXPECT_EQ(run.out, names) << workers;
        EXPECT_EQ(run.err, "Cannot open file \"" + test::Utf8Path(huge) + "\". " +
                               test::TrimmedSystemText(ENOMEM) + ".\n")
            << workers;
    }
}

// Where the memory runs out past what one file needs, the message says so in
// words, at whatever limit it runs out; the limits that leave no room to
// start the program or to throw at all are below what it can tell.
TEST(PicSearchLimits, RunningOutOfMemoryIsSaidInWords) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer reserves far more address space than any limit here";
#endif
    test::TempFolder folder;
    WriteDevices(folder, 3);
    int toldOutOfMemory = 0;
    for (unsigned long kb = 2048; kb <= 8192; kb += 32) {
        const test::ProgramRun run = RunWorkers({"--folder", folder.str()}, "", kb << 10);
        if (run.exitStatus == 0 || run.exitStatus == 127 || run.exitStatus < 0) {
            continue; // searched; or the loader, or the runtime (a signal), found no room
        }
        toldOutOfMemory += run.err == "pic-search: out of memory.\n" ? 1 : 0;
        EXPECT_TRUE(run.err == "pic-search: out of memory.\n" ||
                    run.err.starts_with("Cannot open file \""))
            << kb << " KB: " << run.err;
        EXPECT_EQ(run.exitStatus, 1) << kb << " KB";
    }
    EXPECT_GT(toldOutOfMemory, 0) << "no limit ran out of memory in the search";
}

// The full path opens what the folder opens: through a link's parent where
// the folder climbs out of a link, and from a current folder of any length.
TEST(PicSearchLimits, FullPathsKeepALinksParentAndALongCurrentFolder) {
    test::TempFolder root;
    root.MakeFolder("elsewhere/inner");
    root.MakeFolder("elsewhere/dev");
    root.Write("elsewhere/dev/P18L.KDI", Device("1"));
    std::filesystem::create_directory_symlink("elsewhere/inner", root.path() / "link");
    const std::string deep =
        std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c');
    root.MakeFolder(deep);
    const struct {
        std::string in;
        std::string folder;
        std::string path;
    } rows[] = {
        {"", "link/../dev", root.str() + "/link/../dev/P18L.KDI"},
        {deep, "../../../link/../dev", root.str() + "/link/../dev/P18L.KDI"},
    };
    for (const auto& row : rows) {
        test::RunSettings in;
        in.workingFolder = root.str() + "/" + row.in;
        const test::ProgramRun run =
            test::RunProgram(test::PicSearchProgram(), {"--folder", row.folder, "--full-path"}, in);
        EXPECT_EQ(run.exitStatus, 0) << row.folder << " in " << row.in << ": " << run.err;
        EXPECT_EQ(run.out, row.path + "\n") << row.folder << " in " << row.in;
        EXPECT_EQ(test::ReadFileBytes(row.path), Device("1")) << row.path;
    }
}

// The root folder's full paths have one "/" before the name, as every
// other folder's: a chroot holding the program, the libraries it loads and
// a device in its root.
TEST(PicSearchLimits, TheRootFoldersFullPathsHaveOneSeparator) {
#ifdef PIC_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer's runtime wants more of the system than a chroot holds";
#endif
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a chroot needs root";
    }
    test::TempFolder jail;
    const test::ProgramRun libraries = test::RunProgram("/usr/bin/ldd", {test::PicSearchProgram()});
    ASSERT_EQ(libraries.exitStatus, 0) << libraries.err;
    std::vector<std::string> files = {test::PicSearchProgram()};
    for (std::size_t at = libraries.out.find('/'); at != std::string::npos;
         at = libraries.out.find('/', libraries.out.find_first_of(" \n", at))) {
        files.push_back(libraries.out.substr(at, libraries.out.find_first_of(" \n", at) - at));
    }
    for (const std::string& file : files) {
        const std::filesystem::path inside =
            jail.path() / std::filesystem::path(file).relative_path();
        std::filesystem::create_directories(inside.parent_path());
        std::filesystem::copy_file(file, inside);
    }
    jail.Write("P18F1.KDI", Device("1"));
    const test::ProgramRun run = test::RunProgram(
        "/usr/sbin/chroot", {jail.str(), test::PicSearchProgram(), "--folder", "/", "--full-path"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "/P18F1.KDI\n");
}

} // namespace
} // namespace pic
