#include "core/files/Error.h"
#include "core/files/FileLayer.h"
#include "core/files/ReadToEnd.h"
#include "core/search/DeviceSearch.h"
#include "support/DeviceText.h"
#include "support/FileLayerProbes.h"
#include "support/RecordingResults.h"
#include "support/SystemLayerProxy.h"
#include "support/TempFolder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pic {
namespace {

using test::Listed;
using test::ReadFailure;

TEST(PosixFileLayer, PatternAdmitsKdiInAnyCaseAndEveryKindOfEntry) {
    test::TempFolder folder;
    for (const char* name : {"A.KDI", "b.kdi", "C.Kdi", ".KDI", ".hidden.kdi", "D.KDIX", "E.KD",
                             "KDI", "F.TXT", "G.KDI.bak"}) {
        folder.Write(name, "");
    }
    folder.MakeFolder("H.KDI");
    std::filesystem::create_symlink("A.KDI", folder.path() / "I.kdi");
    EXPECT_EQ(Listed(folder.str() + "/*.KDI"),
              (std::vector<std::string>{".hidden.kdi", ".KDI", "A.KDI", "b.kdi", "C.Kdi", "H.KDI",
                                        "I.kdi"}));
    EXPECT_EQ(SystemFileLayer().Separator(), '/');
}

// Names alike in their first 8 or 16 bytes, where the packed key decides
// by its second half or by the whole name, each pair listed as written.
TEST(PosixFileLayer, ListsNamesAlikeInTheirFirstBytesInOrder) {
    const std::pair<const char*, const char*> pairs[] = {
        {"P18F4550B.KDI", "P18F4551A.KDI"},
        {"P18F4550.KDI", "P18F4550A.KDI"},
        {"P18F4550a.KDI", "P18F4550B.KDI"},
        {"P18F45501234567A.KDI", "P18F45501234567b.KDI"},
        {"P18F455012345678A.KDI", "P18F455012345678B.KDI"},
        {"P18F455012345678Z.KDI", "P18F455012345679.KDI"},
    };
    for (const auto& [first, second] : pairs) {
        test::TempFolder folder;
        folder.Write(second, "");
        folder.Write(first, "");
        EXPECT_EQ(Listed(folder.str() + "/*.KDI"), (std::vector<std::string>{first, second}))
            << first << " before " << second;
    }
}

TEST(PosixFileLayer, ListsByUpperCasedNameThenByBytes) {
    test::TempFolder folder;
    for (const char* name : {"b.KDI", "_x.KDI", "a.KDI", "A.KDI", "B1.KDI", "Z.KDI", "[.KDI",
                             "\xC3\xA9.KDI", "0.KDI"}) {
        folder.Write(name, "");
    }
    // '[' and '_' sort after the upper-cased letters; bytes above 127 last.
    EXPECT_EQ(Listed(folder.str() + "/*.KDI"),
              (std::vector<std::string>{"0.KDI", "A.KDI", "a.KDI", "b.KDI", "B1.KDI", "Z.KDI",
                                        "[.KDI", "_x.KDI", "\xC3\xA9.KDI"}));
}

// Names alike in their first eight bytes sort on the rest the same way:
// letters upper-cased, then byte order.
TEST(PosixFileLayer, ListsNamesAlikeAtTheirStartByTheirRest) {
    test::TempFolder folder;
    for (const char* name : {"P18F4550_.KDI", "P18F4550B.KDI", "P18F4550a.KDI"}) {
        folder.Write(name, "");
    }
    EXPECT_EQ(Listed(folder.str() + "/*.KDI"),
              (std::vector<std::string>{"P18F4550a.KDI", "P18F4550B.KDI", "P18F4550_.KDI"}));
}

// Every letter folds: a lower-case letter sorts among the upper-case ones,
// before the punctuation between 'Z' and 'a'.
TEST(PosixFileLayer, ListsEveryLetterFoldedToUpperCase) {
    test::TempFolder folder;
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (const char letter : letters + "[^_`") {
        folder.Write(std::string(1, letter) + ".KDI", "");
    }
    EXPECT_EQ(Listed(folder.str() + "/*.KDI"),
              (std::vector<std::string>{"a.KDI", "b.KDI", "c.KDI", "d.KDI", "e.KDI", "f.KDI",
                                        "g.KDI", "h.KDI", "i.KDI", "j.KDI", "k.KDI", "l.KDI",
                                        "m.KDI", "n.KDI", "o.KDI", "p.KDI", "q.KDI", "r.KDI",
                                        "s.KDI", "t.KDI", "u.KDI", "v.KDI", "w.KDI", "x.KDI",
                                        "y.KDI", "z.KDI", "[.KDI", "^.KDI", "_.KDI", "`.KDI"}));
}

TEST(PosixFileLayer, RefusesEntriesThatAreNotRegularFilesWithoutBlocking) {
    test::TempFolder folder;
    folder.MakeFolder("DIR.KDI");
    const std::string fifo = folder.str() + "/FIFO.KDI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() / "ZERO.KDI");
    std::filesystem::create_symlink("nowhere", folder.path() / "DANGLING.KDI");
    std::filesystem::create_symlink("LOOP.KDI", folder.path() / "LOOP.KDI");

    const std::string socketPath = folder.str() + "/SOCK.KDI";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const std::pair<std::string, std::string> cases[] = {
        {"DIR.KDI", "Is a directory"},
        {"FIFO.KDI", "Operation not supported"},
        {"SOCK.KDI", "No such device or address"}, // the system's own answer for a socket
        {"ZERO.KDI", "Operation not supported"},
        {"DANGLING.KDI", "No such file or directory"},
        {"LOOP.KDI", "Too many levels of symbolic links"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(ReadFailure(folder.str() + "/" + name), text) << name;
    }
    ::close(sock);
}

} // namespace
} // namespace pic

namespace pic {
namespace {

// The system's layer, appending to each file it has just opened, as a copy
// in progress would.
class GrowingAfterOpen final : public test::SystemLayerProxy {
public:
    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override {
        std::unique_ptr<OpenedFile> file = SystemLayerProxy::OpenForReading(path);
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(1 << 20, 'g');
        return file;
    }
};

TEST(PosixFileLayer, AFileThatGrowsWhileItIsReadIsReadNoFurtherThanItsSizeWhenOpened) {
    test::TempFolder folder;
    const std::string path = folder.Write("A.KDI", "0123456789").string();
    GrowingAfterOpen files;
    std::vector<char> buffer;
    const std::size_t whole = files.ReadWhole(path, buffer);
    EXPECT_EQ(std::string(buffer.data(), whole), "0123456789");
    EXPECT_LE(buffer.size(), std::size_t{10});
}

// An entry the listing calls a plain file is opened relative to its folder
// and read before its size is asked; past the first piece the read goes no
// further than the size then, however the file grows later.
TEST(PosixFileLayer, AListedFileIsReadNoFurtherThanItsSizeAfterTheFirstPiece) {
    test::TempFolder folder;
    const std::string path = folder.Write("A.KDI", "0123456789").string();
    const std::unique_ptr<FolderEntries> entries =
        SystemFileLayer().Enumerate(folder.str() + "/*.KDI");
    ASSERT_TRUE(entries);
    const std::optional<FolderEntry> entry = entries->Next();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->kind, EntryKind::File);
    const std::unique_ptr<OpenedFile> file = entries->Open(*entry, path);
    std::vector<char> buffer;
    int pieces = 0;
    const std::size_t length = ReadPieces(
        buffer, [&] { return file->Size(); }, 4,
        [&](char* where, std::size_t room) { return file->ReadSome(where, room); },
        [&](std::size_t) {
            if (++pieces == 2) {
                std::ofstream(path, std::ios::binary | std::ios::app) << std::string(1 << 20, 'g');
            }
            return true;
        });
    EXPECT_EQ(std::string(buffer.data(), length), "0123456789");
    EXPECT_LE(buffer.size(), std::size_t{10});
}

// The descriptor limit under which just `free` descriptors are left to open.
rlim_t LimitLeaving(int free) {
    int limit = 0;
    for (int left = free; left > 0; ++limit) {
        if (::fcntl(limit, F_GETFD) == -1) {
            --left;
        }
    }
    return static_cast<rlim_t>(limit);
}

// The folder holds one descriptor while it is searched; of the rest, eight
// workers want one each. Short of them, a worker waits for another's file
// to close; with none left at all the search fails as one thread would,
// at once.
TEST(PosixFileLayer, WorkersShortOfDescriptorsWaitForOneRatherThanFail) {
    test::TempFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("P18F" + std::to_string(1000 + i) + ".KDI");
        folder.Write(names.back(), test::DeviceText(test::PlainKeyLines()));
    }
    const struct {
        int free;
        std::size_t listed;
        const char* error;
    } rows[] = {
        {3, 40, ""},
        {2, 40, ""},
        {1, 0, "Too many open files"},
    };
    for (const auto& row : rows) {
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit few = saved;
        few.rlim_cur = LimitLeaving(row.free);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
        test::RecordingResults results;
        std::string error;
        try {
            DeviceSearch(SystemFileLayer(), {.workers = 8, .aloneFirst = 0})
                .RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet({}), results);
        } catch (const Error& e) {
            error = e.what();
        }
        ::setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_EQ(results.names.size(), row.listed) << row.free << " free";
        EXPECT_THAT(error, ::testing::EndsWith(row.error)) << row.free << " free";
        if (row.listed == names.size()) {
            EXPECT_EQ(results.names, names) << row.free << " free";
        }
    }
}

TEST(PosixFileLayer, ALinkExistsWhereverItPoints) {
    test::TempFolder folder;
    std::filesystem::create_directory_symlink(folder.path() / "gone", folder.path() / "c:");
    EXPECT_TRUE(SystemFileLayer().EntryExists(folder.str() + "/c:"));
}

// A path is the system's: one differing from the disk in a letter's case
// names nothing (only the registry's paths follow Wine's rule).
TEST(PosixFileLayer, NamesPathsExactlyAsWritten) {
    test::TempFolder folder;
    folder.MakeFolder("Orbis/Includes/kdi");
    folder.Write("Orbis/Includes/kdi/P18F452.KDI", "[INFOSTART]");
    const std::string otherCase = folder.str() + "/Orbis/includes/KDI";

    EXPECT_EQ(Listed(otherCase + "/*.KDI"), std::vector<std::string>{});
    EXPECT_EQ(ReadFailure(otherCase + "/P18F452.KDI"), "No such file or directory");
    EXPECT_EQ(ReadFailure(folder.str() + "/Orbis/Includes/kdi/p18f452.kdi"),
              "No such file or directory");
    EXPECT_THROW(SystemFileLayer().CheckFolder(otherCase), SystemError);
    EXPECT_NO_THROW(SystemFileLayer().CheckFolder(folder.str() + "/Orbis/Includes/kdi"));
}

// What a listed file's open finds when something else was put in its place
// after the listing: read only if it is a file, with the message it would
// have had if it had been listed so.
TEST(PosixFileLayer, AnEntryReplacedAfterTheListingIsTakenAsItIsNow) {
    const std::string block = test::DeviceText(test::PlainKeyLines());
    int fifoWriter = -1;
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> replace;
        std::string result; // after the path
    };
    const Case cases[] = {
        {"a FIFO holding a block",
         [&](const std::filesystem::path& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
             fifoWriter = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_EQ(::write(fifoWriter, block.data(), block.size()),
                       static_cast<ssize_t>(block.size()));
         },
         "\". Operation not supported"},
        {"a link to /dev/zero",
         [](const std::filesystem::path& path) {
             std::filesystem::create_symlink("/dev/zero", path);
         },
         "\". Operation not supported"},
        {"a folder",
         [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         "\". Is a directory"},
        {"a link to a device file",
         [&](const std::filesystem::path& path) {
             std::ofstream(path.string() + ".real", std::ios::binary) << block;
             std::filesystem::create_symlink(path.string() + ".real", path);
         },
         ": a block of 10 lines"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::filesystem::path path = folder.Write("P18A.KDI", "no block here");
        const auto entries = SystemFileLayer().Enumerate(folder.str() + "/*.KDI");
        ASSERT_TRUE(entries);
        const std::optional<FolderEntry> entry = entries->Next();
        ASSERT_TRUE(entry && entry->kind == EntryKind::File) << "listed as a plain file";
        std::filesystem::remove(path);
        c.replace(path);

        InfoBlockReader reader(SystemFileLayer());
        std::string result;
        try {
            const InfoBlock found = reader.ReadInfoBlock(*entries, *entry, path.string());
            result = path.string() + ": a block of " + std::to_string(found.size()) + " lines";
        } catch (const Error& e) {
            result = e.what();
        }
        const std::string expected = c.result.starts_with(":")
                                         ? path.string() + c.result
                                         : "Cannot open file \"" + path.string() + c.result;
        EXPECT_EQ(result, expected) << c.what;
        if (fifoWriter >= 0) {
            ::close(std::exchange(fifoWriter, -1));
        }
    }
}

// A file system that tells a size of 0 for text it makes as it is read: a
// link to a process's command line, whose block stands past the first piece.
TEST(PosixFileLayer, AFileToldSmallerThanItIsIsReadToItsEnd) {
    std::string commandName(5000, 'x');
    commandName += "\n" + test::DeviceText(test::PlainKeyLines(), "\n");
    char seconds[] = "60";
    char* arguments[] = {commandName.data(), seconds, nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, "/bin/sleep", nullptr, nullptr, arguments, environ), 0);
    const std::string commandLine = "/proc/" + std::to_string(child) + "/cmdline";
    // Until the child has run the new program, its command line is this one's.
    while (test::ReadFileBytes(commandLine).rfind(commandName, 0) != 0) {
        std::this_thread::yield();
    }
    test::TempFolder folder;
    std::filesystem::create_symlink(commandLine, folder.path() / "P18C.KDI");
    test::RecordingResults results;
    DeviceSearch(SystemFileLayer(), {.workers = 0})
        .RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet(), results);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(results.names, std::vector<std::string>{"P18C.KDI"});
}

} // namespace
} // namespace pic
