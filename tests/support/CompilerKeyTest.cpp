#include "CompilerKeyTest.h"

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
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("3.2"), 4);
    if (path) {
        RegSetValueExA(key, "Path", 0, path->first,
                       reinterpret_cast<const BYTE*>(path->second.data()),
                       static_cast<DWORD>(path->second.size()));
    }
    RegCloseKey(key);
}

} // namespace pic::test
