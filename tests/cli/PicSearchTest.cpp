// Runs the real pic-search on folders the tests write.
#include "support/DeviceText.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic {
namespace {

const std::string kProgram = PIC_SEARCH_PROGRAM;

test::ProgramRun PicSearch(const std::vector<std::string>& arguments) {
    return test::RunProgram(kProgram, arguments);
}

std::string Device(const std::string& maxram, const std::string& ports = "1") {
    return test::DeviceText(
        test::KeyLines({maxram, "$200", ports, "13", "10", "256", "1", "0", "1", "2"}));
}

class PicSearchOnFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("P18F4550.KDI", Device("2048"));
        folder.Write("P16F84A.KDI", Device("68"));
        folder.Write("p12f675.kdi", Device("64"));
        folder.Write("P18F1220.KDI", Device("256"));
        folder.Write("P10F200.KDI", test::DeviceText({"MAXRAM=16"})); // keys missing
        folder.Write("README.TXT", Device("9999"));
    }
    test::TempFolder folder;
};

TEST_F(PicSearchOnFolder, ListsMatchesInFolderOrder) {
    const test::ProgramRun run = PicSearch({"--folder", folder.str()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "p12f675.kdi\nP16F84A.KDI\nP18F1220.KDI\nP18F4550.KDI\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(PicSearchOnFolder, OptionsInEitherFormNarrowTheSearch) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--maxram", "256"}, "P18F1220.KDI\nP18F4550.KDI\n"},
        {{"--maxram=257"}, "P18F4550.KDI\n"},
        {{"--series", "16"}, "P16F84A.KDI\n"},
        {{"--series=2"}, "P16F84A.KDI\n"},
        {{"--series", "10-12"}, "p12f675.kdi\n"},
        {{"--series", "all", "--maxram", "64", "--maxcode", "512"},
         "p12f675.kdi\nP16F84A.KDI\nP18F1220.KDI\nP18F4550.KDI\n"},
        {{"--maxcode", "513"}, ""},
        {{"--hpwm=2", "--usb", "0", "--eeprom", "256", "--series", "18"},
         "P18F1220.KDI\nP18F4550.KDI\n"},
        {{"--maxram", "1", "--maxram", "300"}, "P18F4550.KDI\n"}, // the last one counts
    };
    for (const auto& [options, out] : cases) {
        std::vector<std::string> arguments = {"--folder", folder.str()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const test::ProgramRun run = PicSearch(arguments);
        EXPECT_EQ(run.exitStatus, 0) << options[0];
        EXPECT_EQ(run.out, out) << options[0];
    }
}

TEST_F(PicSearchOnFolder, CsvGivesTheFiguresBehindEachMatch) {
    folder.Write("P18\"Q\",R.KDI",
                 test::DeviceText(test::KeyLines(
                     {" 4096 ;c", "x,y", "a\"b", "1", "1", "1", "1", "1", "1", "1"})));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--series", "18", "--csv"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM\n"
                       "\"P18\"\"Q\"\",R.KDI\",4096,\"x,y\",\"a\"\"b\",1,1,1,1,1,1,1\n"
                       "P18F1220.KDI,256,$200,1,13,10,256,1,0,1,2\n"
                       "P18F4550.KDI,2048,$200,1,13,10,256,1,0,1,2\n");
}

TEST_F(PicSearchOnFolder, SearchErrorKeepsEarlierNamesAndExitsWithOne) {
    folder.Write("P16F88.KDI", Device("368", "12K")); // listed after P16F84A
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--ports", "1"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "p12f675.kdi\nP16F84A.KDI\n");
    EXPECT_EQ(run.err, "'12K' is not a valid integer value.\n");
}

TEST_F(PicSearchOnFolder, FolderIsUsedAsGiven) {
    folder.MakeFolder("P18Z.KDI");
    const test::ProgramRun run = PicSearch({"--folder", folder.str() + "/", "--series", "18"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "P18F1220.KDI\nP18F4550.KDI\n");
    EXPECT_EQ(run.err, "Cannot open file \"" + folder.str() + "//P18Z.KDI\". Is a directory.\n");
}

TEST(PicSearch, NothingToSearchIsNoError) {
    test::TempFolder folder;
    for (const std::string& path : {folder.str(), folder.str() + "/missing"}) {
        const test::ProgramRun run = PicSearch({"--folder", path});
        EXPECT_EQ(run.exitStatus, 0) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_EQ(run.err, "") << path;
    }
}

TEST(PicSearch, RefusesBadUsageNamingTheOption) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--folder", "D", "--maxram", "x"}, "--maxram"},
        {{"--folder", "D", "--maxram=-1"}, "--maxram"},
        {{"--folder", "D", "--ports", "2147483648"}, "--ports"},
        {{"--folder", "D", "--ports", "+5"}, "--ports"},
        {{"--folder", "D", "--adc", ""}, "--adc"},
        {{"--folder", "D", "--adc", "1.5"}, "--adc"},
        {{"--folder", "D", "--hpwm"}, "--hpwm"},
        {{"--folder"}, "--folder"},
        {{"--folder", "D", "--series", "5"}, "--series"},
        {{"--folder", "D", "--series", "-1"}, "--series"},
        {{"--folder", "D", "--bogus"}, "--bogus"},
        {{"--folder", "D", "--MAXRAM", "1"}, "--MAXRAM"},
        {{"--folder", "D", "--csv=yes"}, "--csv"},
        {{"--folder", "D", "stray"}, "stray"},
    };
    for (const auto& [arguments, option] : cases) {
        const test::ProgramRun run = PicSearch(arguments);
        EXPECT_EQ(run.exitStatus, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(firstLine.find(option), std::string::npos) << firstLine;
        EXPECT_NE(run.err.find("\nusage: pic-search [--folder DIR]"), std::string::npos) << option;
    }
}

TEST(PicSearch, AcceptsTheLargestMinimum) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", Device("2147483647"));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--maxram", "2147483647"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18A.KDI\n");
}

TEST(PicSearch, HelpAndVersion) {
    const test::ProgramRun help = PicSearch({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out.rfind("usage: pic-search [--folder DIR] [--series S] [--maxram N]", 0), 0u);
    const test::ProgramRun version = PicSearch({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "pic-search " PIC_VERSION "\n");
}

} // namespace
} // namespace pic

namespace pic {
namespace {

// The demo installation keeps the promises of its RULES.txt.
TEST(PicSearchOnDemo, RuleFilesBehaveAsDocumented) {
    const std::string demo = PIC_DEMO_FOLDER;
    const test::ProgramRun all = PicSearch({"--folder", demo});
    EXPECT_EQ(all.exitStatus, 0);
    const auto listed = [&](const std::string& name) {
        return all.out.find("\n" + name + "\n") != std::string::npos;
    };
    EXPECT_FALSE(listed("P16F505.KDI")); // keys out of order
    EXPECT_FALSE(listed("P12F510.KDI")); // a key missing
    EXPECT_TRUE(listed("P18F2480.KDI")); // lower-case markers
    EXPECT_TRUE(listed("P18F2580.KDI")); // byte-order mark
    EXPECT_TRUE(listed("P18F4685.KDI")); // hexadecimal values
    EXPECT_TRUE(listed("P16F72.KDI"));   // ADC not a number, but not compared

    const test::ProgramRun adc = PicSearch({"--folder", demo, "--series", "16", "--adc", "1"});
    EXPECT_EQ(adc.exitStatus, 1);
    EXPECT_EQ(adc.err, "'5 ch' is not a valid integer value.\n");

    const test::ProgramRun hex = PicSearch({"--folder", demo, "--maxcode", "49152"});
    EXPECT_EQ(hex.out, "P18F4685.KDI\nP18F6722.KDI\nP18F8722.KDI\n");
}

} // namespace
} // namespace pic

namespace pic {
namespace {

// Without --folder the search finds the installation through the Wine
// prefix's registry, as the window does.
class PicSearchThroughRegistry : public ::testing::Test {
protected:
    test::ProgramRun PicSearchInPrefix(const std::vector<std::string>& arguments) {
        return test::RunProgram(kProgram, arguments, {{"WINEPREFIX", prefix.str()}});
    }
    void WriteUserReg(const std::string& compilerValues) {
        prefix.Write("user.reg", "WINE REGISTRY Version 2\n"
                                 "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1700000000\n" +
                                     compilerValues);
    }
    test::TempFolder prefix;
};

TEST_F(PicSearchThroughRegistry, ListsTheInstallationNamedByPath) {
    WriteUserReg("\"Path\"=\"C:\\\\Orbis\"\n");
    const std::filesystem::path devices = prefix.path() / "drive_c" / "Orbis" / "Includes" / "kdi";
    std::filesystem::create_directories(devices);
    std::ofstream(devices / "P18F4550.KDI") << Device("2048");
    std::ofstream(devices / "P16F84A.KDI") << Device("68");
    const test::ProgramRun run = PicSearchInPrefix({"--maxram", "100"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18F4550.KDI\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(PicSearchThroughRegistry, MissingEntryEndsWithTheMessage) {
    prefix.Write("system.reg", "WINE REGISTRY Version 2\n"
                               "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                               "\"Path\"=\"C:\\\\Orbis\"\n");
    const test::ProgramRun run = PicSearchInPrefix({});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot find Kestrel IDE\n");
}

TEST_F(PicSearchThroughRegistry, MissingPathIsToldAndTheSearchGoesOn) {
    WriteUserReg("\"Version\"=\"3\"\n");
    const test::ProgramRun run = PicSearchInPrefix({"--series", "18"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "Cannot find Kestrel IDE\n");
}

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
