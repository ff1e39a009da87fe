/*
 * Writes and removes the compiler's key in the current user's registry around each test. SetUp
 * decides whether the case may run, WriteKey and RemoveKey change the key during it, and TearDown
 * clears up if SetUp allowed the case.
 */
#include "CompilerKeyTest.h"

#include "Utf8Wide.h"
#include "install/DeviceFolderLookup.h"

namespace pic::test {

namespace {

bool CompilerKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCompilerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

} // namespace

void CompilerKeyTest::SetUp() {
    if (CompilerKeyExists()) {
        GTEST_SKIP() << "the compiler's key exists here: not touching it";
    }
    // Set before anything is written. TearDown also runs after a skip, and without this flag it
    // would delete the key that caused the skip.
    created_ = true;
}

void CompilerKeyTest::TearDown() {
    if (created_) {
        RemoveKey();
    }
}

void CompilerKeyTest::RemoveKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Farlowe");
}

void CompilerKeyTest::WriteKey(const std::optional<std::pair<DWORD, std::string>>& path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kCompilerKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // Four bytes: "3.2" and its NUL.
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("3.2"), 4);
    if (path) {
        // A string's data is given as UTF-8 and stored as the system stores
        // text, UTF-16; other data as it is.
        const bool text =
            path->first == REG_SZ || path->first == REG_EXPAND_SZ || path->first == REG_MULTI_SZ;
        const std::wstring wide = text ? Wide(path->second) : std::wstring();
        const auto* data = text ? reinterpret_cast<const BYTE*>(wide.data())
                                : reinterpret_cast<const BYTE*>(path->second.data());
        // The size is in bytes and adds no NUL, so a string ends in one just when the caller's
        // data does.
        const std::size_t size = text ? wide.size() * sizeof(wchar_t) : path->second.size();
        RegSetValueExW(key, L"Path", 0, path->first, data, static_cast<DWORD>(size));
    }
    RegCloseKey(key);
}

} // namespace pic::test
