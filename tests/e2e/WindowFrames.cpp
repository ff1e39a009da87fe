/*
 * Asks the X server and window manager about top-level windows found by title, over a display
 * connection held for the object's lifetime. Lookups walk the root's _NET_CLIENT_LIST and compare
 * each window's UTF-8 title byte for byte, so they depend on a window manager that maintains that
 * list. Nothing is cached between calls: a caller can poll until a window appears, is framed or
 * changes state. Minimise and Restore only send requests, whose effect has to be awaited
 * separately.
 */
#include "WindowFrames.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdexcept>
#include <vector>

namespace pic::e2e {

namespace {

// A property of 32-bit items (returned as longs by Xlib).
std::vector<unsigned long> LongsOf(Display* display, Window window, const char* name, Atom type) {
    // Format 32 data arrives as an array of C longs, 8 bytes each on 64-bit Linux, so reading it
    // as 32-bit integers would split the items. A missing property or one of another type gives an
    // empty vector. The length 1024 counts 32-bit units, so at most 1024 items are read.
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// Empty when the window has no _NET_WM_NAME of type UTF8_STRING; the older WM_NAME is not
// consulted. Here 1024 units of 32 bits allow 4096 bytes.
std::string TitleOf(Display* display, Window window) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display, "UTF8_STRING", False), &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
        title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

} // namespace

WindowFrames::WindowFrames() : display_(XOpenDisplay(nullptr)) {
    // Throwing here means the destructor does not run, so XCloseDisplay never gets a null display.
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
}

WindowFrames::~WindowFrames() {
    XCloseDisplay(display_);
}

// The first window with the title decides: if its frame cannot be worked out, later ones with the
// same title are not tried.
std::optional<ScreenRect> WindowFrames::FrameOf(const std::string& title) {
    const Window root = DefaultRootWindow(display_);
    for (const unsigned long client : LongsOf(display_, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        if (TitleOf(display_, client) != title) {
            continue;
        }
        const std::vector<unsigned long> extents =
            LongsOf(display_, client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        XWindowAttributes attributes{};
        int x = 0;
        int y = 0;
        Window child = None;
        // Without four extents the window is not framed yet, and nullopt lets the caller ask
        // again. The origin is translated to root coordinates because the attributes' x and y are
        // relative to the parent, which may be the frame.
        if (extents.size() != 4 || !XGetWindowAttributes(display_, client, &attributes) ||
            !XTranslateCoordinates(display_, client, root, 0, 0, &x, &y, &child)) {
            return std::nullopt;
        }
        // left, right, top, bottom
        const auto left = static_cast<int>(extents[0]);
        const auto top = static_cast<int>(extents[2]);
        // A client of 800x600 at 105,130 with extents 5, 5, 30, 5 gives a frame at 100,100 of
        // 810x635.
        return ScreenRect{x - left, y - top, attributes.width + left + static_cast<int>(extents[1]),
                          attributes.height + top + static_cast<int>(extents[3])};
    }
    return std::nullopt;
}

// Returns the instance name first and the class second. Unlike FrameOf, it goes on to the next
// window when a matching one has no class hint.
std::optional<std::pair<std::string, std::string>> WindowFrames::ClassOf(const std::string& title) {
    const Window root = DefaultRootWindow(display_);
    for (const unsigned long client : LongsOf(display_, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        XClassHint hint{};
        if (TitleOf(display_, client) != title || !XGetClassHint(display_, client, &hint)) {
            continue;
        }
        // Copied before the Xlib strings are freed below.
        std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "",
                                                  hint.res_class ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
        return names;
    }
    return std::nullopt;
}

ScreenRect WindowFrames::Screen() {
    const int screen = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

std::string WindowFrames::ActiveTitle() {
    const std::vector<unsigned long> active =
        LongsOf(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() || active[0] == None ? "" : TitleOf(display_, active[0]);
}

unsigned long WindowFrames::ClientTitled(const std::string& title) {
    const Window root = DefaultRootWindow(display_);
    for (const unsigned long client : LongsOf(display_, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        if (TitleOf(display_, client) == title) {
            return client;
        }
    }
    return None;
}

bool WindowFrames::Minimise(const std::string& title) {
    const Window client = ClientTitled(title);
    if (client == None || XIconifyWindow(display_, client, DefaultScreen(display_)) == 0) {
        // A nonzero status from XIconifyWindow means only that the request was sent; Minimised
        // tells when it has taken effect.
        return false;
    }
    // Without the flush the request could sit in Xlib's output buffer until a later call.
    XFlush(display_);
    return true;
}

bool WindowFrames::Minimised(const std::string& title) {
    const Window client = ClientTitled(title);
    // WM_STATE serves as both the property's name and its type; its first item is the state.
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    const std::vector<unsigned long> state = LongsOf(display_, client, "WM_STATE", wmState);
    return client != None && !state.empty() && state[0] == IconicState;
}

bool WindowFrames::Restore(const std::string& title) {
    const Window client = ClientTitled(title);
    if (client == None) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager or task bar: the user's own request
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, the message reaches the window manager, which
    // selects for those events there, rather than the client itself.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
    return true;
}

} // namespace pic::e2e
