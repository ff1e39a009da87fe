#include "BoxWatcher.h"

#include "Win32Input.h"

namespace pic::test {

namespace {

constexpr int kTextId = 0xFFFF; // the system message box's text control

struct Found {
    DWORD processId;
    HWND box = nullptr;
};

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    auto& result = *reinterpret_cast<Found*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t windowClass[16] = {};
    GetClassNameW(window, windowClass, 16);
    if (process == result.processId && IsWindowVisible(window) &&
        std::wstring(windowClass) == L"#32770") {
        result.box = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK NoteIcon(HWND child, LPARAM icon) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
        SendMessageW(child, STM_GETICON, 0, 0) != 0) {
        *reinterpret_cast<bool*>(icon) = true;
    }
    return TRUE;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

} // namespace

BoxWatcher::BoxWatcher() : thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
    stop_ = true;
    thread_.join();
}

std::vector<SeenBox> BoxWatcher::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

void BoxWatcher::Watch() {
    while (!stop_) {
        Found found{processId_};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
        if (found.box == nullptr) {
            Sleep(20);
            continue;
        }
        Sleep(100); // let it finish drawing, as a reader's eye would
        SeenBox box;
        box.caption = TextOf(found.box);
        box.text = TextOf(GetDlgItem(found.box, kTextId));
        EnumChildWindows(found.box, NoteIcon, reinterpret_cast<LPARAM>(&box.icon));
        const HWND window = FindWindowW(L"TfmMain", nullptr);
        box.windowShown = window != nullptr && IsWindowVisible(window);
        box.ownedByWindow = window != nullptr && GetWindow(found.box, GW_OWNER) == window;
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(box);
        }
        for (int tries = 0; tries < 100 && IsWindow(found.box) && IsWindowVisible(found.box);
             ++tries) {
            if (tries % 25 == 0) {
                SetForegroundWindow(found.box);
                input::Key(VK_RETURN);
            }
            Sleep(20);
        }
    }
}

} // namespace pic::test
