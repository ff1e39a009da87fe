// Cases every file layer must meet, run on the one this build has, on the
// proxies tests watch it through and on the fake that stands in for it.
#include "core/files/Error.h"
#include "core/files/FileLayer.h"
#include "core/text/AsciiCase.h"
#include "support/ContractLayers.h"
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

class FileLayerContract : public ::testing::TestWithParam<test::ContractLayer> {
protected:
    void SetUp() override { folder_ = GetParam().make(); }

    FileLayer& Layer() { return folder_->Layer(); }
    // The folder's path, a separator and `name`.
    std::string At(const std::string& name) const {
        return folder_->Path() + folder_->Layer().Separator() + name;
    }
    std::vector<std::string> Listed(const std::string& pattern) {
        std::vector<std::string> names;
        if (auto entries = Layer().Enumerate(pattern)) {
            while (auto entry = entries->Next()) {
                names.push_back(entry->name);
            }
        }
        return names;
    }

    std::unique_ptr<test::ContractFolder> folder_;
};

TEST_P(FileLayerContract, PatternAdmitsKdiInAnyCaseAndFolders) {
    for (const char* name : {"A.KDI", "b.kdi", "C.Kdi", "D.TXT", "E.KD", "KDI"}) {
        folder_->Write(name, "");
    }
    folder_->MakeFolder("F.KDI");
    std::vector<std::string> names = Listed(At("*.KDI"));
    std::sort(names.begin(), names.end()); // each layer lists in its system's order
    EXPECT_EQ(names, (std::vector<std::string>{"A.KDI", "C.Kdi", "F.KDI", "b.kdi"}));
}

TEST_P(FileLayerContract, AFileOrAFolderExistsAndAMissingNameDoesNot) {
    folder_->Write("A.KDI", "");
    folder_->MakeFolder("Sub");
    EXPECT_TRUE(Layer().EntryExists(At("A.KDI")));
    EXPECT_TRUE(Layer().EntryExists(At("Sub")));
    EXPECT_FALSE(Layer().EntryExists(At("B.KDI")));
    EXPECT_FALSE(
        Layer().EntryExists(At("Missing" + std::string(1, Layer().Separator()) + "A.KDI")));
}

TEST_P(FileLayerContract, NothingToEnumerateGivesNoEnumeration) {
    folder_->Write("A.TXT", "");
    const std::string separator(1, Layer().Separator());
    EXPECT_EQ(Layer().Enumerate(At("*.KDI")), nullptr);
    EXPECT_EQ(Layer().Enumerate(At("*.NONE")), nullptr);
    EXPECT_EQ(Layer().Enumerate(At("missing" + separator + "*.KDI")), nullptr);
}

TEST_P(FileLayerContract, TheFolderIsThereAndAMissingOneIsNot) {
    EXPECT_NO_THROW(Layer().CheckFolder(folder_->Path()));
    EXPECT_THROW(Layer().CheckFolder(At("missing")), SystemError);
}

TEST_P(FileLayerContract, ReadsWholeFilesIntoAReusedBuffer) {
    const std::string big(200000, 'b');
    folder_->Write("BIG.KDI", big);
    folder_->Write("SMALL.KDI", "small");
    folder_->Write("EMPTY.KDI", "");
    std::vector<char> buffer;
    ASSERT_EQ(Layer().ReadWhole(At("BIG.KDI"), buffer), big.size());
    EXPECT_EQ(std::string(buffer.data(), big.size()), big);
    ASSERT_EQ(Layer().ReadWhole(At("SMALL.KDI"), buffer), 5u);
    EXPECT_EQ(std::string(buffer.data(), 5), "small");
    EXPECT_EQ(Layer().ReadWhole(At("EMPTY.KDI"), buffer), 0u);
    EXPECT_THROW(Layer().ReadWhole(At("MISSING.KDI"), buffer), SystemError);
}

// What the search does: each listed entry opened through the listing, a
// file read to its end and a folder refused with the system's error.
TEST_P(FileLayerContract, TheListingOpensWhatItListed) {
    folder_->Write("P18A.KDI", "[INFOSTART]\r\n");
    folder_->MakeFolder("P18B.KDI");
    const std::unique_ptr<FolderEntries> entries = Layer().Enumerate(At("*.KDI"));
    ASSERT_NE(entries, nullptr);
    std::vector<std::string> opened;
    while (const std::optional<FolderEntry> entry = entries->Next()) {
        try {
            const std::unique_ptr<OpenedFile> file = entries->Open(*entry, At(entry->name));
            std::string text(64, '\0');
            text.resize(file->ReadSome(text.data(), text.size()));
            opened.push_back(entry->name + ": " + text);
        } catch (const SystemError&) {
            opened.push_back(entry->name + ": refused");
        }
    }
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"P18A.KDI: [INFOSTART]\r\n", "P18B.KDI: refused"}));
}

INSTANTIATE_TEST_SUITE_P(EveryLayer, FileLayerContract, ::testing::ValuesIn(test::ContractLayers()),
                         [](const auto& layer) { return std::string(layer.param.name); });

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
