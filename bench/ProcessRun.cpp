#include "ProcessRun.h"

#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace pic::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Reads `fd` to its end, after leaving it unread for `pause` seconds.
void DrainAfter(int fd, double pause) {
    std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    char sink[1 << 16];
    while (::read(fd, sink, sizeof sink) > 0) {
    }
    ::close(fd);
}

} // namespace

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& output, const std::vector<std::string>& environment,
                      double pause) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        envp.push_back(*variable);
    }
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    const bool paused = pause > 0 && ::pipe2(pipeEnds, O_CLOEXEC) == 0;
    ProcessRun run;
    const auto start = Clock::now();
    // Forked, not spawned: a spawned program's peak counts the high-water
    // mark of this process (a 64 MB text made for an earlier case), a
    // forked one only the pages this process holds when it forks.
    const pid_t child = ::fork();
    if (child == 0) {
        const int out =
            paused ? pipeEnds[1] : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (child > 0) {
        std::thread drain;
        if (paused) {
            ::close(pipeEnds[1]);
            drain = std::thread(DrainAfter, pipeEnds[0], pause);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (drain.joinable()) {
            drain.join();
        }
        run = {true, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
               std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss};
    } else if (paused) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    return run;
}

} // namespace pic::bench
