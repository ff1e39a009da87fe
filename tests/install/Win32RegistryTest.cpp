// The Win32 registry store and the lookup on keys the test writes under
// HKEY_CURRENT_USER (test::CompilerKeyTest).
#include "core/files/Error.h"
#include "install/DeviceFolderLookup.h"
#include "install/SystemInstallation.h"
#include "support/CompilerKeyTest.h"
#include "support/DeviceText.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/Utf8Wide.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace pic {
namespace {

using namespace std::string_literals;
using Outcome = DeviceFolderLookup::Outcome;

// Takes its set-up and removal of the key from the base class, which skips the case when the key
// is there already. Each case can therefore count on starting without the key.
class Win32Registry : public test::CompilerKeyTest {
protected:
    // Asks the system's store and path mapper on each call, so the result reflects what WriteKey
    // or RemoveKey did last.
    DeviceFolderLookup Lookup() { return FindDeviceFolder(SystemRegistry(), SystemPathMapper()); }
};

// The data goes to WriteKey as it stands, so a string row has to carry its own closing NUL.
struct FoundCase {
    std::string name;
    DWORD type;
    std::string data;
    std::string deviceFolder;
};

TEST_F(Win32Registry, ReadsPathAsTextByTheReaderRules) {
    // The text is cut at its first NUL and "\includes\KDI" is added: "C:\A", NUL, "B" gives
    // "C:\A\includes\KDI". An empty text still counts as found, and a trailing backslash is kept,
    // which doubles the separator. The test makes none of these folders, so Found speaks of the
    // registry entry and not of the disk.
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
        // Creating a key that exists opens it, so each row replaces the Path of the row before.
        WriteKey(std::make_pair(c.type, c.data));
        const DeviceFolderLookup lookup = Lookup();
        EXPECT_EQ(lookup.outcome, Outcome::Found) << c.name;
        EXPECT_EQ(lookup.deviceFolder, c.deviceFolder) << c.name;
        EXPECT_EQ(lookup.message, "") << c.name;
    }
}

TEST_F(Win32Registry, OtherTypesAreInvalid) {
    // Binary data is refused here although a zero-byte REG_BINARY is taken as an empty path in the
    // case above: the length decides, not the type alone.
    const std::pair<DWORD, std::string> cases[] = {
        {REG_DWORD, "\x0a\0\0\0"s},
        {REG_MULTI_SZ, "C:\\\0\0"s},
        {REG_BINARY, "C:\\"},
    };
    for (const auto& [type, data] : cases) {
        WriteKey(std::make_pair(type, data));
        try {
            Lookup();
            // Reached just when the lookup returns normally, which would otherwise let the row
            // pass without checking anything.
            ADD_FAILURE() << "no error for type " << type;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid data type for 'Path'") << type;
        }
    }
}

TEST_F(Win32Registry, MissingPathAndMissingKeyAreTold) {
    // Nothing has been written yet, so the key itself is missing. The message is the same as for a
    // missing Path below; the outcome alone tells the two apart.
    const DeviceFolderLookup missingKey = Lookup();
    EXPECT_EQ(missingKey.outcome, Outcome::EntryMissing);
    EXPECT_EQ(missingKey.message, "Cannot find Kestrel IDE");

    // Writes the key with its Version but without a Path.
    WriteKey(std::nullopt);
    const DeviceFolderLookup missingPath = Lookup();
    EXPECT_EQ(missingPath.outcome, Outcome::PathMissing);
    EXPECT_EQ(missingPath.deviceFolder, "");
    EXPECT_EQ(missingPath.message, "Cannot find Kestrel IDE");
}

// The store opens the key with the rights it is asked for, whichever the
// lookup tries: Wine's server checks a handle's granted rights on each call
// (not the key's security), so what a handle can do shows what it was opened
// with.
TEST_F(Win32Registry, OpenKeyAsksForTheGivenAccess) {
    WriteKey(std::nullopt);
    // The subkey gives RegEnumKeyExW something to return at index 0; without it a permitted
    // enumeration would report no more items instead of success.
    HKEY devices = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, test::Wide(kCompilerKey + "\\Devices"s).c_str(), 0,
                              nullptr, 0, KEY_WRITE, nullptr, &devices, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(devices);
    // KEY_READ, 0x20019, includes 0x1 to query values, 0x8 to enumerate subkeys and 0x10 to be
    // notified. Taking 0x10 away leaves 0x20009, which is denied the notification; 0x1 alone is
    // denied the enumeration as well.
    const struct {
        const char* name;
        std::uint32_t access;
        LONG enumerated; // RegEnumKeyExW's result for the first subkey
        const wchar_t* firstSubkey;
        LONG notified; // RegNotifyChangeKeyValue's result
    } cases[] = {
        {"KEY_READ", 0x20019, ERROR_SUCCESS, L"Devices", ERROR_SUCCESS},
        {"KEY_READ without KEY_NOTIFY", 0x20009, ERROR_SUCCESS, L"Devices", ERROR_ACCESS_DENIED},
        {"KEY_QUERY_VALUE", 0x1, ERROR_ACCESS_DENIED, L"", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        const std::optional<RegistryStore::Key> opened =
            SystemRegistry().OpenKey(kCompilerKey, c.access);
        ASSERT_TRUE(opened.has_value()) << c.name;
        // The store's key carries the Windows handle, so the test can call the API on it directly
        // and see the rights it was granted.
        const HKEY key = reinterpret_cast<HKEY>(*opened);

        wchar_t version[8] = {};
        // This size is in bytes: "3.2" and its NUL fill 8 of the 16. Reading a value needs just
        // 0x1, so it succeeds for all three masks.
        DWORD size = sizeof(version);
        EXPECT_EQ(RegQueryValueExW(key, L"Version", nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(version), &size),
                  ERROR_SUCCESS)
            << c.name;
        EXPECT_STREQ(version, L"3.2") << c.name;

        // Starts zeroed, so a denied enumeration leaves it equal to the empty name in the row. Its
        // length is counted in characters, unlike the byte size above.
        wchar_t subkey[16] = {};
        DWORD length = 16;
        EXPECT_EQ(RegEnumKeyExW(key, 0, subkey, &length, nullptr, nullptr, nullptr, nullptr),
                  c.enumerated)
            << c.name;
        EXPECT_STREQ(subkey, c.firstSubkey) << c.name;

        // With an event and the last argument TRUE the notification call returns at once; a
        // synchronous call would wait for a change to the key.
        const HANDLE changed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        EXPECT_EQ(RegNotifyChangeKeyValue(key, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE),
                  c.notified)
            << c.name;
        // The key is closed before the event, as closing a key signals the event of a notification
        // still pending on it.
        SystemRegistry().CloseKey(*opened);
        CloseHandle(changed);
    }
}

TEST_F(Win32Registry, PicSearchFindsTheInstallationThroughTheKey) {
    test::TempFolder installation;
    installation.MakeFolder("includes\\KDI");
    // Two device files, of which the program is expected to list just the one holding the plain
    // key lines; the one with a lone MAXRAM line must stay out.
    installation.Write("includes\\KDI\\P18F4550.KDI", test::DeviceText(test::PlainKeyLines()));
    installation.Write("includes\\KDI\\P16F84A.KDI", test::DeviceText({"MAXRAM=1"}));
    // WriteKey adds no NUL, so it is part of the data here.
    WriteKey(std::make_pair(DWORD{REG_SZ}, installation.str() + '\0'));
    const test::ProgramRun run = test::RunProgram(test::ProgramBesideTests(PIC_SEARCH_NAME), {});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "P18F4550.KDI\n");
    EXPECT_EQ(run.err, "");

    // Removed in the middle of the case to run the program without the key. TearDown removes it
    // again, which does no harm as the result of the deletion is not looked at.
    RemoveKey();
    const test::ProgramRun missing =
        test::RunProgram(test::ProgramBesideTests(PIC_SEARCH_NAME), {});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(missing.err, "Cannot find Kestrel IDE\n");
}

// An installation under a folder named in Cyrillic (a user's own folder,
// say): the registry's UTF-16 text arrives whole, and pic-search lists the
// devices, their names in Greek and CJK among them, in UTF-8.
TEST_F(Win32Registry, AnInstallationNamedInAnyScriptIsFound) {
    // UTF-8 bytes; WriteKey turns them into UTF-16 for the registry, and the lookup has to bring
    // back the same bytes.
    const std::string cyrillic =
        "\xd0\xa3\xd1\x81\xd1\x82\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2\xd0\xba\xd0\xb0";
    test::TempFolder base;
    base.MakeFolder(cyrillic + "\\includes\\KDI");
    // Kept in byte order, CE before E4, because the listing is sorted before it is compared with
    // this.
    const std::vector<std::string> names = {"P18F_\xce\xa9.KDI", "P18F_\xe4\xb8\xad.KDI"};
    for (const std::string& name : names) {
        base.Write(cyrillic + "\\includes\\KDI\\" + name, test::DeviceText(test::PlainKeyLines()));
    }
    const std::string installation = base.str() + "\\" + cyrillic;
    WriteKey(std::make_pair(DWORD{REG_SZ}, installation + '\0'));

    const DeviceFolderLookup lookup = Lookup();
    EXPECT_EQ(lookup.outcome, Outcome::Found);
    EXPECT_EQ(lookup.deviceFolder, installation + "\\includes\\KDI");

    const test::ProgramRun run = test::RunProgram(test::ProgramBesideTests(PIC_SEARCH_NAME), {});
    EXPECT_EQ(run.exitStatus, 0);
    std::vector<std::string> listed;
    for (std::size_t at = 0; at < run.out.size();) {
        const std::size_t end = run.out.find('\n', at);
        listed.push_back(run.out.substr(at, end - at));
        at = end + 1;
    }
    // Sorting leaves the order in which the program lists the devices out of the check.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names);
    EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace pic
