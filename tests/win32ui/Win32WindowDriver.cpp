/*
 * Plays the shared window cases against the tool running in a separate process: actions go in as
 * mouse and keyboard input, and state comes back through messages to its controls. Start comes
 * first, as it creates the RunningTool through which the windows are found. A case names a Target;
 * PointOf turns it into a screen point measured from the live control, and Click, RightClick and
 * Wheel act there. The tool handles input in its own time, so steps that depend on an effect poll
 * for it with WaitFor.
 */
#include "Win32WindowDriver.h"

#include "Win32Input.h"
#include "WindowReading.h"
#include "core/criteria/FeatureTable.h"
#include "support/DeviceText.h"
#include "support/Utf8Wide.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace pic::test {

namespace {

using cases::Target;

// X's key names, as the cases give them, as virtual keys.
WORD VirtualKeyNamed(const std::string& name) {
    static const std::pair<const char*, WORD> keys[] = {
        {"Tab", VK_TAB},       {"Return", VK_RETURN}, {"BackSpace", VK_BACK}, {"Up", VK_UP},
        {"Down", VK_DOWN},     {"Prior", VK_PRIOR},   {"Next", VK_NEXT},      {"Home", VK_HOME},
        {"End", VK_END},       {"Escape", VK_ESCAPE}, {"F4", VK_F4},          {"space", VK_SPACE},
        {"Delete", VK_DELETE}, {"Left", VK_LEFT},     {"Right", VK_RIGHT},    {"F10", VK_F10},
        {"Menu", VK_APPS},
    };
    for (const auto& [keyName, key] : keys) {
        if (name == keyName) {
            return key;
        }
    }
    // Letter keys have the codes of the capital letters: "v" gives 'A' + 21, which is 'V' (0x56).
    // A capital letter or a digit is not accepted and ends in the throw.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return static_cast<WORD>('A' + (name[0] - 'a'));
    }
    throw std::invalid_argument("no virtual key for " + name);
}

// The highlighted part of an edit control of another process: EM_GETSEL's
// result holds both ends, as its pointers cannot cross.
std::string HighlightOf(HWND edit) {
    // The start is in the low word and the end in the high word: 0x00050002 stands for characters
    // 2 up to, but not including, 5.
    const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    const std::wstring text = TextOf(edit);
    const std::size_t start = LOWORD(selection);
    const std::size_t end = HIWORD(selection);
    // An empty selection gives an empty string. The text is read by a separate message and may be
    // shorter than the selection says, so the end is checked before substr.
    return end > start && end <= text.size() ? Utf8(text.substr(start, end - start).c_str()) : "";
}

// A negative x means the horizontal middle; any other x counts from the client area's left edge.
// The height is halved either way.
POINT CentreOfClient(HWND window, int x = -1) {
    RECT client;
    GetClientRect(window, &client);
    return input::OnScreen(window, x < 0 ? client.right / 2 : x, client.bottom / 2);
}

} // namespace

void Win32WindowDriver::Start(const std::vector<cases::Device>& devices) {
    installation_.MakeFolder("includes\\KDI");
    for (const cases::Device& device : devices) {
        installation_.Write("includes\\KDI\\" + device.name, DeviceText(KeyLines(device.values)));
    }
    // The device files and the key are both in place before the process starts.
    writeKey_();
    // The pointer away from the window: over an open list it would pick
    // what it hovers, as the system's list does.
    input::MoveTo({0, 0});
    tool_ = std::make_unique<RunningTool>();
    // A failed ASSERT_ leaves only this method, so a caller has to check for the failure itself
    // before going on.
    ASSERT_TRUE(tool_->Started());
    // The window can exist before its list is filled, so the count is awaited too.
    ASSERT_TRUE(WaitFor([&] {
        return tool_->Window() != nullptr && tool_->Listed().size() == devices.size();
    })) << "no window with the devices";
    SetForegroundWindow(tool_->Window());
    // Input goes to the foreground window's focused control, so a key sent before both waits have
    // passed could land elsewhere.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == tool_->Window(); }));
    ASSERT_TRUE(WaitFor([&] { return FocusedName() == "Matching devices"; }));
}

void Win32WindowDriver::Key(const std::string& chord) {
    unsigned modifiers = input::None;
    std::string rest = chord;
    // Each pass strips one modifier: "ctrl+shift+Tab" adds Ctrl, then Shift, and leaves "Tab". An
    // unknown modifier throws. A rest that starts with '+' ends the loop and is looked up as a key
    // name.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
        const std::string modifier = rest.substr(0, plus);
        modifiers |= modifier == "shift"  ? input::Shift
                     : modifier == "ctrl" ? input::Ctrl
                     : modifier == "alt"  ? input::Alt
                                          : throw std::invalid_argument("modifier " + modifier);
        rest = rest.substr(plus + 1);
    }
    input::Key(VirtualKeyNamed(rest), modifiers);
}

void Win32WindowDriver::Type(const std::string& text) {
    input::Type(Wide(text));
}

HWND Win32WindowDriver::Editor(const std::string& key) const {
    // The editors are taken to stand in the order of FeatureTable, so a key's index there is its
    // editor's index. If the window has fewer editors, at() throws.
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        if (FeatureTable[i].key == key) {
            return tool_->Editors().at(i);
        }
    }
    throw std::invalid_argument("no editor " + key);
}

HWND Win32WindowDriver::SeriesEdit() const {
    // The combo box's text field is a child window of its own; the result is null when there is
    // none.
    return FindWindowExW(tool_->Series(), nullptr, L"Edit", nullptr);
}

POINT Win32WindowDriver::PointOf(const Target& target) const {
    switch (target.control) {
    case Target::Control::Search:
        return CentreOfClient(ChildrenOf(tool_->Window(), L"Button").at(0));
    case Target::Control::SeriesField:
        return CentreOfClient(SeriesEdit(), 20);
    case Target::Control::SeriesArrow: {
        RECT field;
        GetClientRect(tool_->Series(), &field);
        // Six pixels in from the right edge, on the arrow: in a client area 200 wide, x is 194.
        return input::OnScreen(tool_->Series(), field.right - 6, field.bottom / 2);
    }
    case Target::Control::SeriesItem: {
        // The dropped list is a separate window from the combo box and is looked up only while
        // visible, so a case must open it before it targets an item.
        const HWND list = VisibleWindowOf(tool_->Id(), L"ComboLBox");
        if (list == nullptr) {
            throw std::runtime_error("the series list is not open");
        }
        const HWND series = tool_->Series();
        const auto count = SendMessageW(series, CB_GETCOUNT, 0, 0);
        const auto itemHeight = static_cast<int>(SendMessageW(series, CB_GETITEMHEIGHT, 0, 0));
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes, hence one
            // character more.
            std::wstring item(
                static_cast<std::size_t>(SendMessageW(series, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(series, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(item.data()));
            if (Utf8(item.c_str()) == target.key) {
                // The middle of row i, counted from the list's top: with rows 16 high, item 3 is
                // at 3 * 16 + 8 = 56. This holds while the list is not scrolled.
                return input::OnScreen(list, 10, static_cast<int>(i) * itemHeight + itemHeight / 2);
            }
        }
        throw std::runtime_error("no series item " + target.key);
    }
    case Target::Control::ResultList:
        return CentreOfClient(tool_->List());
    case Target::Control::EditorText:
        return CentreOfClient(Editor(target.key), 8);
    case Target::Control::PairUpper:
    case Target::Control::PairLower: {
        const HWND editor = Editor(target.key);
        const std::vector<HWND> editors = tool_->Editors();
        // A button pair carries no key, so it is found by its editor's row; the pairs must come in
        // the same order as the editors.
        const auto row = std::find(editors.begin(), editors.end(), editor) - editors.begin();
        const HWND pair = ChildrenOf(tool_->Window(), L"PicSpinButtons").at(row);
        RECT client;
        GetClientRect(pair, &client);
        const bool upper = target.control == Target::Control::PairUpper;
        // Close to the outer edges, well away from the line between the halves: in a pair 20 high,
        // y is 2 or 17.
        return input::OnScreen(pair, client.right / 2, upper ? 2 : client.bottom - 3);
    }
    }
    return {};
}

void Win32WindowDriver::Click(const Target& target) {
    PointAndClick(PointOf(target));
}

void Win32WindowDriver::RightClick(const Target& target) {
    const POINT at = PointOf(target);
    input::MoveTo(at);
    // Gives the tool time to handle the pointer's move before the button goes down.
    Sleep(150);
    input::RightClick(at);
    // Returns once the menu shows, so that the next key goes to it.
    ASSERT_TRUE(WaitFor([&] { return MenuOpen(); })) << "a right-click showed no menu";
}

// Wine's keyboard layouts compose nothing of SendInput's keys: the
// character goes as a Windows layout hands a dead key's result over, one
// WM_CHAR.
void Win32WindowDriver::Compose(const std::string& /*keys*/, const std::string& composed) {
    input::SendCharacters(Wide(composed));
}

// As the title bar's button and the task bar do.
void Win32WindowDriver::Paste(const std::string& text) {
    // As another program copies: the clipboard's own copy of the text.
    const std::wstring wide = Wide(text);
    // The clipboard takes a movable block, sized in bytes with the terminating null: "12" needs
    // three wchar_t.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) {
        throw std::runtime_error("no memory for the clipboard");
    }
    std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // The first call that fails stops the rest. Once SetClipboardData succeeds the system owns the
    // block, so it is freed only on this path.
    if (!OpenClipboard(nullptr) || !EmptyClipboard() ||
        SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        CloseClipboard();
        GlobalFree(memory);
        throw std::runtime_error("the clipboard did not take the text");
    }
    // The clipboard must be closed before the key is sent, or the tool could not open it to paste.
    CloseClipboard();
    Key("ctrl+v");
}

void Win32WindowDriver::MinimiseAndRestore() {
    const HWND window = tool_->Window();
    // A posted message returns at once, so each change is awaited. After the restore the window
    // must also be in the foreground, as later keys go there.
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; })) << "not minimised";
    PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsIconic(window) && GetForegroundWindow() == window; }))
        << "not restored";
    // Answered once the program has handled what the restore sent it.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, nullptr);
}

void Win32WindowDriver::Wheel(const Target& target, int notches) {
    input::MoveTo(PointOf(target));
    Sleep(150);
    input::Wheel(notches);
}

// Another program's window: one of this process's own, which the program
// under test knows nothing of.
void Win32WindowDriver::VisitAnotherWindow() {
    // A class name can be registered only once in a process; the static keeps the atom for later
    // visits.
    static const ATOM otherClass = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"PicTestOtherProgram";
        return RegisterClassW(&windowClass);
    }();
    ASSERT_NE(otherClass, 0);
    const HWND other = CreateWindowExW(0, L"PicTestOtherProgram", L"Another program",
                                       WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 180, 120, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    // The window's own messages are handled here, as its program would.
    const auto pumpUntil = [](const std::function<bool()>& done) {
        // Each poll empties the message queue before it tests the condition, so activation
        // messages are handled first.
        return WaitFor([&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            return done();
        });
    };
    PointAndClick(CentreOfClient(other));
    const bool away = pumpUntil([&] { return GetForegroundWindow() == other; });
    // Back with a click on the instruction, which takes no focus of its own.
    PointAndClick(input::OnScreen(tool_->Instruction(), 10, 8));
    const bool back = pumpUntil([&] { return GetForegroundWindow() == tool_->Window(); });
    // Answered once the program has handled what the activation sent it.
    SendMessageTimeoutW(tool_->Window(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, nullptr);
    // The window is destroyed before the results are checked, so a failure does not leave it on
    // screen for later cases.
    DestroyWindow(other);
    EXPECT_TRUE(away) << "a click did not activate the other window";
    EXPECT_TRUE(back) << "the tool's window did not become active again";
}

std::string Win32WindowDriver::FocusedName() {
    const HWND window = tool_->Window();
    // GetFocus sees only the calling thread's focus; this call reads that of the tool's thread,
    // and fails unless cbSize is set.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (window == nullptr || !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ||
        info.hwndFocus == nullptr) {
        return "";
    }
    const HWND focus = info.hwndFocus;
    if (focus == tool_->List()) {
        return "Matching devices";
    }
    if (ClassOf(focus) == L"Button") {
        return "Search";
    }
    // The focus sits in the combo box's inner field, so the parent is what gets compared.
    if (GetParent(focus) == tool_->Series()) {
        return "Series";
    }
    const std::vector<HWND> editors = tool_->Editors();
    for (std::size_t i = 0; i < editors.size() && i < kFeatureCount; ++i) {
        if (editors[i] == focus) {
            return std::string(FeatureTable[i].key);
        }
    }
    // The class name after "?" shows in a failed comparison where the focus went instead.
    return "?" + Utf8(ClassOf(focus).c_str());
}

std::string Win32WindowDriver::SeriesText() {
    return Utf8(TextOf(SeriesEdit()).c_str());
}

std::string Win32WindowDriver::SeriesHighlight() {
    return HighlightOf(SeriesEdit());
}

bool Win32WindowDriver::SeriesListOpen() {
    return SendMessageW(tool_->Series(), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

bool Win32WindowDriver::MenuOpen() {
    return VisibleWindowOf(tool_->Id(), L"#32768") != nullptr;
}

cases::Names Win32WindowDriver::Listed() {
    return tool_->Listed();
}

int Win32WindowDriver::SelectedResult() {
    // LB_GETCURSEL gives -1 when nothing is selected.
    return static_cast<int>(SendMessageW(tool_->List(), LB_GETCURSEL, 0, 0));
}

std::string Win32WindowDriver::EditorText(const std::string& key) {
    return Utf8(TextOf(Editor(key)).c_str());
}

std::string Win32WindowDriver::EditorHighlight(const std::string& key) {
    return HighlightOf(Editor(key));
}

int Win32WindowDriver::EditorCaret(const std::string& key) {
    // The high word is the selection's end, which is the caret's place when nothing is
    // highlighted.
    return HIWORD(static_cast<DWORD>(SendMessageW(Editor(key), EM_GETSEL, 0, 0)));
}

void Win32WindowDriver::Pause(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}

} // namespace pic::test
