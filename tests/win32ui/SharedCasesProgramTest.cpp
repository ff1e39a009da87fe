// The cases both windows share, on the built pic-search-tool.exe.
#include "Win32WindowDriver.h"
#include "support/CompilerKeyTest.h"

#include <gtest/gtest.h>

namespace pic::test {
namespace {

class Win32WindowCase : public CompilerKeyTest,
                        public ::testing::WithParamInterface<const cases::WindowCase*> {};

TEST_P(Win32WindowCase, Runs) {
    if (IsSkipped()) {
        return;
    }
    // The lambda refers to the folder, so the folder is declared first and outlives the driver.
    // The path goes in as REG_SZ with its closing NUL counted in the data, as the registry expects
    // of strings.
    TempFolder installation;
    Win32WindowDriver driver(
        installation, [&] { WriteKey(std::make_pair(DWORD{REG_SZ}, installation.str() + '\0')); });
    cases::RunWindowCase(*GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(Shared, Win32WindowCase, ::testing::ValuesIn(cases::EveryWindowCase()),
                         cases::CaseName());

} // namespace
} // namespace pic::test
