#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pic::test {

struct ProgramRun {
    int exitStatus = -1; // -1 when it did not exit by itself
    std::string out;
    std::string err;
    long peakResidentKb = 0; // as the kernel counts it for the finished program
};

// Variables set for the program on top of the test's own environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs a program with the arguments, no input, and collects its output. A
// program still running after a generous limit is killed, so a hang fails the
// test instead of stalling the suite.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const Environment& environment = {});

// Where and within what the program runs, set in its own process only.
struct RunSettings {
    Environment environment;
    std::string workingFolder; // the test's own when empty
    // POSIX only; 0 leaves the test's own limit.
    unsigned long addressSpaceBytes = 0; // RLIMIT_AS
    unsigned long openFiles = 0;         // RLIMIT_NOFILE
};
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunSettings& settings);

#ifndef _WIN32
// Starts a program as RunProgram does, with no input, its output and errors
// going to the test's descriptors `out` and `err`, and no other descriptor
// of the test's: its process id, or -1 when it could not be started.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const RunSettings& settings, int out, int err);
#endif

// A program built beside the test programs (the same folder), by file name.
std::string ProgramBesideTests(const std::string& name);

} // namespace pic::test
