#pragma once

#include <string>

struct _XDisplay;

namespace pic::e2e {

// Another program's top-level window on the display, for the user to go to
// and come back from: a plain X window with a title, near the screen's top
// left corner, managed by the window manager like any other.
class OtherWindow {
public:
    explicit OtherWindow(const std::string& title); // mapped on $DISPLAY
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

private:
    _XDisplay* display_;
    unsigned long window_;
};

} // namespace pic::e2e
