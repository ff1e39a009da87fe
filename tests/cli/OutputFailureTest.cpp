// pic-search when its standard output takes no more: a full disk, a pipe
// whose reader has gone (with SIGPIPE ignored, as a shell's trap or a
// supervising program leaves it).
#include "PicSearchRun.h"
#include "support/DeviceText.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pic {
namespace {

const std::string& kProgram = test::PicSearchProgram();

enum class Output { DevFull, DeadPipe };

struct Outcome {
    int exitStatus = -1;
    std::string err;
};

// Runs pic-search with its stdout on `output` and its stderr collected.
Outcome RunInto(Output output, const std::vector<std::string>& arguments) {
    const test::TempFolder capture;
    const std::string errPath = (capture.path() / "err").string();
    int pipeEnds[2] = {-1, -1};
    if (output == Output::DeadPipe) {
        EXPECT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]); // the reader has gone before the first write
    }
    std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGPIPE, SIG_IGN); // inherited across exec
        const int out = output == Output::DevFull ? ::open("/dev/full", O_WRONLY) : pipeEnds[1];
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(kProgram.c_str(), argv.data());
        ::_exit(127);
    }
    if (pipeEnds[1] >= 0) {
        ::close(pipeEnds[1]);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadFileBytes(errPath)};
}

// Devices that all match, then an entry whose open fails, last in the
// folder's order: a search that went on past a failed write would report it.
class OutputFailure : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"P16F84A.KDI", "P18F4550.KDI", "P18F4620.KDI"}) {
            folder.Write(name, test::DeviceText(test::PlainKeyLines()));
        }
        ASSERT_EQ(::mkfifo((folder.path() / "Z.KDI").c_str(), 0600), 0);
    }
    test::TempFolder folder;
};

TEST_F(OutputFailure, EachKindOfOutputStopsAtTheFirstFailedWriteAndSaysWhy) {
    const struct {
        Output output;
        const char* reason;
    } outputs[] = {{Output::DevFull, "No space left on device"}, {Output::DeadPipe, "Broken pipe"}};
    const std::vector<std::vector<std::string>> kinds = {
        {"--help"},
        {"--version"},
        {"--line-buffered"},
        {"--line-buffered", "--csv"},
        {"--line-buffered", "--json"},
        {"--line-buffered", "--explain"},
    };
    for (const auto& [output, reason] : outputs) {
        for (std::vector<std::string> arguments : kinds) {
            const std::string shown = arguments.back();
            arguments.insert(arguments.end(), {"--folder", folder.str()});
            const Outcome run = RunInto(output, arguments);
            EXPECT_EQ(run.exitStatus, 1) << shown << ", " << reason;
            EXPECT_EQ(run.err,
                      "pic-search: cannot write the results: " + std::string(reason) + "\n")
                << shown;
        }
    }
}

TEST_F(OutputFailure, ResultsHeldBackUntilTheSearchsErrorAreSaidToBeLostAfterIt) {
    const Outcome run = RunInto(Output::DevFull, {"--folder", folder.str()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "Cannot open file \"" + folder.str() +
                           "/Z.KDI\". Operation not supported.\n"
                           "pic-search: cannot write the results: No space left on device\n");
}

} // namespace
} // namespace pic
