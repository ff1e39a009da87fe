// The Win32 window tests need a display: under Wine, an X server.
#include <cstdio>
#include <gtest/gtest.h>
// commctrl.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (GetSystemMetrics(SM_CXSCREEN) <= 0) {
        std::fprintf(stderr,
                     "no display: run the Win32 window tests through ./test.sh --windows\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
