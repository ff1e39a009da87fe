// The Win32 file layer on folders the test makes, run for real (under Wine
// in CI). Expected texts come from FormatMessageA at run time.
#include "core/DeviceSearch.h"
#include "core/Error.h"
#include "core/FileLayer.h"
#include "support/DeviceText.h"
#include "support/FileLayerProbes.h"
#include "support/RecordingResults.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace pic {
namespace {

using test::Listed;
using test::ReadFailure;

using test::SystemText;

TEST(Win32FileLayer, PatternAdmitsKdiInAnyCaseAndFolders) {
    test::TempFolder folder;
    for (const char* name : {"A.KDI", "b.kdi", "C.Kdi", "D.TXT", "E.KD"}) {
        folder.Write(name, "");
    }
    folder.MakeFolder("F.KDI");
    std::vector<std::string> names = Listed(folder.str() + "\\*.KDI");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.KDI", "C.Kdi", "F.KDI", "b.kdi"}));
    EXPECT_EQ(SystemFileLayer().Enumerate(folder.str() + "\\*.NONE"), nullptr);
    EXPECT_EQ(SystemFileLayer().Enumerate(folder.str() + "\\missing\\*.KDI"), nullptr);
    EXPECT_EQ(SystemFileLayer().Separator(), '\\');
}

TEST(Win32FileLayer, SearchListsInTheOrderTheSystemGives) {
    test::TempFolder folder;
    const std::string device = test::DeviceText(test::PlainKeyLines());
    for (const char* name : {"P18B.KDI", "p16a.kdi", "P12C.KDI", "P18A.KDI", "P10Z.KDI"}) {
        folder.Write(name, device);
    }
    test::RecordingResults results;
    DeviceSearch(SystemFileLayer())
        .RunSearch(folder.str(), SeriesChoice::All, MakeCriteriaSet(), results);
    EXPECT_EQ(results.names, Listed(folder.str() + "\\*.KDI"));
    EXPECT_EQ(results.names.size(), 5u);
}

TEST(Win32FileLayer, ReadsWholeFilesIntoAReusedBuffer) {
    test::TempFolder folder;
    const std::string big(200000, 'b');
    std::vector<char> buffer;
    ASSERT_EQ(SystemFileLayer().ReadWhole(folder.Write("BIG.KDI", big).string(), buffer),
              big.size());
    EXPECT_EQ(std::string(buffer.data(), big.size()), big);
    ASSERT_EQ(SystemFileLayer().ReadWhole(folder.Write("S.KDI", "small").string(), buffer), 5u);
    EXPECT_EQ(std::string(buffer.data(), 5), "small");
    EXPECT_EQ(SystemFileLayer().ReadWhole(folder.Write("E.KDI", "").string(), buffer), 0u);
}

TEST(Win32FileLayer, OpenFailuresCarryTheSystemsText) {
    test::TempFolder folder;
    folder.MakeFolder("SUB.KDI");
    const std::string held = folder.Write("HELD.KDI", "x").string();
    // Held open for writing: the read-only open that lets others read only is refused.
    const HANDLE writer =
        CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const std::pair<std::string, std::string> cases[] = {
        {folder.str() + "\\SUB.KDI", SystemText(ERROR_ACCESS_DENIED)},
        {folder.str() + "\\GONE.KDI", SystemText(ERROR_FILE_NOT_FOUND)},
        {held, SystemText(ERROR_SHARING_VIOLATION)},
    };
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(ReadFailure(path), text) << path;
    }
    CloseHandle(writer);
    EXPECT_EQ(ReadFailure(held), "(read)") << "readable once the writer is gone";
}

TEST(Win32FileLayer, SearchReportsTheHeldFileAndKeepsEarlierNames) {
    test::TempFolder folder;
    const std::string device = test::DeviceText(test::PlainKeyLines());
    folder.Write("P18A.KDI", device);
    const std::string held = folder.Write("P18B.KDI", device).string();
    const HANDLE writer =
        CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    test::RecordingResults results;
    std::string message;
    try {
        DeviceSearch(SystemFileLayer())
            .RunSearch(folder.str(), SeriesChoice::Pic18, MakeCriteriaSet(), results);
    } catch (const Error& e) {
        message = e.what();
    }
    CloseHandle(writer);
    EXPECT_EQ(message, "Cannot open file \"" + held + "\". " +
                           test::TrimmedSystemText(ERROR_SHARING_VIOLATION));
    const std::vector<std::string> order = Listed(folder.str() + "\\*.KDI");
    EXPECT_EQ(results.names.size(), order.front() == "P18A.KDI" ? 1u : 0u);
}

} // namespace
} // namespace pic
