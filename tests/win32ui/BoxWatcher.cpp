/*
 * A background thread polls for a visible dialog of this process, reads its texts, icon and owner,
 * stores the record and presses Enter until the box is gone. Seen copies the records under the
 * mutex that Watch takes to append. Destruction raises the stop flag and joins, so a box already
 * being handled is finished first.
 */
#include "BoxWatcher.h"

#include "Win32Input.h"
#include "WindowReading.h"

namespace pic::test {

namespace {

constexpr int kTextId = 0xFFFF; // the system message box's text control

// The system's box shows the shared icon LoadIcon gives for its style, the
// very handle this process gets for it.
BoxIcon SystemIconOf(HICON shown) {
    const struct {
        const wchar_t* id;
        BoxIcon icon;
    } system[] = {{IDI_ERROR, BoxIcon::Error},
                  {IDI_WARNING, BoxIcon::Warning},
                  {IDI_INFORMATION, BoxIcon::Information},
                  {IDI_QUESTION, BoxIcon::Question}};
    for (const auto& known : system) {
        if (LoadIconW(nullptr, known.id) == shown) {
            return known.icon;
        }
    }
    return BoxIcon::Other;
}

BOOL CALLBACK NoteIcon(HWND child, LPARAM icon) {
    // The style's type bits hold one value, not flags, so they are masked and compared as a whole.
    // Without a visible icon control that has an icon, the caller's BoxIcon::None stands.
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
        const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        if (shown != nullptr) {
            *reinterpret_cast<BoxIcon*>(icon) = SystemIconOf(shown);
        }
    }
    return TRUE;
}

} // namespace

std::ostream& operator<<(std::ostream& out, BoxIcon icon) {
    // The order must match BoxIcon, whose value is the index.
    const char* const names[] = {"no icon",     "error",    "warning",
                                 "information", "question", "another icon"};
    return out << names[static_cast<int>(icon)];
}

// thread_ is declared last, so the members Watch uses exist before it starts.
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
        const HWND found = VisibleWindowOf(processId_, L"#32770");
        if (found == nullptr) {
            Sleep(20);
            continue;
        }
        Sleep(100); // let it finish drawing, as a reader's eye would
        SeenBox box;
        box.caption = TextOf(found);
        box.text = TextOf(GetDlgItem(found, kTextId));
        EnumChildWindows(found, NoteIcon, reinterpret_cast<LPARAM>(&box.icon));
        const HWND window = FindWindowW(L"TfmMain", nullptr);
        box.windowShown = window != nullptr && IsWindowVisible(window);
        box.ownedByWindow = window != nullptr && GetWindow(found, GW_OWNER) == window;
        {
            // Stored before Enter is sent, so the record is in place when that key lets the
            // program's thread continue.
            std::lock_guard lock(mutex_);
            seen_.push_back(box);
        }
        // Waits about two seconds, pressing Enter at tries 0, 25, 50 and 75, roughly every half
        // second, in case an earlier press missed the box.
        for (int tries = 0; tries < 100 && IsWindow(found) && IsWindowVisible(found); ++tries) {
            if (tries % 25 == 0) {
                SetForegroundWindow(found);
                input::Key(VK_RETURN);
            }
            Sleep(20);
        }
    }
}

} // namespace pic::test
