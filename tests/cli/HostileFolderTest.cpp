// The real pic-search on the odd entries a device folder or a Wine prefix
// may hold: each gets the error message or a clear answer, and the program
// ends by itself (RunProgram kills a hang, which fails the test).
#include "PicSearchRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pic {
namespace {

const std::string& kProgram = test::PicSearchProgram();
// A complete device that the search lists when no minimum is set, so a name missing from the
// output is due to the odd entry beside it.
const std::string kDevice = test::DeviceText(test::PlainKeyLines());

// Searches one folder, with further options after it. Tests that need a shell, another user or a
// Wine prefix call RunProgram themselves.
test::ProgramRun Search(const std::string& folder, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--folder", folder};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return test::RunProgram(kProgram, arguments);
}

// Root lists any folder: the program then runs as nobody, who may not.
TEST(HostileFolder, AFolderThatMayNotBeListedIsAFailureNamingIt) {
    test::TempFolder folder;
    // The other user must be able to pass through the outer folder, so that the refusal comes from
    // `locked` and nothing above it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    const std::filesystem::path locked = folder.MakeFolder("locked");
    folder.Write("locked/P18F4550.KDI", kDevice);
    // Comes after the file is written: without rights on the folder an ordinary user could not
    // create anything in it.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::vector<std::string> command = {kProgram, "--folder", locked.string()};
    if (::geteuid() == 0) {
        // Both inserts go to the front, so setpriv's options go in first and its path second. The
        // result is setpriv, its options, "--", then the search with its own arguments, which
        // setpriv leaves alone.
        command.insert(command.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", "--"});
        command.insert(command.begin(), "/usr/bin/setpriv");
    }
    const test::ProgramRun run = test::RunProgram(
        command.front(), std::vector<std::string>(command.begin() + 1, command.end()));
    // Gives the rights back before the checks, since an ordinary user could not delete the file
    // inside without them.
    std::filesystem::permissions(locked, std::filesystem::perms(0755));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "pic-search: cannot list the device folder \"" + locked.string() +
                           "\": Permission denied\n");
}

TEST(HostileFolder, EntriesThatAreNotFilesGiveTheOpenError) {
    // `make` is a plain function pointer, so the lambdas below cannot capture anything and get the
    // path as their argument. A failed ASSERT in one of them leaves that lambda, not the test.
    struct OddEntry {
        std::string what;
        std::string reason;
        void (*make)(const std::filesystem::path& entry);
    };
    // Opening a FIFO to read normally waits for a writer, and /dev/zero has no end, so both must
    // be refused by their type and not read. The other reasons are the system's own texts for a
    // failed open or read.
    const OddEntry entries[] = {
        {"FIFO", "Operation not supported",
         [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"socket", "No such device or address",
         [](const std::filesystem::path& p) {
             const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // copy() writes no closing null; the zeroed address and the one byte held back
             // provide it.
             p.string().copy(address.sun_path, sizeof address.sun_path - 1);
             // It is bind that creates the entry in the folder; nobody has to listen on it for the
             // open to fail.
             ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         }},
        {"link to /dev/zero", "Operation not supported",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"dangling link", "No such file or directory",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone.KDI", p); }},
        {"link loop", "Too many levels of symbolic links",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink(p, p); }},
        {"folder", "Is a directory",
         [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    // X.KDI stands between two good files. A.KDI is printed before the error and Z.KDI never is,
    // so the search ends at the first entry it cannot open and keeps what it has already found.
    for (const OddEntry& entry : entries) {
        test::TempFolder folder;
        folder.Write("A.KDI", kDevice);
        entry.make(folder.path() / "X.KDI");
        folder.Write("Z.KDI", kDevice);
        const test::ProgramRun run = Search(folder.str());
        EXPECT_EQ(run.exitStatus, 1) << entry.what;
        EXPECT_EQ(run.out, "A.KDI\n") << entry.what;
        EXPECT_EQ(run.err,
                  "Cannot open file \"" + folder.str() + "/X.KDI\". " + entry.reason + ".\n")
            << entry.what;
    }
}

// Root reads everything, so the refusal is tried as an unprivileged user.
TEST(HostileFolder, FileTheUserMayNotReadGivesTheRefusal) {
    test::TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    // The other user may have no way into the build folder, so a copy of the program is run from a
    // folder opened to everyone. The devices get a folder of their own below it, which keeps the
    // program out of the search.
    const std::filesystem::path program = folder.path() / "pic-search";
    std::filesystem::copy_file(kProgram, program);
    const std::filesystem::path devices = folder.MakeFolder("devices");
    ::chmod(devices.c_str(), 0755);
    folder.Write("devices/A.KDI", kDevice);
    folder.Write("devices/B.KDI", kDevice);
    ::chmod((devices / "A.KDI").c_str(), 0644);
    ::chmod((devices / "B.KDI").c_str(), 0000);

    test::ProgramRun run;
    // An ordinary user is already refused by mode 0000 and runs the copy directly. Root would read
    // the file all the same, so without setpriv the case cannot be tried and is skipped.
    if (::geteuid() == 0) {
        if (::access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "needs setpriv to drop root's rights";
        }
        run = test::RunProgram("/usr/bin/setpriv",
                               {"--reuid=65534", "--regid=65534", "--clear-groups",
                                program.string(), "--folder", devices.string()});
    } else {
        run = test::RunProgram(program.string(), {"--folder", devices.string()});
    }
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "A.KDI\n");
    EXPECT_EQ(run.err, "Cannot open file \"" + devices.string() + "/B.KDI\". Permission denied.\n");
}

TEST(HostileFolder, NamesAreListedByteForByte) {
    test::TempFolder folder;
    // Written in another order than the one expected below, so the result cannot just be the order
    // of creation. The sorting follows the bytes after P18: tab 0x09, blank 0x20, double quote
    // 0x22, single quote 0x27, then 0xFF. None of them is escaped or quoted in the plain list.
    const std::string names[] = {"P18\xff\xfe.KDI", "P18 with blanks.KDI", "P18\"quoted\".KDI",
                                 "P18'single'.KDI", "P18\t tab.KDI"};
    for (const std::string& name : names) {
        folder.Write(name, kDevice);
    }
    const test::ProgramRun run = Search(folder.str());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18\t tab.KDI\nP18 with blanks.KDI\nP18\"quoted\".KDI\nP18'single'.KDI\n"
                       "P18\xff\xfe.KDI\n");
}

// A name holding a line break reaches xargs -0 whole, as its own argument.
TEST(HostileFolder, NulEndedPathsSurviveLineBreaksInNames) {
    test::TempFolder folder;
    folder.Write("P18\nsecond line.KDI", kDevice);
    folder.Write("P18 plain.KDI", kDevice);
    // -n 1 starts one printf per path, so each pair of angle brackets is one argument; a name
    // split at its line break would give three pairs. The name with the break comes first because
    // 0x0A sorts before the blank, 0x20.
    const test::ProgramRun run = test::RunProgram(
        "/bin/sh", {"-c", "\"$0\" --folder \"$1\" --full-path -0 | xargs -0 -n 1 printf '<%s>'",
                    kProgram, folder.str()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              "<" + folder.str() + "/P18\nsecond line.KDI><" + folder.str() + "/P18 plain.KDI>");
    EXPECT_EQ(run.err, "");
}

// The manual's own example on a folder named like an option, given as a
// relative path: the full path begins at the root, so ls takes it as a file.
TEST(HostileFolder, FullPathsOfAFolderNamedLikeAnOptionReachTheNextCommand) {
    test::TempFolder root;
    root.MakeFolder("-devices");
    root.Write("-devices/P18D.KDI", kDevice);
    // The "=" ties the value to --folder, so its leading dash is not read as an option. A path
    // passed on as -devices/P18D.KDI would be taken for options by ls. The -r keeps xargs from
    // running ls on no input, which would list the current folder instead.
    const test::ProgramRun run = test::RunProgram(
        "/bin/sh", {"-c", "cd \"$1\" && \"$0\" --folder=-devices --full-path -0 | xargs -0r ls -d",
                    kProgram, root.str()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, root.str() + "/-devices/P18D.KDI\n");
    EXPECT_EQ(run.err, "");
}

// A complete block with all ten keys at the top of the file and `body` behind it, so the bulk that
// follows has no part in the right answer.
std::string BlockThen(const std::string& body) {
    return ";huge device\r\n[INFOSTART]\r\nMAXRAM=4096\r\nMAXCODE=1\r\nPORTS=1\r\nADC=1\r\n"
           "ADRES=1\r\nEEPROM=1\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=1\r\n[INFOEND]\r\n" +
           body;
}

TEST(HostileFolder, HugeFilesGiveTheRightAnswerInMemoryBoundedByTheirSize) {
    struct HugeCase {
        std::string what;
        std::size_t size;
        bool oneLine;
    };
    const HugeCase cases[] = {
        {"256 MB of register lines", 256u << 20, false},
        {"one 64 MB line", 64u << 20, true},
    };
    for (const HugeCase& c : cases) {
        test::TempFolder folder;
        {
            // The inner block closes the stream, so the whole file is written out before the
            // search starts.
            std::ofstream out(folder.path() / "P18HUGE.KDI", std::ios::binary);
            const std::string head = BlockThen("");
            out << head;
            // About 1 MB to be written over and over: either x's without a break, so that the rest
            // of the file is a single line, or whole register lines, so that no line is cut where
            // two chunks meet.
            const std::string chunk = c.oneLine ? std::string(1u << 20, 'x') : [] {
                std::string lines;
                while (lines.size() < (1u << 20)) {
                    lines += "SFR PORTA  = 0x0F80 ; port a\r\n";
                }
                return lines;
            }();
            // Counts the head as well and stops at or just past the size asked for: the 64 MB case
            // writes 64 chunks and ends over by the length of the head.
            for (std::size_t written = head.size(); written < c.size; written += chunk.size()) {
                out << chunk;
            }
        }
        folder.Write("P18SMALL.KDI", kDevice);
        // The minimum equals the huge file's MAXRAM, which still passes, while the small device
        // falls below it. The search must also go on past the huge file without an error.
        const test::ProgramRun run = Search(folder.str(), {"--maxram", "4096"});
        EXPECT_EQ(run.exitStatus, 0) << c.what;
        EXPECT_EQ(run.out, "P18HUGE.KDI\n") << c.what;
#if !defined(PIC_SANITIZED_BUILD) // AddressSanitizer's shadow memory would count too
        const long sizeKb = static_cast<long>(c.size / 1024);
        // Allows twice the file's size plus 32 MB: for 256 MB that is 524288 + 32768 = 557056 KB.
        EXPECT_LE(run.peakResidentKb, 2 * sizeKb + 32 * 1024) << c.what;
#endif
    }
}

class HostileUserReg : public ::testing::Test {
protected:
    // Gives no --folder, so the program has to look for its device folder through the registry
    // file of the prefix named in WINEPREFIX.
    test::ProgramRun SearchWithUserReg(const std::string& text) {
        prefix.Write("user.reg", text);
        return test::RunProgram(kProgram, {}, {{"WINEPREFIX", prefix.str()}});
    }
    test::TempFolder prefix;
};

TEST_F(HostileUserReg, AnyUserRegIsReadAsFarAsItParses) {
    // The four backslashes are two in the file, where the registry text doubles each one. The key
    // has no value yet; the cases add their own broken Path below it.
    const std::string key =
        "WINE REGISTRY Version 2\n[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n";
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        // 131 is odd, so 256 steps in a row give each byte value once (7, 138, 13 and so on) and
        // the 4096 bytes hold each one 16 times, nulls and line breaks included.
        binary[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    }
    struct RegCase {
        std::string what;
        std::string text;
        int exitStatus;
        std::string err;
    };
    // The message is the same throughout, but the status tells two cases apart: 2 where the key
    // itself is not found, 0 where it is there and its Path cannot be used. Taking 8 characters
    // off the key line leaves it ending in "Comp" without the closing bracket, so it does not
    // count as the key.
    const RegCase cases[] = {
        {"empty", "", 2, "Cannot find Kestrel IDE\n"},
        {"binary", binary, 2, "Cannot find Kestrel IDE\n"},
        {"truncated in the key line", key.substr(0, key.size() - 8), 2,
         "Cannot find Kestrel IDE\n"},
        {"truncated mid-value", key + "\"Path\"=\"C:\\\\Orb", 0, "Cannot find Kestrel IDE\n"},
        {"truncated mid-hex", key + "\"Path\"=hex(2):43,00,3a,\\", 0, "Cannot find Kestrel IDE\n"},
        {"100 MB of one unterminated string", key + "\"Path\"=\"" + std::string(100u << 20, 'A'), 0,
         "Cannot find Kestrel IDE\n"},
    };
    for (const RegCase& c : cases) {
        const test::ProgramRun run = SearchWithUserReg(c.text);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

TEST_F(HostileUserReg, UserRegThatIsNoFileMeansNoEntry) {
    // No writer ever opens this FIFO, so a plain blocking open would wait for good. The result
    // must be that of an empty user.reg: status 2 and the same message.
    ASSERT_EQ(::mkfifo((prefix.path() / "user.reg").c_str(), 0600), 0);
    const test::ProgramRun run = test::RunProgram(kProgram, {}, {{"WINEPREFIX", prefix.str()}});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "Cannot find Kestrel IDE\n");
}

} // namespace
} // namespace pic
