#pragma once

#include "AccessibleTree.h"

#include <optional>
#include <string>
#include <utility>

struct _XDisplay;

namespace pic::e2e {

// Top-level windows as the window manager shows them, read from the X
// server: the frame is the client area grown by the manager's
// _NET_FRAME_EXTENTS (title bar and borders).
class WindowFrames {
public:
    WindowFrames(); // the display of $DISPLAY
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // The frame of the managed window with this title, once it has one.
    std::optional<ScreenRect> FrameOf(const std::string& title);
    // The whole screen.
    ScreenRect Screen();
    // The class (WM_CLASS: instance name, class name) of the managed window
    // with this title, once it has one.
    std::optional<std::pair<std::string, std::string>> ClassOf(const std::string& title);
    // The title of the window the manager reports active; "" for none.
    std::string ActiveTitle();
    // Asks the manager to minimise the managed window with this title, as
    // its title bar's button does; whether there is one.
    bool Minimise(const std::string& title);
    // Whether the manager shows it minimised (its WM_STATE iconic).
    bool Minimised(const std::string& title);
    // Asks the manager to restore and activate it, as a task bar does.
    bool Restore(const std::string& title);

private:
    // The managed window with this title (0 for none).
    unsigned long ClientTitled(const std::string& title);

    _XDisplay* display_;
};

} // namespace pic::e2e
