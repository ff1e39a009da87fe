// Runs the real pic-search on folders the tests write.
#include "PicSearchRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace pic {
namespace {

using test::Device;
using test::PicSearch;

// The folder the fixture's tests search. GoogleTest builds a new fixture for each test, so a
// device that one test adds before its run is not part of another test's expected list.
class PicSearchOnFolder : public ::testing::Test {
protected:
    // Turns names into the expected output, one a line. Where the folder lists by name, the names
    // come back as passed, so a test must pass them in upper-cased name order. Elsewhere the
    // folder itself is read, so files have to be written before this is called, and a name not
    // found there drops out.
    std::string Out(const std::vector<std::string>& names) const {
        return test::InFolderOrder(folder, names);
    }
    void SetUp() override {
        // Written out of name order, so a listing by name cannot pass just by following the order
        // of creation. The MAXRAM values 2048, 68, 64 and 256 differ so that a minimum can
        // separate the devices; the other nine values are the same in all four.
        folder.Write("P18F4550.KDI", Device("2048"));
        folder.Write("P16F84A.KDI", Device("68"));
        folder.Write("p12f675.kdi", Device("64"));
        folder.Write("P18F1220.KDI", Device("256"));
        // With its other keys absent this device is in no expected list, not even that of a search
        // without minimums or of the series 10-12, and it causes no message either.
        folder.Write("P10F200.KDI", test::DeviceText({"MAXRAM=16"})); // keys missing
        // Its MAXRAM of 9999 would meet every minimum the tests on this folder give, so only its
        // name, which does not end in .KDI, keeps it out.
        folder.Write("README.TXT", Device("9999"));
    }
    test::TempFolder folder;
};

TEST_F(PicSearchOnFolder, ListsMatchesInFolderOrder) {
    const test::ProgramRun run = PicSearch({"--folder", folder.str()});
    EXPECT_EQ(run.exitStatus, 0);
    // The lower-case p12f675.kdi comes first because names compare with letters upper-cased; by
    // plain byte order "p" would sort after every "P". It also shows that the extension matches in
    // either case.
    EXPECT_EQ(run.out, Out({"p12f675.kdi", "P16F84A.KDI", "P18F1220.KDI", "P18F4550.KDI"}));
    EXPECT_EQ(run.err, "");
}

TEST_F(PicSearchOnFolder, OptionsInEitherFormNarrowTheSearch) {
    // The values sit on the edges of the comparison. P18F1220 has a MAXRAM of exactly 256, so it
    // passes 256 and fails 257. MAXCODE is $200, hexadecimal for 512, so 512 keeps all four
    // devices and 513 none, which is still exit status 0. The series cases give both spellings of
    // a series, 16 and 2.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--maxram", "256"}, Out({"P18F1220.KDI", "P18F4550.KDI"})},
        {{"--maxram=257"}, "P18F4550.KDI\n"},
        {{"--series", "16"}, "P16F84A.KDI\n"},
        {{"--series=2"}, "P16F84A.KDI\n"},
        {{"--series", "10-12"}, "p12f675.kdi\n"},
        {{"--series", "all", "--maxram", "64", "--maxcode", "512"},
         Out({"p12f675.kdi", "P16F84A.KDI", "P18F1220.KDI", "P18F4550.KDI"})},
        {{"--maxcode", "513"}, ""},
        {{"--hpwm=2", "--usb", "0", "--eeprom", "256", "--series", "18"},
         Out({"P18F1220.KDI", "P18F4550.KDI"})},
        {{"--maxram", "1", "--maxram", "300"}, "P18F4550.KDI\n"}, // the last one counts
    };
    // The folder comes first and the case's options after it, so a case holds only what it narrows
    // by. No case may fail: an empty result has status 0 just as a full one does.
    for (const auto& [options, out] : cases) {
        std::vector<std::string> arguments = {"--folder", folder.str()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const test::ProgramRun run = PicSearch(arguments);
        EXPECT_EQ(run.exitStatus, 0) << options[0];
        EXPECT_EQ(run.out, out) << options[0];
    }
}

TEST_F(PicSearchOnFolder, CsvGivesTheFiguresBehindEachMatch) {
    // One device for what CSV has to handle: a comma in the name and in a value, and a quotation
    // mark in a value. " 4096 ;c" is expected as 4096, without the blanks and the part from the
    // semicolon on. "x,y" is no number, yet the search succeeds, because no minimum asks for
    // MAXCODE to be compared.
    folder.Write("P18,Q R.KDI", test::DeviceText(test::KeyLines({" 4096 ;c", "x,y", "a\"b", "1",
                                                                 "1", "1", "1", "1", "1", "1"})));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--series", "18", "--csv"});
    EXPECT_EQ(run.exitStatus, 0);
    // Each row is keyed by the bare file name, since the row's own text may start with the quoted
    // form. The expected text can then be put together in whatever order the folder lists the
    // names.
    const std::pair<std::string, std::string> rows[] = {
        {"P18,Q R.KDI", "\"P18,Q R.KDI\",4096,\"x,y\",\"a\"\"b\",1,1,1,1,1,1,1\n"},
        {"P18F1220.KDI", "P18F1220.KDI,256,$200,1,13,10,256,1,0,1,2\n"},
        {"P18F4550.KDI", "P18F4550.KDI,2048,$200,1,13,10,256,1,0,1,2\n"},
    };
    std::string expected = "name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM\n";
    const std::string order = Out({"P18,Q R.KDI", "P18F1220.KDI", "P18F4550.KDI"});
    // Walks the listing a line at a time: the name runs from at to the next line break, and the
    // next one starts just past it. Every name Out returns ends in a line break, so the find
    // cannot miss.
    for (std::size_t at = 0; at < order.size();) {
        const std::size_t end = order.find('\n', at);
        const std::string name = order.substr(at, end - at);
        for (const auto& [row, text] : rows) {
            if (row == name) {
                expected += text;
            }
        }
        at = end + 1;
    }
    EXPECT_EQ(run.out, expected);
}

// Each form with the path the next command opens in place of the name, and
// with each line ended by a NUL for xargs -0.
TEST(PicSearch, FullPathsAndNulEndsInEveryForm) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", Device("2048"));
    const std::string path = folder.str() + test::Separator() + "P18A.KDI";
    // Begins with its comma, so that a name, a path or a path with ",listed" can be put directly
    // before it. The header below works the same way, with "name", "path" or "path,verdict" in
    // front.
    const std::string csvValues = ",2048,$200,1,13,10,256,1,0,1,2";
    const std::string csvHeader = ",MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM";
    const std::string jsonValues = R"(,"MAXRAM":"2048","MAXCODE":"$200","PORTS":"1","ADC":"13",)"
                                   R"("ADRES":"10","EEPROM":"256","UART":"1","USB":"0",)"
                                   R"("MSSP":"1","HPWM":"2"})";
    const std::string listed = R"(,"verdict":{"kind":"listed","text":"listed"})";
    // Built by count, because a "\0" literal converted to a string would stop at the NUL and come
    // out empty. Appended to a std::string, the byte is kept and takes part in the comparison with
    // the output.
    const std::string nul(1, '\0');
    // With --full-path the first column or key is called path instead of name, and the verdict
    // comes directly after it, ahead of the ten values. Plain --explain puts a tab between the
    // name and the verdict, and a NUL then ends the whole line, not the name.
    const struct {
        std::vector<std::string> options;
        std::string out;
    } rows[] = {
        {{"--full-path"}, path + "\n"},
        {{"--full-path", "--csv"}, "path" + csvHeader + "\n" + path + csvValues + "\n"},
        {{"--full-path", "--json"}, "{\"path\":" + test::JsonQuoted(path) + jsonValues + "\n"},
        {{"--full-path", "--explain"}, path + "\tlisted\n"},
        {{"--full-path", "--explain", "--csv"},
         "path,verdict" + csvHeader + "\n" + path + ",listed" + csvValues + "\n"},
        {{"--full-path", "--explain", "--json"},
         "{\"path\":" + test::JsonQuoted(path) + listed + jsonValues + "\n"},
        {{"-0"}, "P18A.KDI" + nul},
        {{"--null"}, "P18A.KDI" + nul},
        {{"--null", "--full-path"}, path + nul},
        {{"-0", "--explain"}, "P18A.KDI\tlisted" + nul},
        {{"--csv"}, "name" + csvHeader + "\nP18A.KDI" + csvValues + "\n"}, // names as before
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments = {"--folder", folder.str()};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const test::ProgramRun run = PicSearch(arguments);
        // Labels a failure with the whole option list, since several rows begin with the same
        // --full-path.
        const std::string options = ::testing::PrintToString(row.options);
        EXPECT_EQ(run.exitStatus, 0) << options;
        EXPECT_EQ(run.out, row.out) << options;
        EXPECT_EQ(run.err, "") << options;
    }
}

// A CSV record or JSON line ended by a NUL would no longer be read as one
// (a quoted line break, a reader that splits at line ends): refused.
TEST(PicSearch, NulEndsAreRefusedWithCsvAndJson) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", Device("2048"));
    // The message names the pair in one fixed way: the format comes first and the short -0 second,
    // even where the options came in the other order or --null was typed.
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"-0", "--csv"}, "--csv and -0"},
        {{"--csv", "--null", "--full-path"}, "--csv and -0"},
        {{"--json", "-0"}, "--json and -0"},
        {{"--null", "--explain", "--json"}, "--json and -0"},
    };
    for (const auto& [options, named] : rows) {
        std::vector<std::string> arguments = {"--folder", folder.str()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const test::ProgramRun run = PicSearch(arguments);
        EXPECT_EQ(run.exitStatus, 2) << named;
        // Empty output, with the device present in the folder, shows that the refusal comes before
        // any record or CSV header is written.
        EXPECT_EQ(run.out, "") << named;
        EXPECT_EQ(run.err, "pic-search: " + named +
                               ": the records already hold any name, quoted or escaped\n"
                               "Try 'pic-search --help' for more information.\n");
    }
}

// The full path is absolute, with one separator before the name, however the
// folder was given: it opens from any other folder, and begins with no "-"
// that a next command would take for an option.
TEST(PicSearch, FullPathsAreAbsoluteHoweverTheFolderIsGiven) {
    test::TempFolder root;
    root.MakeFolder("includes/KDI");
    root.MakeFolder("other");
    root.MakeFolder("-devices");
    root.Write("includes/KDI/P18A.KDI", Device("2048"));
    root.Write("-devices/P18D.KDI", Device("2048"));
    const std::string s = test::Separator();
    const std::string devices = root.str() + s + "includes" + s + "KDI" + s + "P18A.KDI";
    // All rows but the -devices one reach the same device, so one expected path covers relative
    // folders, "." and ".." steps, doubled separators and trailing ones. The rows with "/" also
    // expect the system's own separator in the output, which makes a difference on Windows.
    const struct {
        std::string in;     // below root
        std::string folder; // as typed
        std::string path;
    } rows[] = {
        {"", "includes" + s + "KDI", devices},
        {"", "includes/KDI/", devices},
        {"", "." + s + "includes" + s + s + "KDI" + s, devices},
        {"includes/KDI", ".", devices},
        {"other", ".." + s + "includes" + s + "KDI", devices},
        {"other", "../other/../includes/./KDI", devices},
        {"", "-devices", root.str() + s + "-devices" + s + "P18D.KDI"},
        {"", root.str() + s + "includes" + s + s + "KDI" + s + s, devices},
#ifdef _WIN32
        // The literal form keeps its "\\?\".
        {"", "\\\\?\\" + root.str() + s + "includes" + s + "KDI", "\\\\?\\" + devices},
#endif
    };
    for (const auto& row : rows) {
        // The program starts in row.in, so a relative folder is resolved from there. An empty
        // row.in leaves root itself as the working folder.
        test::RunSettings in;
        in.workingFolder = test::Utf8Path(root.path() / test::PathFromUtf8(row.in));
        // The joined --folder= form keeps a folder such as "-devices" inside the option's own
        // word, where its leading "-" cannot be mistaken for another option.
        const test::ProgramRun run = test::RunProgram(
            test::PicSearchProgram(), {"--folder=" + row.folder, "--full-path"}, in);
        EXPECT_EQ(run.exitStatus, 0) << row.folder << " in " << row.in << ": " << run.err;
        EXPECT_EQ(run.out, row.path + "\n") << row.folder << " in " << row.in;
        // Opens the expected path, which the line above compared with the printed one, and checks
        // the contents. A path that merely looks right but leads nowhere would fail here.
        EXPECT_EQ(test::ReadFileBytes(test::PathFromUtf8(row.path)), Device("2048")) << row.path;
    }
}

TEST_F(PicSearchOnFolder, SearchErrorKeepsEarlierNamesAndExitsWithOne) {
    // PORTS is "12K", which cannot be read as a number. The --ports minimum below is what makes
    // the search read it as one, so the error comes up at this device and not at the others, whose
    // PORTS is 1.
    folder.Write("P16F88.KDI", Device("368", "12K"));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--ports", "1"});
    EXPECT_EQ(run.exitStatus, 1);
    const std::string all =
        Out({"p12f675.kdi", "P16F84A.KDI", "P16F88.KDI", "P18F1220.KDI", "P18F4550.KDI"});
    // Cuts the full listing just before the failing device. By name that leaves p12f675.kdi and
    // P16F84A.KDI; the two P18 devices after it must not appear, as the search ends at the error.
    EXPECT_EQ(run.out, all.substr(0, all.find("P16F88.KDI")));
    EXPECT_EQ(run.err, "'12K' is not a valid integer value.\n");
}

// Values past the room an entry keeps for a typical device's texts are
// listed whole.
TEST(PicSearch, CsvListsValuesPastAnEntrysOwnRoom) {
    test::TempFolder folder;
    std::string expected = "name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM\n";
    for (const char* name : {"P18A.KDI", "P18B.KDI", "P18C.KDI"}) {
        // Each value is twenty zeros and one digit, so a device has 210 bytes of value text. The
        // differing last digits, 0 to 9, would show values that were cut short or had changed
        // places.
        std::vector<std::string> values;
        std::string row = name;
        for (int i = 0; i < 10; ++i) {
            values.push_back(std::string(20, '0') + std::to_string(i)); // 21 bytes
            row += "," + values.back();
        }
        folder.Write(name, test::DeviceText(test::KeyLines(values)));
        expected += row + "\n";
    }
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--csv"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

#ifdef _WIN32
// A drive's root has one "\" before each name, as every other folder.
TEST(PicSearch, ADrivesRootHasOneSeparatorBeforeEachName) {
    test::TempFolder folder;
    const std::filesystem::path root = test::PathFromUtf8(folder.str()).root_path();
    const std::filesystem::path device = root / "P18ROOTFULLPATH.KDI";
    // The stream is a temporary, so it is closed, and its bytes written out, by the end of this
    // statement and before the program reads the file.
    std::ofstream(device, std::ios::binary) << Device("1");
    const std::string drive = test::Utf8Path(root);
    const test::ProgramRun run = PicSearch({"--folder", drive, "--full-path", "--series", "18"});
    // This device lies in the drive's root, not in the temporary folder, so it is removed by hand,
    // straight after the run and before the results are checked.
    std::filesystem::remove(device);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The root may hold other devices, so the line is searched for instead of comparing the whole
    // output. The line break put in front lets a match on the first line count while still
    // requiring the path to begin its line. The root already ends in its separator, as in "C:\",
    // so the name follows it directly.
    EXPECT_NE(("\n" + run.out).find("\n" + drive + "P18ROOTFULLPATH.KDI\n"), std::string::npos)
        << drive << ": " << run.out;
}
#endif

// A value quoted in a message is the file's own 8-bit text, written as the
// UTF-8 every other message is, in stderr and --explain alike.
TEST(PicSearchMessages, QuoteTheFileTextInUtf8) {
    // In Windows-1252 the byte E9 is e-acute, which UTF-8 writes as C3 A9; 80 is the euro sign, E2
    // 82 AC, and 9F is Y with diaeresis, C5 B8. The last case is valid UTF-8 before it is quoted
    // and must not be converted a second time.
    const struct {
        std::string value;
        std::string quoted;
    } cases[] = {
        {"\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},         // Windows-1252, as the files are written
        {"12\x80\x9f", "12\xe2\x82\xac\xc5\xb8"},   // its printables at 80-9F
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}, // UTF-8 already
    };
    for (const auto& [value, quoted] : cases) {
        test::TempFolder folder;
        folder.Write("P18A.KDI", Device(value));
        const std::string message = "'" + quoted + "' is not a valid integer value.\n";
        // The minimum makes the search read MAXRAM as a number, which is what brings out the
        // message with the value in it.
        const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--maxram", "1"});
        EXPECT_EQ(run.exitStatus, 1) << quoted;
        EXPECT_EQ(run.err, message) << quoted;
        const test::ProgramRun explained =
            PicSearch({"--folder", folder.str(), "--maxram", "1", "--explain"});
        // With --explain the error is the device's verdict on stdout and is also reported on
        // stderr. The message already ends in its line break, so nothing is added to it in either
        // place.
        EXPECT_EQ(explained.out, "P18A.KDI\terror: " + message) << quoted;
        EXPECT_EQ(explained.err, message) << quoted;
    }
}

TEST_F(PicSearchOnFolder, FolderIsUsedAsGiven) {
    // A folder with a device's name is listed like a file but cannot be opened as one, which
    // forces an error message that contains the path the search put together.
    folder.MakeFolder("P18Z.KDI");
    const std::string sep = test::Separator();
    const test::ProgramRun run = PicSearch({"--folder", folder.str() + sep, "--series", "18"});
    EXPECT_EQ(run.exitStatus, 1);
    const std::string all = Out({"P18F1220.KDI", "P18F4550.KDI", "P18Z.KDI"});
    EXPECT_EQ(run.out, all.substr(0, all.find("P18Z.KDI")));
    // Two separators are expected: the one typed after the folder and the one the search adds
    // before the name. The message thus shows the folder as it was typed, unlike --full-path,
    // which tidies it.
    EXPECT_EQ(run.err, "Cannot open file \"" + folder.str() + sep + sep + "P18Z.KDI\". " +
                           test::SystemTextForFolder() + ".\n");
}

// Folders and names in scripts that the Windows ANSI code page cannot hold:
// taken as arguments, listed, and named in messages as UTF-8, byte for byte,
// into a file as into a pipe.
TEST(PicSearch, NamesAndFoldersInAnyScriptAreUtf8Throughout) {
    const std::string sep = test::Separator();
    const std::string cyrillic =
        "\xd0\xa3\xd1\x81\xd1\x82\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2\xd0\xba\xd0\xb0";
    // By name, letters upper-cased, as POSIX lists them.
    const std::vector<std::string> names = {"P18F4550.KDI", "P18F_J\xc3\xbcrgen.KDI",
                                            "P18F_\xce\xa9.KDI",
                                            "P18F_\xe4\xb8\xad\xe6\x96\x87.KDI"};
    test::TempFolder base;
    base.MakeFolder(cyrillic);
    const std::string folder = base.str() + sep + cyrillic;
    for (const std::string& name : names) {
        base.Write(cyrillic + sep + name, Device("2048"));
    }
    const std::string order = test::InFolderOrder(folder, names);
    // Where the order is read from the folder, a name the listing did not return unchanged is left
    // out of it. Without this check the comparisons below would then run against a shortened list.
    ASSERT_EQ(std::count(order.begin(), order.end(), '\n'), 4);

    const test::ProgramRun listed = PicSearch({"--folder", folder});
    EXPECT_EQ(listed.exitStatus, 0);
    EXPECT_EQ(listed.out, order);
    EXPECT_EQ(listed.err, "");

    const test::ProgramRun json = PicSearch({"--folder=" + folder, "--json"});
    std::string expected;
    for (std::size_t at = 0; at < order.size();) {
        const std::size_t end = order.find('\n', at);
        expected += "{\"name\":\"" + order.substr(at, end - at) +
                    "\",\"MAXRAM\":\"2048\",\"MAXCODE\":\"$200\",\"PORTS\":\"1\",\"ADC\":\"13\","
                    "\"ADRES\":\"10\",\"EEPROM\":\"256\",\"UART\":\"1\",\"USB\":\"0\","
                    "\"MSSP\":\"1\",\"HPWM\":\"2\"}\n";
        at = end + 1;
    }
    EXPECT_EQ(json.out, expected);

    const std::string unreadable = "P10F_\xce\xa9_\xe4\xb8\xad.KDI";
    // Made only after the two listings above, which expect a search without errors. It is the one
    // entry of series 10-12 here, so the search below reaches no device before failing and its
    // output stays empty.
    base.MakeFolder(cyrillic + sep + unreadable);
    const test::ProgramRun failed = PicSearch({"--folder", folder, "--series", "10-12"});
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "Cannot open file \"" + folder + sep + unreadable + "\". " +
                              test::SystemTextForFolder() + ".\n");

    // The Cyrillic name is used twice, one inside the other, to get a folder that does not exist
    // but whose name still has to come through in the message.
    const test::ProgramRun missing = PicSearch({"--folder", folder + sep + cyrillic});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.err, "pic-search: no device folder \"" + folder + sep + cyrillic +
                               "\": " + test::SystemTextForMissingFile() + "\n");
}

TEST(PicSearch, FolderWithoutDevicesIsNoError) {
    test::TempFolder folder;
    folder.Write("README.TXT", Device("1"));
    const test::ProgramRun run = PicSearch({"--folder", folder.str()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// A script must not read "no device qualifies" from a folder that is not there.
TEST(PicSearch, FolderThatIsNotThereIsAFailure) {
    test::TempFolder folder;
    // The path of an existing file, given as the folder below: the reason must say that it is not
    // a folder, not that it is missing.
    const std::string file = folder.Write("P18A.KDI", Device("1")).string();
    const std::pair<std::string, std::string> cases[] = {
        {folder.str() + test::Separator() + "missing", test::SystemTextForMissingFile()},
        {file, test::SystemTextForNotAFolder()},
    };
    for (const auto& [path, reason] : cases) {
        // Both options could put something on stdout without a single match: --csv its header
        // line, --explain a verdict. With no folder to search, neither may write anything.
        for (const char* explain : {"--csv", "--explain"}) {
            const test::ProgramRun run = PicSearch({"--folder", path, explain});
            EXPECT_EQ(run.exitStatus, 1) << path;
            EXPECT_EQ(run.out, "") << path;
            EXPECT_EQ(run.err, "pic-search: no device folder \"" + path + "\": " + reason + "\n");
        }
    }
}

TEST_F(PicSearchOnFolder, LastOfARepeatedOptionCounts) {
    test::TempFolder other;
    other.Write("P16X.KDI", Device("1"));
    // Each folder has devices the other lacks, so the output shows which one was searched. In the
    // second case the last series, 16, picks P16F84A.KDI, where 18 would have given two others; in
    // the third the last series, 3, stands for 10-12.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--folder", folder.str(), "--folder", other.str()}, "P16X.KDI\n"},
        {{"--folder", other.str(), "--folder", folder.str(), "--series", "18", "--series", "16"},
         "P16F84A.KDI\n"},
        {{"--folder=" + other.str(), "--folder=" + folder.str(), "--series=2", "--series=3"},
         "p12f675.kdi\n"},
    };
    for (const auto& [arguments, out] : cases) {
        const test::ProgramRun run = PicSearch(arguments);
        EXPECT_EQ(run.exitStatus, 0) << arguments.back();
        EXPECT_EQ(run.out, out) << arguments.back();
    }
}

TEST(PicSearch, RefusesBadUsageNamingTheOption) {
    // The folder D is never created by this test: a fault in the usage has to be found before the
    // folder is looked at, or the status would be 1 instead of 2. 2147483648 is one more than the
    // largest minimum. The order matters in the --bogus and --help case, as options are judged
    // from left to right.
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
        {{"--folder", "D", "--json=1"}, "--json"},
        {{"--folder", "D", "--explain=no"}, "--explain"},
        {{"--folder", "D", "--csv", "--json"}, "--csv and --json"},
        {{"--folder", "D", "stray"}, "stray"},
        {{"-x"}, "-x"},
        {{"--folder", "D", "--null=1"}, "--null"},
        {{"--folder", "D", "--full-path=yes"}, "--full-path"},
        {{"--folder", "D", "-0V"}, "-0V"}, // one short option a word
        {{"--folder", "D", "--V"}, "--V"}, // a short option's letter is no long option
        {{"--folder", "D", "-null"}, "-null"},
        {{"--bogus", "--help"}, "--bogus"},          // at fault before the help is asked for
        {{"--folder", "D", "--", "stray"}, "stray"}, // no operands after the options' end
        {{"--", "--help"}, "--help"},
    };
    for (const auto& [arguments, option] : cases) {
        const test::ProgramRun run = PicSearch(arguments);
        EXPECT_EQ(run.exitStatus, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        // One line naming the option, then where to read the usage, as GNU tools say it.
        const std::size_t end = run.err.find('\n');
        const std::string firstLine = run.err.substr(0, end);
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the line begins with the program's name.
        EXPECT_EQ(firstLine.rfind("pic-search: ", 0), 0u) << firstLine;
        EXPECT_NE(firstLine.find(option), std::string::npos) << firstLine;
        // Compares everything after the first line, so any further line in the message would fail
        // here as well.
        EXPECT_EQ(run.err.substr(end + 1), "Try 'pic-search --help' for more information.\n")
            << option;
    }
}

// A count of workers in decimal digits from 0 to 32 changes nothing found;
// anything else is refused before a search, in one line naming it.
TEST_F(PicSearchOnFolder, TakesOnlyACountOfWorkers) {
    const std::string found = Out({"p12f675.kdi", "P16F84A.KDI", "P18F1220.KDI", "P18F4550.KDI"});
    for (const char* count : {"0", "1", "8", "32", "007"}) {
        const test::ProgramRun run =
            PicSearch({"--folder", folder.str()}, {{"PIC_SEARCH_WORKERS", count}});
        EXPECT_EQ(run.exitStatus, 0) << count;
        EXPECT_EQ(run.out, found) << count;
        EXPECT_EQ(run.err, "") << count;
    }
    // Each value breaks the rule in its own way: letters, signs, blanks on either side, an
    // exponent, a hexadecimal prefix, and 33, one past the limit. The last has twenty digits and
    // does not fit in 64 bits, so it must be refused and not wrap round to some count within
    // range.
    std::vector<std::string> refusedValues = {"abc", "-1",   " 2", "2 ",   "+2",
                                              "1e3", "0x10", "33", "1000", "99999999999999999999"};
#ifndef _WIN32
    refusedValues.push_back(""); // Windows takes an empty value for none
#endif
    for (const std::string& refused : refusedValues) {
        const test::ProgramRun run =
            PicSearch({"--folder", folder.str()}, {{"PIC_SEARCH_WORKERS", refused}});
        EXPECT_EQ(run.exitStatus, 2) << '"' << refused << '"';
        EXPECT_EQ(run.out, "") << refused;
        EXPECT_EQ(run.err, "pic-search: PIC_SEARCH_WORKERS is \"" + refused +
                               "\": give a whole number of worker threads from 0 to 32, or "
                               "leave it unset\n");
        // Help and version are answered whatever the environment holds.
        for (const char* tell : {"--help", "-V"}) {
            const test::ProgramRun told = PicSearch({tell}, {{"PIC_SEARCH_WORKERS", refused}});
            EXPECT_EQ(told.exitStatus, 0) << tell << " with \"" << refused << '"';
            // The text to match comes from a run that does not set the variable, so the answer
            // must be the same whether or not its value is valid.
            EXPECT_EQ(told.out, PicSearch({tell}).out) << tell;
            EXPECT_EQ(told.err, "") << tell;
        }
    }
}

TEST(PicSearch, DoubleDashEndsTheOptionsAndChangesNothing) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", Device("1"));
    const test::ProgramRun plain = PicSearch({"--folder", folder.str(), "--csv"});
    const test::ProgramRun ended = PicSearch({"--folder", folder.str(), "--csv", "--"});
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.out, plain.out);
    EXPECT_EQ(ended.err, "");
    // The comparison above would also hold if both runs printed nothing, so this makes sure the
    // device was really listed.
    EXPECT_NE(ended.out.find("P18A.KDI"), std::string::npos);
}

TEST(PicSearch, AcceptsTheLargestMinimum) {
    test::TempFolder folder;
    // The device's value and the minimum are both 2147483647, the top of a signed 32-bit integer.
    // It has to be accepted on both sides and count as reached, since the comparison includes
    // equality.
    folder.Write("P18A.KDI", Device("2147483647"));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--maxram", "2147483647"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18A.KDI\n");
}

// The help as a user reads it on an 80-column terminal: one option a line
// with its meaning, the exit statuses at the end.
const char* const kHelp = R"(Usage: pic-search [OPTION]...
List the device include files (*.KDI) of a folder that offer at least every
given minimum. Without --folder, the folder is the installation's includes/KDI
folder, found from the compiler's registry entry (the Wine prefix's user.reg).

      --folder DIR      search DIR, used as given, instead of the installation's
      --series S        one series: all or 0 (the default), 18 or 1, 16 or 2,
                          10-12 or 3
      --maxram N        MAXRAM (RAM) at least N
      --maxcode N       MAXCODE (program memory) at least N
      --ports N         PORTS (I/O ports) at least N
      --adc N           ADC (A/D channels) at least N
      --adres N         ADRES (A/D resolution) at least N
      --eeprom N        EEPROM (data EEPROM) at least N
      --uart N          UART (UARTs) at least N
      --usb N           USB (USB ports) at least N
      --mssp N          MSSP (MSSP modules) at least N
      --hpwm N          HPWM (hardware PWM) at least N
                        N: 0 to 2147483647; a minimum not given is 0 (any value)
      --explain         list every entry with why it is listed or not
      --csv             add each device's ten values, as CSV
      --json            add each device's ten values, as JSON Lines
      --full-path       print each device as its full path
  -0, --null            end each line with a NUL instead of a line break
      --line-buffered   write each line out as it is found
  -h, --help            print this help and exit
  -V, --version         print the version and exit

Exit status:
  0  the search ran, whether or not any device matched
  1  a search error, no such folder or one that may not be listed, or a
     failed write
  2  bad usage, a bad PIC_SEARCH_WORKERS, or no compiler entry
As find does, 0 means the search ran, not that something was found: a script
tells that from the output.
)";

TEST(PicSearch, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        // Help is asked for before --bogus, so it is answered and the bad option after it is not
        // reported. With the two the other way round, the usage test above expects status 2. The
        // folder D need not exist for this.
        const test::ProgramRun help = PicSearch({"--folder", "D", option, "--bogus"});
        EXPECT_EQ(help.exitStatus, 0) << option;
        EXPECT_EQ(help.out, kHelp) << option;
        EXPECT_EQ(help.err, "") << option;
    }
    std::istringstream lines(kHelp);
    for (std::string line; std::getline(lines, line);) {
        // Counts bytes, which equal columns here because the help text is plain ASCII. A line of
        // exactly 80 is allowed.
        EXPECT_LE(line.size(), 80u) << line;
    }

    // The version alone on the first line, for scripts; then the licence as
    // GNU tools show theirs, its copyright line the one of LICENSE.
    std::ifstream licence(PIC_LICENSE_FILE);
    std::string title;
    std::string blank;
    std::string copyright;
    std::getline(licence, title);
    std::getline(licence, blank);
    std::getline(licence, copyright);
    ASSERT_EQ(title, "MIT License");
    const std::string copyrightStart = "Copyright (c) ";
    ASSERT_EQ(copyright.rfind(copyrightStart, 0), 0u) << copyright;
    const std::string holders = copyright.substr(copyrightStart.size());

    for (const char* option : {"--version", "-V"}) {
        const test::ProgramRun version = PicSearch({option});
        EXPECT_EQ(version.exitStatus, 0) << option;
        EXPECT_EQ(version.out,
                  "pic-search " PIC_VERSION "\nCopyright (C) " + holders + ".\n" +
                      "License: MIT <https://opensource.org/licenses/MIT>.\n"
                      "This is free software: you are free to change and redistribute it.\n"
                      "There is NO WARRANTY, to the extent permitted by law.\n")
            << option;
        EXPECT_EQ(version.err, "") << option;
    }
}

// What --help says of each exit status is what the program does: each row
// runs a case the help names and looks its status up in the help's text.
TEST(PicSearch, HelpTellsTheExitStatusOfEachCase) {
    const std::string help = PicSearch({"--help"}).out;
    // Lookups begin at this heading, so a digit in the option list further up cannot be taken for
    // an exit status.
    const std::size_t start = help.find("\nExit status:\n");
    ASSERT_NE(start, std::string::npos) << help;
    // "  1  a search error, ...", with its indented next lines: what the help
    // says of one status.
    const auto said = [&](int status) {
        // The line break and the exact blanks tie the number to the start of an entry: for 1 this
        // is a new line, two blanks, "1" and two blanks.
        const std::string lead = "\n  " + std::to_string(status) + "  ";
        const std::size_t at = help.find(lead, start);
        if (at == std::string::npos) {
            return std::string("(nothing)");
        }
        std::string clause;
        for (std::size_t line = at + lead.size();;) {
            const std::size_t end = help.find('\n', line);
            clause += help.substr(line, end - line) + " ";
            // A next line that starts with five blanks continues the entry; the next status has
            // only two before its digit and ends it. For 1, the line "     failed write" is thus
            // added to the one before it. The blank put after each line keeps words at a break
            // apart, so a phrase running over two lines can still be found.
            if (help.compare(end, 6, "\n     ") != 0) {
                return clause;
            }
            line = end + 6;
        }
    };

    test::TempFolder folder;
    // One folder serves two statuses: without a minimum "12K" is not read as a number and the
    // search ends with 0, while --maxram 1 has to read it and ends with 1.
    folder.Write("P18A.KDI", Device("12K"));
    const struct {
        const char* clause;
        std::vector<std::string> arguments;
        int status;
    } rows[] = {
        {"search ran", {"--folder", folder.str()}, 0},
        {"search error", {"--folder", folder.str(), "--maxram", "1"}, 1},
        {"no such folder", {"--folder", folder.str() + test::Separator() + "none"}, 1},
        {"usage", {"--bogus"}, 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PicSearch(row.arguments).exitStatus, row.status) << row.clause;
        // The status the program returned is checked above against the row, and here the help's
        // entry for that same status must contain the row's words. Changing either the program or
        // the help alone therefore fails the test.
        EXPECT_NE(said(row.status).find(row.clause), std::string::npos)
            << "the help says of " << row.status << ": " << said(row.status) << "; not "
            << row.clause;
    }
}

} // namespace
} // namespace pic
