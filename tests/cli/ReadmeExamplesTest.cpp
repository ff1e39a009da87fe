// The command-line examples of the README, run as it writes them from the
// project's folder, give what it shows. POSIX only.
#include "PicSearchRun.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace pic {
namespace {

struct Example {
    std::string command;            // after "$ "
    std::vector<std::string> shown; // its output as shown, "…" for lines left out
};

// The examples of the README's block whose first command names `start`.
std::vector<Example> ExamplesOf(const std::string& readme, const std::string& start) {
    std::vector<Example> examples;
    const std::size_t block = readme.find("```sh\n$ " + start);
    if (block == std::string::npos) {
        return examples;
    }
    const std::size_t first = readme.find('\n', block) + 1;
    std::istringstream lines(readme.substr(first, readme.find("```", first) - first));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("$ ")) {
            examples.push_back({line.substr(2), {}});
        } else if (!examples.empty()) {
            examples.back().shown.push_back(line);
        }
    }
    return examples;
}

// Whether `shown` is `out`'s lines, each "…" standing for any number of them.
bool Shows(const std::vector<std::string>& shown, const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::size_t at = 0;
    bool skipping = false;
    for (const std::string& expected : shown) {
        if (expected == "…") {
            skipping = true;
            continue;
        }
        while (skipping && at < lines.size() && lines[at] != expected) {
            ++at;
        }
        if (at == lines.size() || lines[at] != expected) {
            return false;
        }
        ++at;
        skipping = false;
    }
    return skipping || at == lines.size();
}

TEST(PicSearchReadme, ExamplesGiveWhatTheReadmeShows) {
    const std::string source = PIC_SOURCE_DIR;
    const std::vector<Example> examples =
        ExamplesOf(test::ReadFileBytes(source + "/README.md"), "WINEPREFIX=build/demo-prefix");
    ASSERT_EQ(examples.size(), 2u) << "the README's block of examples";
    test::TempFolder prefix;
    for (const Example& example : examples) {
        // The demo's prefix made as demo.sh makes it, and this build's program.
        std::string command = example.command;
        const std::string program = "build/bin/pic-search";
        command.replace(command.find(program), program.size(), "\"$PIC_SEARCH\"");
        if (const std::size_t demo = command.find("WINEPREFIX=build/demo-prefix");
            demo != std::string::npos) {
            command.replace(demo, std::string("WINEPREFIX=build/demo-prefix").size(),
                            "WINEPREFIX=\"$PREFIX\"");
        }
        test::RunSettings settings;
        settings.workingFolder = source;
        settings.environment = {{"PIC_SEARCH", test::PicSearchProgram()}, {"PREFIX", prefix.str()}};
        const test::ProgramRun run =
            test::RunProgram("/bin/bash",
                             {"-c", ". scripts/demo-prefix.sh && make_demo_prefix \"$PREFIX\" "
                                    "\"$PWD/examples/installation\" && " +
                                        command},
                             settings);
        EXPECT_TRUE(Shows(example.shown, run.out)) << example.command << " gives\n" << run.out;
    }
}

} // namespace
} // namespace pic
