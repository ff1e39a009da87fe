// pic-search where the installation comes from a Wine prefix, and on the
// demo installation: POSIX only.
#include "PicSearchRun.h"
#include "core/text/AsciiCase.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic {
namespace {

using test::Device;
using test::PicSearch;
// The shell tests hand this path to `sh -c` as `$0`, so the command text itself needs no quoting
// of it.
const std::string& kProgram = test::PicSearchProgram();

// The demo installation keeps the promises of its RULES.txt.
TEST(PicSearchOnDemo, RuleFilesBehaveAsDocumented) {
    const std::string demo = PIC_DEMO_FOLDER;
    const test::ProgramRun all = PicSearch({"--folder", demo});
    EXPECT_EQ(all.exitStatus, 0);
    // A name counts only when it fills a whole line, so P16F72.KDI is not found inside a longer
    // name. It also needs a line before it: the first name of the output is never found this way.
    const auto listed = [&](const std::string& name) {
        return all.out.find("\n" + name + "\n") != std::string::npos;
    };
    EXPECT_FALSE(listed("P16F505.KDI")); // keys out of order
    EXPECT_FALSE(listed("P12F510.KDI")); // a key missing
    EXPECT_FALSE(listed("P16F716.KDI")); // no end marker
    EXPECT_TRUE(listed("P18F2480.KDI")); // lower-case markers
    EXPECT_TRUE(listed("P18F2580.KDI")); // byte-order mark
    EXPECT_TRUE(listed("P18F4685.KDI")); // hexadecimal values
    EXPECT_TRUE(listed("P16F72.KDI"));   // ADC not a number, but not compared

    // With a minimum for ADC the value '5 ch' has to be read as a number, which ends the search
    // with status 1. The run above, without a minimum, lists the same P16F72.KDI.
    const test::ProgramRun adc = PicSearch({"--folder", demo, "--series", "16", "--adc", "1"});
    EXPECT_EQ(adc.exitStatus, 1);
    EXPECT_EQ(adc.err, "'5 ch' is not a valid integer value.\n");

    // The whole output is compared, so this checks the order of the names and the absence of
    // others as well as the three names.
    const test::ProgramRun hex = PicSearch({"--folder", demo, "--maxcode", "49152"});
    EXPECT_EQ(hex.out, "P18F4685.KDI\nP18F6722.KDI\nP18F8722.KDI\n");

    // --explain shows every kind of verdict on the rule files.
    const test::ProgramRun explained = PicSearch({"--folder", demo, "--adc", "4", "--explain"});
    // Explaining does not soften an error: the bad ADC value of P16F72.KDI still gives status 1,
    // while its verdict goes to standard output with the others.
    EXPECT_EQ(explained.exitStatus, 1);
    for (const char* line : {"P12F508.KDI\tADC 0 < 4\n", "P12F675.KDI\tlisted\n",
                             "P16F505.KDI\tkey PORTS out of order: above MAXCODE on line 8\n",
                             "P16F716.KDI\tno block: [INFOEND] missing\n",
                             "P16F72.KDI\terror: '5 ch' is not a valid integer value.\n"}) {
        EXPECT_NE(explained.out.find(line), std::string::npos) << line;
    }
    // The error's line has to be the last, since the search stops there and no later entry gets a
    // verdict.
    EXPECT_TRUE(
        explained.out.ends_with("P16F72.KDI\terror: '5 ch' is not a valid integer value.\n"));
    const test::ProgramRun series = PicSearch({"--folder", demo, "--series", "18", "--explain"});
    // `rfind` from position 0 can match only at the very start, so P10F200.KDI must be the first
    // entry told, although the series filter refuses it.
    EXPECT_EQ(series.out.rfind("P10F200.KDI\tseries\n", 0), 0u);
    EXPECT_NE(series.out.find("P18F4685.KDI\tlisted\n"), std::string::npos);
    // "10-12" is one choice, and it admits P12 devices: P12F510.KDI gets past the series filter
    // and fails on its keys.
    const test::ProgramRun small = PicSearch({"--folder", demo, "--series", "10-12", "--explain"});
    EXPECT_NE(small.out.find("P12F510.KDI\tkey HPWM missing\n"), std::string::npos);
}

} // namespace
} // namespace pic

namespace pic {
namespace {

// Without --folder the search finds the installation through the Wine
// prefix's registry, as the window does.
class PicSearchThroughRegistry : public ::testing::Test {
protected:
    // WINEPREFIX is what leads the program to the test's own registry and drive_c, so no test
    // depends on a Wine prefix of the user.
    test::ProgramRun PicSearchInPrefix(const std::vector<std::string>& arguments) {
        return test::RunProgram(kProgram, arguments, {{"WINEPREFIX", prefix.str()}});
    }
    // `compilerValues` are lines in the registry file's own syntax, each ending in a newline, and
    // they land under the Compiler key. Backslashes are escaped twice, once for C++ and once for
    // the registry file: four in the source are two in the file and one in the value.
    void WriteUserReg(const std::string& compilerValues) {
        prefix.Write("user.reg", "WINE REGISTRY Version 2\n"
                                 "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1700000000\n" +
                                     compilerValues);
    }
    // GoogleTest builds a new fixture for each test, so each starts with a prefix of its own and
    // has to write the registry file it needs.
    test::TempFolder prefix;
};

// C:\Orbis becomes drive_c/Orbis under the prefix, and the device folder below it is found
// although the disk spells it Includes/kdi. With a minimum of 100, the device with 2048 is listed
// and the one with 68 is not.
TEST_F(PicSearchThroughRegistry, ListsTheInstallationNamedByPath) {
    WriteUserReg("\"Path\"=\"C:\\\\Orbis\"\n");
    const std::filesystem::path devices = prefix.path() / "drive_c" / "Orbis" / "Includes" / "kdi";
    std::filesystem::create_directories(devices);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the program starts.
    std::ofstream(devices / "P18F4550.KDI") << Device("2048");
    std::ofstream(devices / "P16F84A.KDI") << Device("68");
    const test::ProgramRun run = PicSearchInPrefix({"--maxram", "100"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18F4550.KDI\n");
    EXPECT_EQ(run.err, "");
}

// The full path is the one a shell opens from any folder: the Windows path
// mapped through the prefix, the folders' letter case as the disk has it.
TEST_F(PicSearchThroughRegistry, FullPathsOpenFromAnotherFolder) {
    WriteUserReg("\"Path\"=\"C:\\\\Orbis\"\n");
    const std::filesystem::path devices = prefix.path() / "drive_c" / "Orbis" / "Includes" / "kdi";
    std::filesystem::create_directories(devices);
    std::ofstream(devices / "P18F4550.KDI") << Device("2048");
    // The shell changes to this empty folder first, so a relative path from the program would give
    // `cat` nothing to open.
    test::TempFolder elsewhere;
    const test::ProgramRun run =
        test::RunProgram("/bin/sh",
                         {"-c", "cd \"$1\" && \"$0\" --full-path -0 --series 18 | xargs -0 cat",
                          kProgram, elsewhere.str()},
                         {{"WINEPREFIX", prefix.str()}});
    // A pipeline's status is that of its last command, here `xargs`. A failure of pic-search
    // itself would show in the two checks below.
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, Device("2048"));
    EXPECT_EQ(run.err, "");
    const test::ProgramRun paths = PicSearchInPrefix({"--full-path"});
    EXPECT_EQ(paths.out, prefix.str() + "/drive_c/Orbis/Includes/kdi/P18F4550.KDI\n");
}

// The registry's path follows Wine's letter-case rule: the first folder in
// byte order of those that match.
TEST_F(PicSearchThroughRegistry, LetterCaseResolvesToTheFirstInByteOrder) {
    // The registry says ORBIS and the disk Orbis, so the first folder already needs a match that
    // ignores case. Below it two folders match: INCLUDES comes before Includes because 'N' sorts
    // before 'n' in byte order.
    WriteUserReg("\"Path\"=\"C:\\\\ORBIS\"\n");
    const std::filesystem::path orbis = prefix.path() / "drive_c" / "Orbis";
    std::filesystem::create_directories(orbis / "Includes" / "KDI");
    std::filesystem::create_directories(orbis / "INCLUDES" / "KDI");
    // Each folder holds one device with a name of its own, so the listed name tells which folder
    // was taken.
    std::ofstream(orbis / "Includes" / "KDI" / "P18LATER.KDI") << Device("1");
    std::ofstream(orbis / "INCLUDES" / "KDI" / "P18FIRST.KDI") << Device("1");
    const test::ProgramRun run = PicSearchInPrefix({"--full-path"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, prefix.str() + "/drive_c/Orbis/INCLUDES/KDI/P18FIRST.KDI\n");
}

// An entry that names a missing folder gives status 1 and the system's reason, unlike a missing
// entry, which gives 2. Parts with no match on the disk keep the spelling asked for, hence
// includes/KDI in the message.
TEST_F(PicSearchThroughRegistry, InstallationWithoutItsDeviceFolderIsAFailure) {
    WriteUserReg("\"Path\"=\"C:\\\\Gone\"\n");
    std::filesystem::create_directories(prefix.path() / "drive_c");
    const test::ProgramRun run = PicSearchInPrefix({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "pic-search: no device folder \"" + prefix.str() +
                           "/drive_c/Gone/includes/KDI\": No such file or directory\n");
}

// The entry stands only in system.reg, the machine's part of the registry. The lookup does not
// accept it from there, and the program ends without searching.
TEST_F(PicSearchThroughRegistry, MissingEntryEndsWithTheMessage) {
    prefix.Write("system.reg", "WINE REGISTRY Version 2\n"
                               "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                               "\"Path\"=\"C:\\\\Orbis\"\n");
    const test::ProgramRun run = PicSearchInPrefix({});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot find Kestrel IDE\n");
}

// The empty device folder names the root folder, wherever the search is run
// from: devices in the current folder are not listed.
TEST_F(PicSearchThroughRegistry, MissingPathIsToldAndTheSearchGoesOnInTheRootFolder) {
    // The search will run in the real root folder, so a device file there could be listed and
    // spoil the result. The assertion stops the test with a clear reason instead.
    for (const auto& entry : std::filesystem::directory_iterator("/")) {
        const std::string name = entry.path().filename().string();
        // The length is checked first because `size() - 4` would wrap around for a shorter name
        // and make `substr` throw.
        ASSERT_FALSE(name.size() >= 4 && AsciiEqualNoCase(name.substr(name.size() - 4), ".KDI"))
            << "the root folder holds a device file, /" << name;
    }
    // The Compiler key exists but has no Path. The message is the same as for a missing key, and
    // only the status tells them apart: 0 here, 2 there.
    WriteUserReg("\"Version\"=\"3\"\n");
    test::TempFolder current;
    current.Write("P18CURRENT.KDI", Device("1"));
    // `exec` puts the program in the shell's place, so the status checked is the program's own.
    const test::ProgramRun run = test::RunProgram(
        "/bin/sh", {"-c", "cd \"$1\" && exec \"$0\" --series 18", kProgram, current.str()},
        {{"WINEPREFIX", prefix.str()}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot find Kestrel IDE\n");
}

// Path exists in both cases but is not a plain string: the first is a number, the second a list of
// strings. Neither is converted, and the search ends with status 1.
TEST_F(PicSearchThroughRegistry, UnreadablePathIsASearchError) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"Path\"=dword:00000001\n", "Invalid data type for 'Path'\n"},
        {"\"Path\"=hex(7):43,00,00,00,00,00\n", "Invalid data type for 'Path'\n"},
    };
    for (const auto& [value, message] : cases) {
        WriteUserReg(value);
        const test::ProgramRun run = PicSearchInPrefix({});
        EXPECT_EQ(run.exitStatus, 1) << value;
        EXPECT_EQ(run.out, "") << value;
        EXPECT_EQ(run.err, message) << value;
    }
}

// No registry file is written here, so the run can succeed only if `--folder` is enough by itself,
// even with WINEPREFIX set.
TEST_F(PicSearchThroughRegistry, FolderOptionSkipsTheLookup) {
    test::TempFolder devices;
    devices.Write("P18A.KDI", Device("1"));
    const test::ProgramRun run = PicSearchInPrefix({"--folder", devices.str()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18A.KDI\n");
    EXPECT_EQ(run.err, "") << "no user.reg, but no lookup either";
}

} // namespace
} // namespace pic
