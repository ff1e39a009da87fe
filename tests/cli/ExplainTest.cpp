// pic-search --explain and --json, and output cases where POSIX file names
// can hold what Windows names cannot. POSIX only: the folder order is by
// name (upper-cased), so the expected lines are literal lists.
#include "PicSearchRun.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace pic {
namespace {

using test::Device;
using test::PicSearch;

// Ends each line with a line break, the last one too, as the program does; an empty list gives an
// empty text, not a blank line.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// One device file per verdict the search can give.
class ExplainTest : public ::testing::Test {
protected:
    // Each file is made to fail at a different step, and the names put the files in the order the
    // search takes them. P18C comes before P18CC because '.' sorts before 'C'. A new file needs a
    // name that sorts above P18G, or the error there ends the run before it is reached.
    void SetUp() override {
        // 500 would pass the minimum of 100, so the series alone rules this file out.
        folder.Write("P10X.KDI", Device("500"));
        folder.Write("P18A.KDI", Device("200"));
        folder.Write("P18B.KDI", "[INFOSTART]\r\nMAXRAM=200\r\n");
        // The end marker is there but stands above the start marker. The verdict must say "missing
        // below [INFOSTART]", which tells this file from P18B, where there is no end marker at
        // all.
        folder.Write("P18C.KDI", "[INFOEND]\r\n[INFOSTART]\r\nMAXRAM=200\r\n");
        // An empty block: its first key is what is missing.
        folder.Write("P18CC.KDI", "[INFOSTART]\r\n[INFOEND]\r\nMAXRAM=200\r\n");
        // Nine of the ten keys in their right order, without HPWM, the last one: the search has to
        // get through all the others before it can name what is missing.
        folder.Write("P18D.KDI",
                     test::DeviceText({"MAXRAM=200", "MAXCODE=1", "PORTS=1", "ADC=1", "ADRES=1",
                                       "EEPROM=1", "UART=1", "USB=1", "MSSP=1"}));
        const std::string outOfOrder = "[INFOSTART]\r\nMAXRAM=200\r\nPORTS=1\r\nMAXCODE=1\r\n"
                                       "ADC=1\r\n[INFOEND]\r\n";
        folder.Write("P18E.KDI", outOfOrder);
        // Below a comment whose CR LF spans an edge: the reader's first two
        // pieces and the line cutter's first 4 KiB; its first 64-byte stretch.
        folder.Write("P18EE.KDI", ";" + std::string(4094, 'c') + "\r\n" + outOfOrder);
        folder.Write("P18EF.KDI", ";" + std::string(62, 'c') + "\r\n" + outOfOrder);
        // Blanks around the value and a comment behind it are not part of it: the verdict shows a
        // bare 50.
        folder.Write("P18F.KDI", Device(" 50 ;tiny"));
        // A value that is no integer is an error, not a verdict to pass over: it is the last entry
        // reported.
        folder.Write("P18G.KDI", Device("12K"));
        // This one would be listed, as 300 is above the minimum. It is in none of the expected
        // outputs, which shows that the search stops at P18G.
        folder.Write("P18H.KDI", Device("300"));
    }
    // Runs the search with series 18 and a minimum MAXRAM of 100, the two limits the files of
    // SetUp are built around. The options given come last and choose the output form.
    test::ProgramRun Explain(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"--folder", folder.str(), "--series", "18",
                                              "--maxram", "100",        "--explain"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return PicSearch(arguments);
    }
    // GoogleTest makes a new fixture object for each test, so SetUp fills a new folder every time
    // and no test sees another's files.
    test::TempFolder folder;
};

// The plain form: name, tab, verdict. The error shows twice, as the verdict of its entry on stdout
// and as the message on stderr, and it makes the exit status 1 although the entries before it were
// reported.
TEST_F(ExplainTest, EveryEntryWithItsVerdictUpToTheError) {
    const test::ProgramRun run = Explain({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, Lines({
                           "P10X.KDI\tseries",
                           "P18A.KDI\tlisted",
                           "P18B.KDI\tno block: [INFOEND] missing",
                           "P18C.KDI\tno block: [INFOEND] missing below [INFOSTART]",
                           "P18CC.KDI\tkey MAXRAM missing",
                           "P18D.KDI\tkey HPWM missing",
                           "P18E.KDI\tkey PORTS out of order: above MAXCODE on line 4",
                           "P18EE.KDI\tkey PORTS out of order: above MAXCODE on line 5",
                           "P18EF.KDI\tkey PORTS out of order: above MAXCODE on line 5",
                           "P18F.KDI\tMAXRAM 50 < 100",
                           "P18G.KDI\terror: '12K' is not a valid integer value.",
                       }));
    EXPECT_EQ(run.err, "'12K' is not a valid integer value.\n");
}

TEST_F(ExplainTest, CsvHasAVerdictColumnAfterTheName) {
    const test::ProgramRun run = Explain({"--csv"});
    EXPECT_EQ(run.exitStatus, 1);
    // Nine commas, and the one written after the verdict makes ten: one empty field for each key.
    // With name and verdict that gives the 12 columns of the header. A new key column needs one
    // more comma here.
    const std::string empty = ",,,,,,,,,";
    // An entry that is not listed leaves all its value fields empty, even P18F, whose MAXRAM was
    // read and compared; the 50 shows up in the verdict alone.
    EXPECT_EQ(run.out, Lines({
                           "name,verdict,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM",
                           "P10X.KDI,series," + empty,
                           "P18A.KDI,listed,200,$200,1,13,10,256,1,0,1,2",
                           "P18B.KDI,no block: [INFOEND] missing," + empty,
                           "P18C.KDI,no block: [INFOEND] missing below [INFOSTART]," + empty,
                           "P18CC.KDI,key MAXRAM missing," + empty,
                           "P18D.KDI,key HPWM missing," + empty,
                           "P18E.KDI,key PORTS out of order: above MAXCODE on line 4," + empty,
                           "P18EE.KDI,key PORTS out of order: above MAXCODE on line 5," + empty,
                           "P18EF.KDI,key PORTS out of order: above MAXCODE on line 5," + empty,
                           "P18F.KDI,MAXRAM 50 < 100," + empty,
                           "P18G.KDI,error: '12K' is not a valid integer value.," + empty,
                       }));
}

// One object per line, not one array around them all. "kind" is the fixed word to test for and
// "text" is the plain form's verdict; the fields after them depend on the kind, such as "key",
// "above" and "line" for a wrong order.
TEST_F(ExplainTest, JsonHasAVerdictObjectPerEntry) {
    const test::ProgramRun run = Explain({"--json"});
    EXPECT_EQ(run.exitStatus, 1);
    // Values are strings that keep the file's own spelling, so $200 stays "$200". "line" and
    // "minimum" in the verdicts are numbers the program worked out and stand without quotes.
    const std::string values = R"("MAXRAM":"200","MAXCODE":"$200","PORTS":"1","ADC":"13",)"
                               R"("ADRES":"10","EEPROM":"256","UART":"1","USB":"0","MSSP":"1",)"
                               R"("HPWM":"2")";
    // For P18G, "text" ends with a full stop as the message on stderr does, while "message" has
    // none.
    EXPECT_EQ(
        run.out,
        Lines({
            R"({"name":"P10X.KDI","verdict":{"kind":"series","text":"series"}})",
            R"({"name":"P18A.KDI","verdict":{"kind":"listed","text":"listed"},)" + values + "}",
            R"({"name":"P18B.KDI","verdict":{"kind":"no block","text":"no block: [INFOEND] missing","missing":"[INFOEND]"}})",
            R"({"name":"P18C.KDI","verdict":{"kind":"no block","text":"no block: [INFOEND] missing below [INFOSTART]","missing":"[INFOEND]"}})",
            R"({"name":"P18CC.KDI","verdict":{"kind":"key missing","text":"key MAXRAM missing","key":"MAXRAM"}})",
            R"({"name":"P18D.KDI","verdict":{"kind":"key missing","text":"key HPWM missing","key":"HPWM"}})",
            R"({"name":"P18E.KDI","verdict":{"kind":"key out of order","text":"key PORTS out of order: above MAXCODE on line 4","key":"PORTS","above":"MAXCODE","line":4}})",
            R"({"name":"P18EE.KDI","verdict":{"kind":"key out of order","text":"key PORTS out of order: above MAXCODE on line 5","key":"PORTS","above":"MAXCODE","line":5}})",
            R"({"name":"P18EF.KDI","verdict":{"kind":"key out of order","text":"key PORTS out of order: above MAXCODE on line 5","key":"PORTS","above":"MAXCODE","line":5}})",
            R"({"name":"P18F.KDI","verdict":{"kind":"below minimum","text":"MAXRAM 50 < 100","key":"MAXRAM","value":"50","minimum":100}})",
            R"({"name":"P18G.KDI","verdict":{"kind":"error","text":"error: '12K' is not a valid integer value.","message":"'12K' is not a valid integer value"}})",
        }));
}

// Without --explain the objects have no verdict and hold just the devices found. The minimum is
// inclusive: MAXRAM 2 passes --maxram 2, while the file with MAXRAM 1 stays out.
TEST(PicSearchJson, ListsDevicesWithTheirValuesAndEscapesInvalidBytes) {
    test::TempFolder folder;
    folder.Write("P18\"q\"\\.KDI", Device("1"));
    folder.Write("P18\xff\xc3.KDI", Device("2"));
    folder.Write("P18\xc3\xa9.KDI", Device("3"));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--json", "--maxram", "2"});
    EXPECT_EQ(run.exitStatus, 0);
    const std::string rest = R"("MAXCODE":"$200","PORTS":"1","ADC":"13","ADRES":"10",)"
                             R"("EEPROM":"256","UART":"1","USB":"0","MSSP":"1","HPWM":"2"})";
    EXPECT_EQ(run.out, Lines({
                           "{\"name\":\"P18\xc3\xa9.KDI\",\"MAXRAM\":\"3\"," + rest,
                           R"({"name":"P18\udcff\udcc3.KDI","MAXRAM":"2",)" + rest,
                       }));
}

// A bare CR calls for quotes just as LF does, since many CSV readers end a row at either. The
// break itself stays in the field as it is.
TEST(PicSearchCsv, NamesHoldingLineBreaksAreQuoted) {
    test::TempFolder folder;
    folder.Write("P18\nA.KDI", Device("1"));
    folder.Write("P18\rB.KDI", Device("1"));
    const test::ProgramRun run = PicSearch({"--folder", folder.str(), "--csv"});
    EXPECT_EQ(run.exitStatus, 0);
    const std::string values = ",1,$200,1,13,10,256,1,0,1,2";
    EXPECT_EQ(run.out, Lines({"name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM",
                              "\"P18\nA.KDI\"" + values, "\"P18\rB.KDI\"" + values}));
}

TEST(PicSearchOutput, WriteErrorOnStdoutExitsWithOne) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", Device("1"));
    // /dev/full takes the open and refuses the writes with "No space left on device". The program
    // and folder go in as $0 and $1, so their paths need no quoting inside the script, and exec
    // makes the exit status that of the program itself.
    const test::ProgramRun run =
        test::RunProgram("/bin/sh", {"-c", "exec \"$0\" --folder \"$1\" > /dev/full",
                                     test::PicSearchProgram(), folder.str()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "pic-search: cannot write the results: No space left on device\n");
}

// What had reached stdout, a pipe, before each device file was read.
TEST(PicSearchOutput, LineBufferedLinesReachAPipeAsTheyAreFound) {
    test::TempFolder folder;
    for (const char* name : {"P18A.KDI", "P18B.KDI", "P18C.KDI"}) {
        folder.Write(name, Device("1"));
    }
    // The doubled backslash is meant: the probe shows a line break as the two characters \n, which
    // keeps all that was seen before one read on a single line of its output.
    const std::string header = "name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,USB,MSSP,HPWM\\n";
    const std::string values = ",1,$200,1,13,10,256,1,0,1,2\\n";
    // beforeEachRead has one text per device file, so three in each row, and each text is all the
    // output so far, not just what is new. With --csv the header is out before the first file is
    // read. The last row has no option, and nothing arrives before any of the reads.
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> beforeEachRead;
    } rows[] = {
        {"names", {"--line-buffered"}, {"", "P18A.KDI\\n", "P18A.KDI\\nP18B.KDI\\n"}},
        {"CSV",
         {"--csv", "--line-buffered"},
         {header, header + "P18A.KDI" + values,
          header + "P18A.KDI" + values + "P18B.KDI" + values}},
        {"verdicts",
         {"--explain", "--line-buffered"},
         {"", "P18A.KDI\tlisted\\n", "P18A.KDI\tlisted\\nP18B.KDI\tlisted\\n"}},
        {"into a pipe, in blocks", {}, {"", "", ""}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments = {"--folder", folder.str()};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const test::ProgramRun run =
            test::RunProgram(test::ProgramBesideTests("pic_output_timing_probe"), arguments);
        EXPECT_EQ(run.exitStatus, 0) << row.name;
        // The probe reports on stderr, one line per read; a read before which nothing had arrived
        // still gives an empty line.
        std::string expected;
        for (const std::string& seen : row.beforeEachRead) {
            expected += seen + "\n";
        }
        EXPECT_EQ(run.err, expected) << row.name;
    }
}

// Written into a file or a pipe, the names go out in blocks; stdout is
// flushed before the message, so the two stay in order in one file.
TEST(PicSearchOutput, NamesComeBeforeTheErrorWhenBothShareAFile) {
    test::TempFolder folder;
    folder.Write("P18A.KDI", Device("1"));
    folder.Write("P18B.KDI", Device("1"));
    folder.Write("P18C.KDI", Device("1", "12K"));
    // The shell creates this file inside the searched folder before the program starts. Its name
    // sorts above P18A, yet the search passes over it without a word.
    const std::string both = (folder.path() / "both.txt").string();
    for (const char* buffering : {"--csv", "--line-buffered"}) {
        // 2>&1 comes after the redirection to the file, so both streams share one open file and
        // one write position, and the file shows the true order of the writes. $2 can stay
        // unquoted because both options are single words.
        const test::ProgramRun run = test::RunProgram(
            "/bin/sh", {"-c", "exec \"$0\" --folder \"$1\" --ports 1 $2 > \"$3\" 2>&1",
                        test::PicSearchProgram(), folder.str(), buffering, both});
        EXPECT_EQ(run.exitStatus, 1) << buffering;
        const std::string names = std::string(buffering) == "--csv"
                                      ? Lines({"name,MAXRAM,MAXCODE,PORTS,ADC,ADRES,EEPROM,UART,"
                                               "USB,MSSP,HPWM",
                                               "P18A.KDI,1,$200,1,13,10,256,1,0,1,2",
                                               "P18B.KDI,1,$200,1,13,10,256,1,0,1,2"})
                                      : Lines({"P18A.KDI", "P18B.KDI"});
        EXPECT_EQ(test::ReadFileBytes(both), names + "'12K' is not a valid integer value.\n")
            << buffering;
    }
}

// A folder the user names is used exactly as given: one that differs from
// the disk in letter case is not there, whatever else is.
TEST(PicSearchFolder, IsUsedExactlyAsGiven) {
    test::TempFolder root;
    root.MakeFolder("includes/KDI");
    root.Write("includes/KDI/P18A.KDI", Device("1"));
    // Each path names the same folder on a disk that ignores case, so the test needs a
    // case-sensitive one, as is usual on Linux.
    for (const char* folder : {"/includes/kdi", "/Includes/KDI", "/INCLUDES/kdi"}) {
        const test::ProgramRun run = PicSearch({"--folder", root.str() + folder});
        EXPECT_EQ(run.exitStatus, 1) << folder;
        EXPECT_EQ(run.out, "") << folder;
        EXPECT_EQ(run.err, "pic-search: no device folder \"" + root.str() + folder +
                               "\": No such file or directory\n");
    }
}

// --explain reports the search's own decisions: on random folders its
// listed entries are exactly what the plain search prints.
TEST(PicSearchExplain, ListedEntriesAreThePlainSearchsOutput) {
    // The seed is fixed, so a failing round comes back on the next run with the same standard
    // library. Another library may draw other folders, as the standard leaves the method of
    // uniform_int_distribution open.
    std::mt19937 random(20261216);
    const std::vector<std::string> values = {"0", "1", "7", "200", "$FF", "0x40", "12K", " 3 ;c"};
    // Returns a copy, not a reference, so a list written directly in the call may be gone by the
    // time the result is used.
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 8; ++round) {
        test::TempFolder folder;
        for (int file = 0; file < 25; ++file) {
            // Elements of a braced list are evaluated from left to right, so the draws happen in a
            // fixed order; as plain function arguments they could come in any order.
            std::vector<std::string> lines = test::KeyLines(
                {pick(values), pick(values), pick(values), pick(values), pick(values), pick(values),
                 pick(values), pick(values), pick(values), pick(values)});
            // 0 drops a key line, 1 swaps two neighbours, 2 replaces the whole text; 3 to 5 leave
            // the file whole, so about half the files have a complete block.
            const int fault = std::uniform_int_distribution<int>(0, 5)(random);
            if (fault == 0) {
                lines.erase(lines.begin() + std::uniform_int_distribution<int>(0, 9)(random));
            } else if (fault == 1) {
                std::swap(lines[3], lines[4]);
            }
            // The file number keeps the names apart, so no file overwrites another in its round. X
            // gives a name such as XF3.KDI, which has no series number.
            const std::string series = pick({"P10", "P12", "P16", "P18", "X"});
            folder.Write(series + "F" + std::to_string(file) + ".KDI",
                         fault == 2 ? "no markers at all" : test::DeviceText(lines));
        }
        std::vector<std::string> options = {"--folder", folder.str(), "--series",
                                            pick({"all", "18", "16", "10-12"})};
        for (const char* option : {"--maxram", "--ports", "--adc", "--hpwm"}) {
            options.push_back(option);
            // 0 is in the list twice and so drawn in two cases of five; four high minimums at once
            // would leave few devices to compare.
            options.push_back(pick({"0", "0", "1", "5", "100"}));
        }
        const test::ProgramRun plain = PicSearch(options);
        options.push_back("--explain");
        const test::ProgramRun explained = PicSearch(options);
        std::string listed;
        // Cuts the output into lines. It counts on a line break at the very end, since the next
        // line starts one past the break found.
        for (std::size_t at = 0; at < explained.out.size();) {
            const std::size_t end = explained.out.find('\n', at);
            const std::string line = explained.out.substr(at, end - at);
            if (line.ends_with("\tlisted")) {
                // Takes off the tab and "listed", 7 characters: the 16 of "P18F3.KDI\tlisted"
                // become the 9 of the name.
                listed += line.substr(0, line.size() - 7) + "\n";
            }
            at = end + 1;
        }
        EXPECT_EQ(listed, plain.out) << "round " << round;
        // Many rounds end at a bad value such as 12K. Both runs must then stop alike, with the
        // same status and message, and not just agree on the names before it.
        EXPECT_EQ(explained.exitStatus, plain.exitStatus) << "round " << round;
        EXPECT_EQ(explained.err, plain.err) << "round " << round;
    }
}

} // namespace
} // namespace pic
