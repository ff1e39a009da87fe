// The end-to-end suite drives the built window on an X display and reads it
// over the accessibility bus; both must be there (CTest runs it under
// xvfb-run and dbus-run-session). It brings a window manager of its own, as
// on a user's desktop: it gives new windows the focus and gives it back to
// the window when a box or a popup closes.
#include "ToolSession.h"

#include <atspi/atspi.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t StartWindowManager() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

} // namespace

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        std::fprintf(stderr, "needs an X display and a D-Bus session: run it through CTest\n");
        return 1;
    }
    // Asking for the accessibility bus starts it, before any program looks for it.
    if (atspi_init() < 0) {
        std::fprintf(stderr, "cannot reach the accessibility bus\n");
        return 1;
    }
    const pid_t windowManager = StartWindowManager();
    pic::e2e::XTestInput display;
    if (!pic::e2e::WaitUntil([&] { return display.HasWindowManager(); })) {
        std::fprintf(stderr, "the window manager (openbox) did not start\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    ::kill(windowManager, SIGTERM);
    ::waitpid(windowManager, nullptr, 0);
    atspi_exit();
    return result;
}
