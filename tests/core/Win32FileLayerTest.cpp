// The Win32 file layer on folders the test makes, run for real (under Wine
// in CI). Expected texts come from FormatMessageW at run time.
#include "core/files/Error.h"
#include "core/files/FileLayer.h"
#include "core/search/DeviceSearch.h"
#include "core/text/Win32Text.h"
#include "support/DeviceText.h"
#include "support/FileLayerProbes.h"
#include "support/RecordingResults.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"
#include "support/Utf8Wide.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace pic {
namespace {

using test::Listed;
using test::ReadFailure;

using test::SystemText;

// A name the system takes for a device is never trusted to be a file,
// whatever the listing says of it.
TEST(Win32FileLayer, NamesOfDevicesAreKnownInAnyCaseAndWithAnyExtension) {
    // The part before the first dot decides, with blanks at its end dropped: "AUX.x.KDI" and "PRN
    // .KDI" name devices. That part must match as a whole, so "CONSOLE" and "P18CON" do not, and
    // COM and LPT need exactly one digit after them, which rules out "COM" and "COM10".
    const struct {
        const char* name;
        bool device;
    } rows[] = {
        {"CON.KDI", true},     {"con.kdi", true},      {"Nul.KDI", true},   {"AUX.x.KDI", true},
        {"PRN .KDI", true},    {"COM1.KDI", true},     {"lpt9.KDI", true},  {"CONIN$.KDI", true},
        {"CONOUT$.KDI", true}, {"CONSOLE.KDI", false}, {"COM.KDI", false},  {"COM10.KDI", false},
        {"P18CON.KDI", false}, {"XCON.KDI", false},    {"LPTA.KDI", false}, {"P18F452.KDI", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NamesADevice(row.name), row.device) << row.name;
    }
}

// Names that the ANSI code page cannot hold (Greek, CJK), one it may
// (Latin-1), and a plain one.
const std::vector<std::string> kNamesInAnyScript = {"P18F_\xce\xa9.KDI",
                                                    "P18F_\xe4\xb8\xad\xe6\x96\x87.KDI",
                                                    "P18F_J\xc3\xbcrgen.KDI", "P18F4550.KDI"};

// Takes a copy, so the caller's list keeps its order. Used where a folder's order is up to the
// file system; a name listed twice still makes the comparison fail.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Folders and files below a test's folder whose paths pass MAX_PATH, made
// and removed through the \\?\ form, since the C runtime's calls stop at
// MAX_PATH.
class LongPaths {
public:
    // Has to be written out, because declaring the copy constructor below suppresses the implicit
    // default one.
    LongPaths() = default;
    // A copy would remove the same paths a second time in its destructor.
    LongPaths(const LongPaths&) = delete;
    LongPaths& operator=(const LongPaths&) = delete;
    ~LongPaths() {
        // Newest first, because RemoveDirectoryW takes only empty folders: what was made inside a
        // folder must go before the folder itself. Results are ignored, so a path already gone
        // does no harm here.
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            const std::wstring path = Long(made->first);
            made->second ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
        }
    }

    // A folder below `base`, of folders of 40 characters, whose path has at
    // least `length` characters.
    std::string Folder(std::string path, std::size_t length) {
        // Each pass adds 41 characters, a separator and a name of 40. From a base of 50
        // characters, a length of 230 takes five passes and ends at 255. A path already long
        // enough comes back unchanged, with nothing made.
        while (path.size() < length) {
            // The letter follows the count of entries made so far, so a second call from the same
            // base starts with another name (until 26 entries have passed) and does not collide
            // with a folder that exists, which CreateDirectoryW would refuse.
            path = MakeFolder(path + "\\" +
                              std::string(40, static_cast<char>('a' + made_.size() % 26)));
        }
        return path;
    }

    // A folder at `path`, its parent there already.
    std::string MakeFolder(const std::string& path) {
        // Only the last part of the path is created, which is why Folder goes down one level at a
        // time.
        EXPECT_TRUE(CreateDirectoryW(Long(path).c_str(), nullptr)) << path.size();
        made_.emplace_back(path, true);
        return path;
    }

    // Makes or replaces the file at `path`, whose folder must exist, and returns the path so that
    // a test can go on with it.
    std::string Write(const std::string& path, std::string_view bytes) {
        // Share mode 0 keeps others out while the handle is open, so it has to be closed before
        // the layer under test can read the file.
        const HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path.size();
        DWORD written = 0;
        // WriteFile wants somewhere to put the count when no OVERLAPPED is given, though the count
        // is not used afterwards.
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        made_.emplace_back(path, false);
        return path;
    }

private:
    // The prefix makes Windows take the path literally: no MAX_PATH limit, no device names, no
    // blanks trimmed, and no slashes turned into backslashes. So `path` must be absolute and
    // separated by backslashes.
    static std::wstring Long(const std::string& path) { return L"\\\\?\\" + test::Wide(path); }

    // Kept in order of making, parents before their contents, which the destructor relies on.
    std::vector<std::pair<std::string, bool>> made_; // path, and whether a folder
};

// Plain files whose names the system takes for devices by their plain path,
// made in the literal form, are listed and read as the files they are, on
// the caller's thread and on the workers.
TEST(Win32FileLayer, FilesNamedLikeDevicesAreReadAsTheFilesListed) {
    const std::vector<std::string> names = {
        "CON.KDI",  "CON .KDI", "NUL.KDI",   "AUX.KDI",    "COM1.KDI",    "COM9.KDI",
        "LPT1.KDI", "PRN.KDI",  "nul.x.KDI", "CONIN$.KDI", "CONOUT$.KDI", "P18F452.KDI"};
    test::TempFolder folder;
    // Declared after `folder` so that it is destroyed first and its files are gone before the
    // folder is removed. It serves here for the literal form of the path, not for length.
    LongPaths files;
    for (const std::string& name : names) {
        files.Write(folder.str() + "\\" + name, test::DeviceText(test::PlainKeyLines()));
    }
    for (const std::size_t workers : {0u, 8u}) {
        test::RecordingResults results;
        DeviceSearch(SystemFileLayer(), {.workers = workers, .aloneFirst = 0})
            .RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet(), results);
        EXPECT_EQ(Sorted(results.names), Sorted(names)) << workers << " workers";
    }
}

// Nobody may write a file while it is read, so it cannot grow under the read.
TEST(Win32FileLayer, AFileBeingReadCannotBeWritten) {
    test::TempFolder folder;
    const std::string path = test::Utf8Path(folder.Write("A.KDI", "0123456789"));
    // Must stay alive past the CreateFileW below: it is this open file that refuses the writer.
    const std::unique_ptr<OpenedFile> file = SystemFileLayer().OpenForReading(path);
    // The writer itself shares both reading and writing, so a refusal can only come from what the
    // first open allows others.
    const HANDLE writer =
        CreateFileW(test::Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // The checks above do not end the test, so a writer let in by mistake is still closed, and the
    // folder can be removed.
    if (writer != INVALID_HANDLE_VALUE) {
        CloseHandle(writer);
    }
    EXPECT_EQ(file->Size(), 10u);
}

TEST(Win32FileLayer, TheSeparatorIsTheBackslash) {
    EXPECT_EQ(SystemFileLayer().Separator(), '\\');
}

TEST(Win32FileLayer, SearchListsInTheOrderTheSystemGives) {
    test::TempFolder folder;
    const std::string device = test::DeviceText(test::PlainKeyLines());
    // Written out of alphabetical order and with one name in lower case, which the mask must take
    // too.
    for (const char* name : {"P18B.KDI", "p16a.kdi", "P12C.KDI", "P18A.KDI", "P10Z.KDI"}) {
        folder.Write(name, device);
    }
    test::RecordingResults results;
    DeviceSearch(SystemFileLayer())
        .RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet(), results);
    // Unsorted on purpose, since the order itself is tested. The count after it rules out two
    // lists that agree because both missed files.
    EXPECT_EQ(results.names, Listed(folder.str() + "\\*.KDI"));
    EXPECT_EQ(results.names.size(), 5u);
}

TEST(Win32FileLayer, OpenFailuresCarryTheSystemsText) {
    test::TempFolder folder;
    // A folder whose name fits the mask for device files: opening it as a file fails with access
    // denied.
    folder.MakeFolder("SUB.KDI");
    const std::string held = folder.Write("HELD.KDI", "x").string();
    // Held open for writing: the read-only open that lets others read only is refused.
    const HANDLE writer =
        CreateFileW(test::Wide(held).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // Three different reasons for a failed open: a folder, a missing name, and a file another
    // handle holds for writing.
    const std::pair<std::string, std::string> cases[] = {
        {folder.str() + "\\SUB.KDI", SystemText(ERROR_ACCESS_DENIED)},
        {folder.str() + "\\GONE.KDI", SystemText(ERROR_FILE_NOT_FOUND)},
        {held, SystemText(ERROR_SHARING_VIOLATION)},
    };
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(ReadFailure(path), text) << path;
    }
    // Closed before the last check, which shows that the refusal came from this handle and not
    // from the file.
    CloseHandle(writer);
    EXPECT_EQ(ReadFailure(held), "(read)") << "readable once the writer is gone";
}

TEST(Win32FileLayer, SearchReportsTheHeldFileAndKeepsEarlierNames) {
    test::TempFolder folder;
    const std::string device = test::DeviceText(test::PlainKeyLines());
    folder.Write("P18A.KDI", device);
    const std::string held = folder.Write("P18B.KDI", device).string();
    const HANDLE writer =
        CreateFileW(test::Wide(held).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    test::RecordingResults results;
    // Stays empty if the search throws nothing, and then the comparison with the expected text
    // fails.
    std::string message;
    try {
        DeviceSearch(SystemFileLayer())
            .RunSearch(folder.str(), SeriesChoice::Pic18, MakeCriteriaSet(), results);
    } catch (const Error& e) {
        message = e.what();
    }
    // Closed before the checks and before `folder` goes, since a file held without delete sharing
    // cannot be deleted.
    CloseHandle(writer);
    EXPECT_EQ(message, "Cannot open file \"" + held + "\". " +
                           test::TrimmedSystemText(ERROR_SHARING_VIOLATION));
    const std::vector<std::string> order = Listed(folder.str() + "\\*.KDI");
    // The search stops at the held P18B.KDI, so what was reported depends on the system's order:
    // one name if P18A.KDI comes first, none if it comes second.
    EXPECT_EQ(results.names.size(), order.front() == "P18A.KDI" ? 1u : 0u);
}

TEST(Win32FileLayer, NamesInAnyScriptAreListedAndRead) {
    test::TempFolder folder;
    const std::string device = test::DeviceText(test::PlainKeyLines());
    for (const std::string& name : kNamesInAnyScript) {
        folder.Write(name, device);
    }
    // Names must come back as the same UTF-8 bytes; one passed through the ANSI code page could
    // lose its Greek or CJK characters.
    EXPECT_EQ(Sorted(Listed(folder.str() + "\\*.KDI")), Sorted(kNamesInAnyScript));
    for (const std::string& name : kNamesInAnyScript) {
        EXPECT_EQ(ReadFailure(folder.str() + "\\" + name), "(read)") << name;
    }
    test::RecordingResults results;
    DeviceSearch(SystemFileLayer())
        .RunSearch(folder.str(), SeriesChoice::Pic18, MakeCriteriaSet(), results);
    EXPECT_EQ(Sorted(results.names), Sorted(kNamesInAnyScript));
}

TEST(Win32FileLayer, AFolderNamedInCyrillicIsAFolder) {
    test::TempFolder base;
    const std::string folder = test::Utf8Path(base.MakeFolder(
        "\xd0\xa3\xd1\x81\xd1\x82\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2\xd0\xba\xd0\xb0"));
    EXPECT_NO_THROW(SystemFileLayer().CheckFolder(folder));
    // A missing folder below it, so that the first check cannot pass merely because CheckFolder
    // accepts everything.
    EXPECT_THROW(SystemFileLayer().CheckFolder(folder + "\\\xd0\x9d\xd0\xb5\xd1\x82"), SystemError);
}

TEST(Win32FileLayer, PathsPastMaxPathAreListedAndRead) {
    test::TempFolder base;
    LongPaths paths;
    const std::string device = test::DeviceText(test::PlainKeyLines());
    struct Row {
        const char* name;
        std::size_t folderLength;
        std::string file;
    };
    // MAX_PATH is 260. In the second row the file's name has 4 + 40 + 4 = 48 characters, so with a
    // folder of at least 230 and a separator the path reaches at least 279.
    const Row rows[] = {
        {"folder past MAX_PATH", 287, "P18F_\xce\xa9.KDI"},
        {"folder within, file past MAX_PATH", 230, "P18F" + std::string(40, 'x') + ".KDI"},
    };
    for (const Row& row : rows) {
        // Both rows start from the same base but get folders of their own, so each listing below
        // holds exactly one file.
        const std::string folder = paths.Folder(base.str(), row.folderLength);
        const std::string file = paths.Write(folder + "\\" + row.file, device);
        // Guards the premise: MAX_PATH counts the closing null, so a path of 260 is already too
        // long. The size is in UTF-8 bytes, where the Greek letter counts as two.
        ASSERT_GE(file.size(), std::size_t{MAX_PATH}) << row.name;
        EXPECT_NO_THROW(SystemFileLayer().CheckFolder(folder)) << row.name;
        EXPECT_EQ(Listed(folder + "\\*.KDI"), std::vector<std::string>{row.file}) << row.name;
        std::vector<char> buffer;
        EXPECT_EQ(SystemFileLayer().ReadWhole(file, buffer), device.size()) << row.name;
        test::RecordingResults results;
        DeviceSearch(SystemFileLayer())
            .RunSearch(folder, SeriesChoice::All, MakeCriteriaSet(), results);
        EXPECT_EQ(results.names, std::vector<std::string>{row.file}) << row.name;
    }
}

TEST(Win32FileLayer, AnUnreadableEntryIsNamedExactly) {
    test::TempFolder base;
    LongPaths paths;
    const std::string name = "P18F_\xce\xa9_\xe4\xb8\xad.KDI";
    const std::string shortFolder = base.str();
    // Lies below the short folder, but its folders' names lack ".KDI", so the search of the short
    // one passes them by.
    const std::string longFolder = paths.Folder(base.str(), 280);
    for (const std::string& folder : {shortFolder, longFolder}) {
        // Made directly and not through `paths`, because it has to go at the end of each pass.
        // Being a folder, it is an entry that is listed but cannot be opened as a file.
        ASSERT_TRUE(
            CreateDirectoryW((L"\\\\?\\" + test::Wide(folder + "\\" + name)).c_str(), nullptr));
        std::string message;
        try {
            test::RecordingResults results;
            DeviceSearch(SystemFileLayer())
                .RunSearch(folder, SeriesChoice::Pic18, MakeCriteriaSet(), results);
        } catch (const Error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Cannot open file \"" + folder + "\\" + name + "\". " +
                               test::SystemTextForFolder())
            << folder.size();
        // Removed before `paths` and `base` are destroyed, since the long folder must be empty by
        // then.
        RemoveDirectoryW((L"\\\\?\\" + test::Wide(folder + "\\" + name)).c_str());
    }
}

} // namespace
} // namespace pic
