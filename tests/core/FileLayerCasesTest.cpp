// Cases every file layer must meet, run on the one this build has.
#include "core/files/FileLayer.h"
#include "core/text/AsciiCase.h"
#include "support/FileLayerProbes.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic {
namespace {

// Runs in another current folder and goes back, whatever the test does.
class InCurrentFolder {
public:
    explicit InCurrentFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    InCurrentFolder(const InCurrentFolder&) = delete;
    InCurrentFolder& operator=(const InCurrentFolder&) = delete;
    ~InCurrentFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// The device files in the root folder of the current drive, as the test sees them.
std::vector<std::string> DeviceFilesAtTheRoot() {
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::current_path().root_path();
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = test::Utf8Path(entry.path().filename());
        if (name.size() >= 4 && AsciiEqualNoCase(name.substr(name.size() - 4), ".KDI")) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(FileLayerCases, PatternAdmitsKdiInAnyCaseAndFolders) {
    test::TempFolder folder;
    for (const char* name : {"A.KDI", "b.kdi", "C.Kdi", "D.TXT", "E.KD"}) {
        folder.Write(name, "");
    }
    folder.MakeFolder("F.KDI");
    std::vector<std::string> names = test::Listed(folder.str() + test::Separator() + "*.KDI");
    std::sort(names.begin(), names.end()); // each layer lists in its system's order
    EXPECT_EQ(names, (std::vector<std::string>{"A.KDI", "C.Kdi", "F.KDI", "b.kdi"}));
}

TEST(FileLayerCases, AFileOrAFolderExistsAndAMissingNameDoesNot) {
    test::TempFolder folder;
    folder.Write("A.KDI", "");
    folder.MakeFolder("Sub");
    const std::string at = folder.str() + test::Separator();
    FileLayer& files = SystemFileLayer();
    EXPECT_TRUE(files.EntryExists(at + "A.KDI"));
    EXPECT_TRUE(files.EntryExists(at + "Sub"));
    EXPECT_FALSE(files.EntryExists(at + "B.KDI"));
    EXPECT_FALSE(files.EntryExists(at + "Missing" + test::Separator() + "A.KDI"));
}

TEST(FileLayerCases, NothingToEnumerateGivesNoEnumeration) {
    test::TempFolder folder;
    folder.Write("A.TXT", "");
    const std::string separator = test::Separator();
    EXPECT_EQ(SystemFileLayer().Enumerate(folder.str() + separator + "*.KDI"), nullptr);
    EXPECT_EQ(SystemFileLayer().Enumerate(folder.str() + separator + "*.NONE"), nullptr);
    EXPECT_EQ(
        SystemFileLayer().Enumerate(folder.str() + separator + "missing" + separator + "*.KDI"),
        nullptr);
}

TEST(FileLayerCases, ReadsWholeFilesIntoAReusedBuffer) {
    test::TempFolder folder;
    const std::string big(200000, 'b');
    const std::string bigPath = test::Utf8Path(folder.Write("BIG.KDI", big));
    const std::string smallPath = test::Utf8Path(folder.Write("SMALL.KDI", "small"));
    const std::string emptyPath = test::Utf8Path(folder.Write("EMPTY.KDI", ""));
    std::vector<char> buffer;
    ASSERT_EQ(SystemFileLayer().ReadWhole(bigPath, buffer), big.size());
    EXPECT_EQ(std::string(buffer.data(), big.size()), big);
    ASSERT_EQ(SystemFileLayer().ReadWhole(smallPath, buffer), 5u);
    EXPECT_EQ(std::string(buffer.data(), 5), "small");
    EXPECT_EQ(SystemFileLayer().ReadWhole(emptyPath, buffer), 0u);
}

// An empty device folder joined with the mask names the root folder, never
// the current one: the window searches there when the compiler has no Path.
TEST(FileLayerCases, AnEmptyFolderNamesTheRootFolderNotTheCurrentOne) {
    test::TempFolder current;
    current.Write("P18CURRENT.KDI", "[INFOSTART]");
    InCurrentFolder inside(current.path());
    ASSERT_EQ(DeviceFilesAtTheRoot(), std::vector<std::string>{})
        << "this case needs a root folder without device files";
    EXPECT_EQ(test::Listed(test::Separator() + "*.KDI"), std::vector<std::string>{});
    EXPECT_NO_THROW(SystemFileLayer().CheckFolder(""));
    // The current folder itself is found by its own name.
    EXPECT_EQ(test::Listed(current.str() + test::Separator() + "*.KDI"),
              std::vector<std::string>{"P18CURRENT.KDI"});
}

} // namespace
} // namespace pic
