// pic_peak_memory FILE PROGRAM [ARGUMENT...]: runs the program with this
// process's standard streams and environment, writes its peak resident
// memory in KB to FILE, and exits with its status. A program's peak counts
// the pages of the process it was started from, so the tests start it from
// this small one rather than from themselves.
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: pic_peak_memory FILE PROGRAM [ARGUMENT...]\n", stderr);
        return 125;
    }
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        return 126;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return 126;
    }
    if (std::FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
