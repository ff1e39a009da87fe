// pic-search-window-bench: the window from its start to its first results
// shown, on the offscreen platform, at 0, 2,000 and 20,000 files, against
// the whole pic-search process over the same folder.
#include "BenchInstallation.h"
#include "ui/ProgramEntry.h"
#include "ui/TfmMain.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's order alone. The middle is index size / 2:
// for seven runs that is index 3, the fourth smallest. At least one value is required.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A Wine prefix whose registry entry names an installation whose
// includes/KDI is `deviceFolder`.
void RegisterInstallation(const std::filesystem::path& prefix, const std::string& deviceFolder) {
    const std::filesystem::path installation = prefix / "installation";
    std::filesystem::create_directories(installation / "includes");
    // The three sizes share one prefix, and a symlink cannot be created over an existing name, so
    // the previous link goes first. Only the link is removed, not the folder it points to.
    std::filesystem::remove(installation / "includes" / "KDI");
    std::filesystem::create_directory_symlink(deviceFolder, installation / "includes" / "KDI");
    std::filesystem::create_directories(prefix / "dosdevices");
    if (!std::filesystem::exists(prefix / "dosdevices" / "z:")) {
        std::filesystem::create_directory_symlink("/", prefix / "dosdevices" / "z:");
    }
    std::string path = "Z:";
    for (const char c : installation.string()) {
        // A registry file escapes each backslash, so one slash becomes two backslash characters:
        // /tmp/x is written as Z:\\tmp\\x.
        path += c == '/' ? std::string("\\\\") : std::string(1, c);
    }
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before a window reads it.
    std::ofstream(prefix / "user.reg") << "WINE REGISTRY Version 2\n\n"
                                          "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                                          "\"Path\"=\""
                                       << path << "\"\n";
}

// From creating the window (which runs the first search) to its list drawn.
double WindowSeconds() {
    const auto start = Clock::now();
    pic::ui::TfmMain window(pic::ui::SystemServices());
    window.show();
    QCoreApplication::processEvents();
    // The time is taken before `window` is destroyed, so tearing it down is not counted.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double SearchSeconds(const std::string& program, const std::string& folder) {
    const char* argv[] = {program.c_str(), "--folder", folder.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Applies to the child's stdout only; this process still prints its table. Discarding the
    // names keeps the cost of a terminal or pipe out of the time.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return 0;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The platform plugin is chosen in this constructor, so QT_QPA_PLATFORM has to be set before
    // it.
    QApplication application(argc, argv);
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / "pic-search-window-bench";
    std::filesystem::create_directories(prefix / "empty");
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    // posix_spawn does not search PATH, so the bench must be started by a path that includes its
    // folder, with pic-search beside it.
    const std::string program =
        (std::filesystem::path(argv[0]).parent_path() / "pic-search").string();

    std::printf("%-34s %7s %10s %14s\n", "window, start to first results", "files", "window ms",
                "pic-search ms");
    double emptyWindow = 0;
    double largeWindow = 0;
    double largeSearch = 0;
    for (const std::size_t files : {std::size_t{0}, std::size_t{2000}, std::size_t{20000}}) {
        const std::string folder =
            files == 0 ? (prefix / "empty").string() : pic::bench::BenchInstallation(files);
        // The window is given no folder and depends on this entry, so it must be written before
        // the first window; pic-search gets the same folder through --folder.
        RegisterInstallation(prefix, folder);
        WindowSeconds(); // warm the page cache and the fonts
        std::vector<double> windows, searches;
        // The two are timed in turn, so a slow spell of the machine falls on both.
        for (int run = 0; run < 7; ++run) {
            windows.push_back(WindowSeconds());
            searches.push_back(SearchSeconds(program, folder));
        }
        std::printf("%-34s %7zu %10.1f %14.1f\n", "offscreen", files, Median(windows) * 1e3,
                    Median(searches) * 1e3);
        if (files == 0) {
            emptyWindow = Median(windows);
        }
        // Overwritten on each pass, so the sizes must stay in ascending order for the last one to
        // be the largest.
        largeWindow = Median(windows);
        largeSearch = Median(searches);
    }
    // Subtracting the empty window leaves the cost of the files alone: 60 ms and 20 ms against a
    // 50 ms search give 0.80.
    std::printf("(window at 20,000 files - window on an empty folder) / pic-search: %.2f\n",
                (largeWindow - emptyWindow) / largeSearch);
    return 0;
}
