/*
 * Fakes key presses, button clicks and pointer moves on one X connection, which the constructor
 * opens and checks for XTest. Key and Type turn names and characters into keycodes through the
 * keyboard map Xlib holds for that connection, queue presses and releases through KeyByCode and
 * end with Sync, so the server has handled the whole sequence when they return. The mouse methods
 * build on MoveTo, Press and Release, each of which syncs by itself. UseKeyboardMap replaces the
 * connection, so a keycode looked up before it must not be used after it.
 */
#include "XTestInput.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pic::e2e {

namespace {

// The left key of each pair stands for the modifier. Names match exactly, so "Ctrl" throws.
KeySym ModifierKeySym(const std::string& name) {
    if (name == "ctrl")
        return XK_Control_L;
    if (name == "shift")
        return XK_Shift_L;
    if (name == "alt")
        return XK_Alt_L;
    throw std::runtime_error("unknown modifier " + name);
}

} // namespace

XTestInput::XTestInput() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTest");
    }
}

XTestInput::~XTestInput() {
    XCloseDisplay(display_);
}

// Sends what is queued and waits until the server has processed it; False keeps the events already
// received. It does not wait for the program under test to react to the input.
void XTestInput::Sync() {
    XSync(display_, False);
}

// Only queues the request: the caller must Sync. XTest's last argument is a delay in milliseconds,
// and CurrentTime is 0, so there is none.
void XTestInput::KeyByCode(unsigned code, bool press) {
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
}

// The last part of the chord is the key and those before it are modifiers. As '+' separates the
// parts, the plus key goes by its X name, "plus".
void XTestInput::Key(const std::string& chord) {
    std::vector<std::string> parts;
    std::stringstream stream(chord);
    for (std::string part; std::getline(stream, part, '+');) {
        parts.push_back(part);
    }
    const KeySym key = XStringToKeysym(parts.back().c_str());
    if (key == NoSymbol) {
        throw std::runtime_error("unknown key " + parts.back());
    }
    // Every code is looked up before the first press, so an unknown modifier throws with no key
    // left down.
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        codes.push_back(XKeysymToKeycode(display_, ModifierKeySym(parts[i])));
    }
    codes.push_back(XKeysymToKeycode(display_, key));
    for (unsigned code : codes) {
        KeyByCode(code, true);
    }
    // Releasing in reverse holds the modifiers around the key: "ctrl+a" sends Ctrl down, a down, a
    // up, Ctrl up.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        KeyByCode(*it, false);
    }
    Sync();
}

void XTestInput::Type(const std::string& text) {
    const unsigned shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (const char c : text) {
        // Printable ASCII keysyms are the characters' codes.
        const auto keysym = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        if (code == 0) {
            throw std::runtime_error(std::string("no key types ") + c);
        }
        // Group 0, level 0 is what the key gives without Shift. On a US map the key for 'A' gives
        // 'a' there, so 'A' needs Shift and 'a' does not.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
        if (shifted) {
            KeyByCode(shift, true);
        }
        KeyByCode(code, true);
        KeyByCode(code, false);
        if (shifted) {
            KeyByCode(shift, false);
        }
    }
    Sync();
}

void XTestInput::MoveTo(int x, int y) {
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Sync();
}

void XTestInput::Press(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    Sync();
}

void XTestInput::Release(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    Sync();
}

void XTestInput::Click(int x, int y, int button) {
    MoveTo(x, y);
    Press(button);
    Release(button);
}

// The wheel is buttons 4 and 5 in X, one press and release for each notch: -3 clicks button 5
// three times, and 0 only moves the pointer.
void XTestInput::Wheel(int x, int y, int notches) {
    MoveTo(x, y);
    const int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        Press(button);
        Release(button);
    }
}

void XTestInput::UseKeyboardMap(const std::string& layout, const std::string& variant,
                                const std::string& option) {
    std::vector<std::string> words = {"setxkbmap", "-layout", layout, "-variant",
                                      variant,     "-option", ""};
    if (!option.empty()) {
        words.insert(words.end(), {"-option", option});
    }
    // The pointers lead into the strings of words, so words must not change from here until the
    // child is spawned; the null ends the list.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // waitpid runs only once the spawn has worked. A death by signal counts as failure, as does an
    // exit status other than 0.
    if (posix_spawnp(&child, "setxkbmap", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("setxkbmap did not set the keyboard map " + layout + " " +
                                 variant + " " + option);
    }
    // Xlib keeps the map it read first: a new connection reads this one.
    XCloseDisplay(display_);
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
}

bool XTestInput::HasKeyFor(const std::string& name) {
    const KeySym key = XStringToKeysym(name.c_str());
    return key != NoSymbol && XKeysymToKeycode(display_, key) != 0;
}

bool XTestInput::HasWindowManager() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A root window without the property still gives Success, with a count of 0, so the count
    // decides.
    const bool has =
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return has;
}

} // namespace pic::e2e
