// The cases both windows share, on the built Qt window.
#include "QtWindowDriver.h"

#include <gtest/gtest.h>

namespace pic::e2e {
namespace {

class QtWindowCase : public ::testing::TestWithParam<const test::cases::WindowCase*> {};

TEST_P(QtWindowCase, Runs) {
    ToolSession tool;
    QtWindowDriver driver(tool);
    test::cases::RunWindowCase(*GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(Shared, QtWindowCase, ::testing::ValuesIn(test::cases::EveryWindowCase()),
                         test::cases::CaseName());

} // namespace
} // namespace pic::e2e
