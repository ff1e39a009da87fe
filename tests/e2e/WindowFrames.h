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

private:
    _XDisplay* display_;
};

} // namespace pic::e2e
