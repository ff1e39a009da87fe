#pragma once

#include <string>
#include <vector>

namespace pic::bench {

struct ProcessRun {
    bool started = false;
    int exitStatus = -1; // -1 when it did not exit by itself
    double seconds = 0;  // wall time from the start to the end
    long peakKb = 0;     // peak resident memory, as the kernel counts it for the child
};

// One run of a program, its standard output to the file `output`, with
// `environment` (NAME=VALUE) added to this process's own. With `pause`, its
// output goes to a pipe that is left unread for that many seconds, as a
// paused pager leaves it, and is then read to its end.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& output, const std::vector<std::string>& environment = {},
                      double pause = 0);

} // namespace pic::bench
