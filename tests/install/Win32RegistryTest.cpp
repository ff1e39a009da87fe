// The Win32 registry store and the lookup on keys the test writes under
// HKEY_CURRENT_USER (a throwaway Wine prefix in CI), removed afterwards.
// The tests stand aside when the compiler's key already exists, so they
// never touch a real installation's entry.
#include "core/Error.h"
#include "install/DeviceFolderLookup.h"
#include "install/SystemInstallation.h"
#include "support/DeviceText.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace pic {
namespace {

using namespace std::string_literals;
using Outcome = DeviceFolderLookup::Outcome;

bool CompilerKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCompilerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

class Win32Registry : public ::testing::Test {
protected:
    void SetUp() override {
        if (CompilerKeyExists()) {
            GTEST_SKIP() << "the compiler's key exists here: not touching it";
        }
        created_ = true;
    }
    void TearDown() override {
        if (created_) {
            RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Farlowe");
        }
    }
    // The compiler's key with one value "Path" of this type and data (none: no Path).
    void WriteKey(const std::optional<std::pair<DWORD, std::string>>& path) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kCompilerKey, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("3.2"), 4);
        if (path) {
            RegSetValueExA(key, "Path", 0, path->first,
                           reinterpret_cast<const BYTE*>(path->second.data()),
                           static_cast<DWORD>(path->second.size()));
        }
        RegCloseKey(key);
    }
    DeviceFolderLookup Lookup() { return FindDeviceFolder(SystemRegistry(), SystemPathMapper()); }

private:
    bool created_ = false;
};

struct FoundCase {
    std::string name;
    DWORD type;
    std::string data;
    std::string deviceFolder;
};

TEST_F(Win32Registry, ReadsPathAsTextByTheReaderRules) {
    const FoundCase cases[] = {
        {"REG_SZ", REG_SZ, "C:\\Orbis\0"s, "C:\\Orbis\\includes\\KDI"},
        {"only the NUL", REG_SZ, "\0"s, "\\includes\\KDI"},
        {"REG_EXPAND_SZ taken literally", REG_EXPAND_SZ, "%ORBIS%\\x\0"s,
         "%ORBIS%\\x\\includes\\KDI"},
        {"NUL inside", REG_SZ, "C:\\A\0B\0"s, "C:\\A\\includes\\KDI"},
        {"zero-byte REG_BINARY", REG_BINARY, "", "\\includes\\KDI"},
        {"trailing backslash", REG_SZ, "C:\\Orbis\\\0"s, "C:\\Orbis\\\\includes\\KDI"},
    };
    for (const FoundCase& c : cases) {
        WriteKey(std::make_pair(c.type, c.data));
        const DeviceFolderLookup lookup = Lookup();
        EXPECT_EQ(lookup.outcome, Outcome::Found) << c.name;
        EXPECT_EQ(lookup.deviceFolder, c.deviceFolder) << c.name;
        EXPECT_EQ(lookup.message, "") << c.name;
    }
}

TEST_F(Win32Registry, OtherTypesAreInvalid) {
    const std::pair<DWORD, std::string> cases[] = {
        {REG_DWORD, "\x0a\0\0\0"s},
        {REG_MULTI_SZ, "C:\\\0\0"s},
        {REG_BINARY, "C:\\"},
    };
    for (const auto& [type, data] : cases) {
        WriteKey(std::make_pair(type, data));
        try {
            Lookup();
            ADD_FAILURE() << "no error for type " << type;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid data type for 'Path'") << type;
        }
    }
}

TEST_F(Win32Registry, MissingPathAndMissingKeyAreTold) {
    const DeviceFolderLookup missingKey = Lookup();
    EXPECT_EQ(missingKey.outcome, Outcome::EntryMissing);
    EXPECT_EQ(missingKey.message, "Cannot find Kestrel IDE");

    WriteKey(std::nullopt);
    const DeviceFolderLookup missingPath = Lookup();
    EXPECT_EQ(missingPath.outcome, Outcome::PathMissing);
    EXPECT_EQ(missingPath.deviceFolder, "");
    EXPECT_EQ(missingPath.message, "Cannot find Kestrel IDE");
}

TEST_F(Win32Registry, PicSearchFindsTheInstallationThroughTheKey) {
    test::TempFolder installation;
    installation.MakeFolder("includes\\KDI");
    installation.Write("includes\\KDI\\P18F4550.KDI", test::DeviceText(test::PlainKeyLines()));
    installation.Write("includes\\KDI\\P16F84A.KDI", test::DeviceText({"MAXRAM=1"}));
    WriteKey(std::make_pair(DWORD{REG_SZ}, installation.str() + '\0'));
    const test::ProgramRun run = test::RunProgram(test::ProgramBesideTests(PIC_SEARCH_NAME), {});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18F4550.KDI\n");
    EXPECT_EQ(run.err, "");

    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Farlowe");
    const test::ProgramRun missing =
        test::RunProgram(test::ProgramBesideTests(PIC_SEARCH_NAME), {});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(missing.err, "Cannot find Kestrel IDE\n");
}

} // namespace
} // namespace pic
