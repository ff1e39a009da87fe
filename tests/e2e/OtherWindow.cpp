/*
 * Opens a separate connection to the X server and maps one titled window on it, so the window
 * manager treats it as another client's. The hints and the title are set before the window is
 * mapped, because the window manager reads them when it starts to manage the window. The
 * constructor does not wait for that: a caller that needs the frame has to poll for it.
 */
#include "OtherWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdexcept>

namespace pic::e2e {

OtherWindow::OtherWindow(const std::string& title) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 20, 20, 180, 120, 0,
                                  BlackPixel(display_, screen), WhitePixel(display_, screen));
    // Placed where the program asks, away from the centred tool window.
    XSizeHints placement{};
    // The US flags mark position and size as the user's choice, which window managers respect more
    // than a program's own.
    placement.flags = USPosition | USSize;
    placement.x = 20;
    placement.y = 20;
    placement.width = 180;
    placement.height = 120;
    XSetWMNormalHints(display_, window_, &placement);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True; // takes the keyboard focus when clicked
    XSetWMHints(display_, window_, &hints);
    // Format 8 means the title is sent as bytes, so the length is its UTF-8 size, not its number
    // of characters.
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XMapWindow(display_, window_);
    // Xlib buffers requests and no event loop runs here to send them; without the flush the window
    // might not appear.
    XFlush(display_);
}

OtherWindow::~OtherWindow() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

} // namespace pic::e2e
