#pragma once

#include <string_view>
#include <windows.h>

// Input as a user makes it: through SendInput into the system's input queue,
// so the system's own translation turns keys into WM_KEYDOWN and WM_CHAR and
// sends them to the control with the focus.
namespace pic::test::input {

// A key pressed and released, with Shift, Ctrl or Alt held around it.
enum Modifier : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
void Key(WORD virtualKey, unsigned modifiers = None);
// Each character typed as its key on the keyboard layout (Shift where needed).
void Type(std::wstring_view text);

// The pointer moved to a point on the screen.
void MoveTo(POINT screen);
// A point of a window's client area, on the screen.
POINT OnScreen(HWND window, int x, int y);
// The centre of a window, on the screen.
POINT CentreOf(HWND window);

void LeftDown();
void LeftUp();
void Click(POINT screen);
void RightClick(POINT screen);
// Characters as the system's input delivers what a keyboard layout composed
// (a dead key and a letter, say): each one a WM_CHAR of its own.
void SendCharacters(std::wstring_view text);
// One wheel notification at the pointer: +1 away from the user, -1 towards.
void Wheel(int notches);

} // namespace pic::test::input
