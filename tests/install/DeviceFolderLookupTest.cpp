/*
 * Runs FindDeviceFolder against a scripted registry and checks the folder, message and outcome it
 * gives. The lookup tries to open the key with up to three access masks, reads "Path" as text and
 * appends includes\KDI. A missing key or value comes back as an outcome with a message, while a
 * value that cannot be read as text raises an Error. The store counts opened and closed keys, so
 * the tests also show that the key is released on each of these ways out.
 */
#include "install/DeviceFolderLookup.h"

#include "core/files/Error.h"
#include "install/RegistryReader.h"
#include "support/IdentityPaths.h"
#include "support/ScriptedRegistryStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic {
namespace {

using namespace std::string_literals;
using Outcome = DeviceFolderLookup::Outcome;

// Windows paths as they stand, joined with a backslash.
const test::IdentityPaths kWindowsPaths('\\');

struct LookupCase {
    std::string name;
    std::optional<RegistryValue> path; // nothing: no "Path" value
    std::string deviceFolder;
};

TEST(FindDeviceFolder, JoinsTheInstallationPathReadAsText) {
    // The s suffix keeps embedded and closing NULs in the data; a plain literal would be cut at
    // its first NUL. Zero bytes read as empty text whatever the type, although REG_BINARY and
    // REG_DWORD with data are errors in the later test. The join adds its own backslash without
    // looking at the path's end, hence the doubled one in the second case.
    const LookupCase cases[] = {
        {"REG_SZ", test::Value(reg::kSz, "C:\\Orbis\0"s), "C:\\Orbis\\includes\\KDI"},
        {"trailing backslash kept", test::Value(reg::kSz, "C:\\Orbis\\\0"s),
         "C:\\Orbis\\\\includes\\KDI"},
        {"REG_EXPAND_SZ not expanded", test::Value(reg::kExpandSz, "%ORBIS%\\x\0"s),
         "%ORBIS%\\x\\includes\\KDI"},
        {"cut at the first NUL", test::Value(reg::kSz, "C:\\A\0B\0"s), "C:\\A\\includes\\KDI"},
        {"no terminating NUL", test::Value(reg::kSz, "C:\\X"), "C:\\X\\includes\\KDI"},
        {"only the NUL", test::Value(reg::kSz, "\0"s), "\\includes\\KDI"},
        {"no data at all", test::Value(reg::kSz, ""), "\\includes\\KDI"},
        {"zero-byte REG_BINARY", test::Value(reg::kBinary, ""), "\\includes\\KDI"},
        {"zero-byte REG_DWORD", test::Value(reg::kDword, ""), "\\includes\\KDI"},
    };
    for (const LookupCase& c : cases) {
        test::ScriptedRegistryStore store;
        // Dereferenced unchecked, so a case in this table has to hold a value.
        store.values["Path"] = *c.path;
        // A second value makes sure the lookup picks by name and not by position.
        store.values["Other"] = test::Value(reg::kSz, "x\0"s);
        const DeviceFolderLookup lookup = FindDeviceFolder(store, kWindowsPaths);
        EXPECT_EQ(lookup.outcome, Outcome::Found) << c.name;
        EXPECT_EQ(lookup.deviceFolder, c.deviceFolder) << c.name;
        EXPECT_EQ(lookup.message, "") << c.name;
        EXPECT_EQ(store.keysOpen, 0) << c.name << ": key left open";
        EXPECT_EQ(store.opensTried.at(0).first, "Software\\Farlowe\\KestrelIDE\\Compiler");
    }
}

TEST(FindDeviceFolder, MissingEntryIsToldAndEndsTheProgram) {
    test::ScriptedRegistryStore store;
    store.keyExists = false;
    const DeviceFolderLookup lookup = FindDeviceFolder(store, kWindowsPaths);
    EXPECT_EQ(lookup.outcome, Outcome::EntryMissing);
    EXPECT_EQ(lookup.message, "Cannot find Kestrel IDE");
    std::vector<std::uint32_t> masks;
    for (const auto& [path, mask] : store.opensTried) {
        masks.push_back(mask);
    }
    // The masks narrow step by step: the second drops 0x10 from the first, and the third keeps
    // only 0x1. Their order matters, since the widest access is to be tried first.
    EXPECT_EQ(masks, (std::vector<std::uint32_t>{0x20019, 0x20009, 0x1}));
    // No open succeeded, so there is no key to close.
    EXPECT_EQ(store.closes, 0);
}

TEST(FindDeviceFolder, KeyThatOnlyAllowsQueryingOpensWithTheThirdMask) {
    test::ScriptedRegistryStore store;
    // Refusing the first two masks leaves 0x1, so three tries lead to one open key and one close.
    store.refusedMasks = {0x20019, 0x20009};
    store.values["Path"] = test::Value(reg::kSz, "D:\\Orbis\0"s);
    const DeviceFolderLookup lookup = FindDeviceFolder(store, kWindowsPaths);
    EXPECT_EQ(lookup.outcome, Outcome::Found);
    EXPECT_EQ(lookup.deviceFolder, "D:\\Orbis\\includes\\KDI");
    EXPECT_EQ(store.opensTried.size(), 3u);
    EXPECT_EQ(store.closes, 1);
}

TEST(FindDeviceFolder, KeyWithoutPathIsToldAndStartUpGoesOn) {
    test::ScriptedRegistryStore store;
    store.values["Version"] = test::Value(reg::kSz, "3.1\0"s);
    // The trailing space makes this a different name, which must not be taken for "Path".
    store.values["path "] = test::Value(reg::kSz, "C:\\Near miss\0"s);
    const DeviceFolderLookup lookup = FindDeviceFolder(store, kWindowsPaths);
    EXPECT_EQ(lookup.outcome, Outcome::PathMissing);
    EXPECT_EQ(lookup.deviceFolder, "");
    // The text is the same as for a missing key, so a caller can tell the two cases apart only by
    // the outcome.
    EXPECT_EQ(lookup.message, "Cannot find Kestrel IDE");
    EXPECT_EQ(store.keysOpen, 0);
}

struct ReadErrorCase {
    std::string name;
    RegistryValue path;
    // Makes reading the data fail although the type is right, which reaches the second of the two
    // messages.
    bool dataReadFails;
    std::string message;
};

TEST(FindDeviceFolder, UnreadablePathRaisesAfterClosingTheKey) {
    const ReadErrorCase cases[] = {
        {"REG_DWORD", test::Value(reg::kDword, "\x0a\0\0\0"s), false,
         "Invalid data type for 'Path'"},
        {"REG_BINARY", test::Value(reg::kBinary, "C:\\"), false, "Invalid data type for 'Path'"},
        {"REG_MULTI_SZ", test::Value(reg::kMultiSz, "C:\\\0\0"s), false,
         "Invalid data type for 'Path'"},
        {"type 0", test::Value(reg::kNone, "C:\\"), false, "Invalid data type for 'Path'"},
        {"data read fails", test::Value(reg::kSz, "C:\\Orbis\0"s), true,
         "Failed to get data for 'Path'"},
    };
    for (const ReadErrorCase& c : cases) {
        test::ScriptedRegistryStore store;
        store.values["Path"] = c.path;
        store.dataReadFails = c.dataReadFails;
        try {
            FindDeviceFolder(store, kWindowsPaths);
            // Reached only if nothing was thrown; without it, a lookup that returned normally
            // would skip the message check unnoticed.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // Checked after the catch, so it shows that the key is closed while the error unwinds.
        EXPECT_EQ(store.keysOpen, 0) << c.name << ": key left open";
        EXPECT_EQ(store.closes, 1) << c.name;
    }
}

TEST(RegistryReader, ReopeningClosesTheKeyItHeld) {
    test::ScriptedRegistryStore store;
    {
        // The inner block ends the reader's life before the last checks. Opening "B" closes "A",
        // leaving one key open, and the reader's destruction closes "B", which makes two closes.
        RegistryReader reader(store);
        ASSERT_TRUE(reader.OpenKeyReadOnly("A"));
        ASSERT_TRUE(reader.OpenKeyReadOnly("B"));
        EXPECT_EQ(store.keysOpen, 1);
    }
    EXPECT_EQ(store.keysOpen, 0);
    EXPECT_EQ(store.closes, 2);
}

} // namespace
} // namespace pic
