#pragma once

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <windows.h>

namespace pic::test {

// Cases that write the compiler's key under HKEY_CURRENT_USER (a throwaway
// Wine prefix in CI) and remove it afterwards. They stand aside when the key
// already exists, so they never touch a real installation's entry.
class CompilerKeyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The compiler's key with "Version" and one value "Path" of this type and
    // data (none: no Path); a string's data is UTF-8.
    void WriteKey(const std::optional<std::pair<DWORD, std::string>>& path);
    // Removes what the case wrote, before its end.
    void RemoveKey();

private:
    bool created_ = false;
};

} // namespace pic::test
