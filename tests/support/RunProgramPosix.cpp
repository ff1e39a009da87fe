/*
 * Runs a program by fork and exec, with its output going to two files in a temporary folder that
 * are read back once it has ended. As files take the output, the program needs nobody to drain it
 * while it runs. Settings are applied in the child between fork and exec, so the test's own
 * process keeps its environment, folder and limits. A child that cannot apply its folder or limits
 * exits with 126, one that cannot start the program with 127.
 */
#include "RunProgram.h"
#include "TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pic::test {

std::string ProgramBesideTests(const std::string& name) {
    char self[4096] = {};
    // readlink adds no terminator, so the length marks the end; on failure the path is empty and
    // the result is `name` alone.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return (std::filesystem::path(
                std::string(self, length > 0 ? static_cast<std::size_t>(length) : 0))
                .parent_path() /
            name)
        .string();
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const Environment& environment) {
    RunSettings settings;
    settings.environment = environment;
    return RunProgram(program, arguments, settings);
}

int StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const RunSettings& settings, int out, int err) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    // The parent leaves here with the child's id, or with -1 when fork failed; everything below
    // runs in the child.
    if (child != 0) {
        return child;
    }
    for (const auto& [name, value] : settings.environment) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (!settings.workingFolder.empty() && ::chdir(settings.workingFolder.c_str()) != 0) {
        ::_exit(126);
    }
    const auto limit = [](int resource, unsigned long value) {
        // Soft and hard limit are set alike, so an unprivileged program cannot raise its own
        // again.
        const rlimit wanted{value, value};
        if (value != 0 && ::setrlimit(resource, &wanted) != 0) {
            ::_exit(126);
        }
    };
    limit(RLIMIT_AS, settings.addressSpaceBytes);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The program gets the three streams alone: a limit on descriptors
    // then counts its own.
    ::close_range(3, ~0U, 0);
    // Set last, as a low limit would already make the open and dup2 calls above fail.
    limit(RLIMIT_NOFILE, settings.openFiles);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunSettings& settings) {
    const TempFolder capture;
    const std::string outPath = (capture.path() / "out").string();
    const std::string errPath = (capture.path() / "err").string();
    // The copies dup2 makes in the child do not carry O_CLOEXEC, so its streams 1 and 2 survive
    // the exec.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = StartProgram(program, arguments, settings, out, err);
    ::close(out);
    ::close(err);

    ProgramRun run;
    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, 0 means still running. After the kill, the blocking wait4 reaps the child and
    // fills in status and usage.
    while (::wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.peakResidentKb = usage.ru_maxrss;
    // A program ended by a signal, the kill above included, keeps the -1.
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    // Read before returning, since `capture` removes the files when it goes.
    run.out = ReadFileBytes(outPath);
    run.err = ReadFileBytes(errPath);
    return run;
}

} // namespace pic::test
