#include "ProcessRun.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (pause > 0 && ::pipe2(pipeEnds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    ProcessRun run;
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        std::thread drain;
        if (pipeEnds[0] >= 0) {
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
    } else if (pipeEnds[0] >= 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

} // namespace pic::bench
