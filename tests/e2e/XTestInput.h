#pragma once

#include <string>

struct _XDisplay;

namespace pic::e2e {

// The keyboard and the mouse of the X display, pressed through XTest as if
// by a person: the server turns them into the events a real keyboard and
// mouse give, keys go where the input focus is, clicks to the window under
// the pointer. Positions are on the screen.
class XTestInput {
public:
    XTestInput(); // the display of $DISPLAY
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // A key by its X name, with modifiers before it: "Delete", "ctrl+a",
    // "shift+Tab", "alt+Down".
    void Key(const std::string& chord);
    // Each character as the key (with Shift where the keyboard needs it) that types it.
    void Type(const std::string& text);

    void MoveTo(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    // Wheel notifications at the pointer: positive turns away from the user.
    void Wheel(int x, int y, int notches);

    // The display's keyboard map, as setxkbmap sets it: a layout, its variant
    // and an option ("" for none).
    void UseKeyboardMap(const std::string& layout, const std::string& variant,
                        const std::string& option);

    // Whether a key of the display's map makes this keysym (an X name).
    bool HasKeyFor(const std::string& name);

    // Whether a window manager runs on the display (it announces itself on the root window).
    bool HasWindowManager();

private:
    void KeyByCode(unsigned code, bool press);
    void Sync();

    _XDisplay* display_;
};

} // namespace pic::e2e
