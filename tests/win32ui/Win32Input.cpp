/*
 * Turns key, text and mouse requests into INPUT records and hands them to the system's input
 * queue. KeyInput and MouseInput each fill one record, and Send passes a batch on in a single
 * SendInput call, so other input cannot slip in between its events. Nothing here waits for a
 * window to handle the input, so callers must pump or poll before reading a result.
 */
#include "Win32Input.h"

#include <vector>

namespace pic::test::input {

namespace {

// These keys share scan codes with the numeric keypad; the extended flag is what tells the two
// apart.
bool IsExtended(WORD virtualKey) {
    switch (virtualKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_INSERT:
    case VK_DELETE:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT MouseInput(DWORD flags, LONG x = 0, LONG y = 0, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    return input;
}

} // namespace

void Key(WORD virtualKey, unsigned modifiers) {
    const std::pair<unsigned, WORD> held[] = {
        {Shift, VK_SHIFT}, {Ctrl, VK_CONTROL}, {Alt, VK_MENU}};
    std::vector<INPUT> inputs;
    for (const auto& [modifier, key] : held) {
        if (modifiers & modifier) {
            inputs.push_back(KeyInput(key, false));
        }
    }
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    // Modifiers go up only after the key does: 'V' with Ctrl gives Ctrl down, V down, V up, Ctrl
    // up.
    for (const auto& [modifier, key] : held) {
        if (modifiers & modifier) {
            inputs.push_back(KeyInput(key, true));
        }
    }
    Send(std::move(inputs));
}

void Type(std::wstring_view text) {
    for (const wchar_t character : text) {
        // The low byte is the virtual key, bit 0 of the high byte is Shift: on a US layout 'A'
        // gives 0x0141, key 0x41 with Shift.
        const SHORT scan = VkKeyScanW(character);
        Key(static_cast<WORD>(LOBYTE(scan)), (HIBYTE(scan) & 1) ? Shift : None);
    }
}

void MoveTo(POINT screen) {
    // Absolute positions are in 65536ths of the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Half a pixel is added so that rounding cannot land on the neighbour: at width 1920, x 960
    // gives 32768 + 17 = 32785, inside that pixel's 32768 to 32802.
    const LONG x = MulDiv(screen.x, 65536, width) + 65536 / width / 2;
    const LONG y = MulDiv(screen.y, 65536, height) + 65536 / height / 2;
    Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y)});
}

POINT OnScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

POINT CentreOf(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return OnScreen(window, client.right / 2, client.bottom / 2);
}

// The button stays down until LeftUp, which lets a caller hold it.
void LeftDown() {
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN)});
}

void LeftUp() {
    Send({MouseInput(MOUSEEVENTF_LEFTUP)});
}

void Click(POINT screen) {
    MoveTo(screen);
    LeftDown();
    LeftUp();
}

void RightClick(POINT screen) {
    MoveTo(screen);
    Send({MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)});
}

void SendCharacters(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (const wchar_t character : text) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the scan field carries the UTF-16 unit and wVk must stay 0.
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    Send(std::move(inputs));
}

// One notification a notch, as a wheel's detents give them.
void Wheel(int notches) {
    const int direction = notches < 0 ? -1 : 1;
    // Counts towards notches from either side: -2 runs for 0 and -1, and 0 sends nothing.
    for (int i = 0; i != notches; i += direction) {
        Send({MouseInput(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(direction * WHEEL_DELTA))});
    }
}

} // namespace pic::test::input
