/*
 * Sets up a temporary installation that the scripted registry points to, opens the real window on
 * it and runs that window's messages on the test's own thread. Input waits in the queue until
 * messages are pumped here, so a test sends input, pumps, then reads the controls. Device files
 * belong before Open, since opening already runs the first search.
 */
#include "Win32WindowHarness.h"

#include "Win32Input.h"
#include "support/DeviceText.h"
#include "support/Utf8Wide.h"

#include <gtest/gtest.h>

namespace pic::test {

Win32WindowHarness::Win32WindowHarness() : watcher(std::make_unique<BoxWatcher>()) {
    installation.MakeFolder("includes/KDI");
    registry.values["Path"] = Value(reg::kSz, installation.str() + '\0');
}

// The window goes first, while the watcher can still dismiss a box it raises and the services it
// was given are alive.
Win32WindowHarness::~Win32WindowHarness() {
    window.reset();
    watcher.reset();
}

void Win32WindowHarness::AddDevice(const std::string& name, const std::string& text) {
    installation.Write("includes/KDI/" + name, text);
}

void Win32WindowHarness::AddDevice(const std::string& name,
                                   const std::vector<std::string>& values) {
    AddDevice(name, DeviceText(KeyLines(values)));
}

win32ui::TfmMain& Win32WindowHarness::Open(bool show) {
    window = std::make_unique<win32ui::TfmMain>(form::FormServices{registry, paths, files, boxes});
    // A window whose program has ended is not shown, as waiting for its activation would only run
    // into the time limit.
    if (show && !window->ProgramEnded()) {
        boxes.SetOwner(window->Handle());
        window->ShowCentred();
        EXPECT_TRUE(PumpUntil([this] {
            return GetForegroundWindow() == window->Handle() && GetFocus() != nullptr &&
                   IsChild(window->Handle(), GetFocus());
        })) << "the window never became active";
        Settle();
    }
    return *window;
}

void Win32WindowHarness::Pump(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (window != nullptr) {
                window->HandleMessage(message);
            } else {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        // Sleeps until input arrives, at most 5 ms, so the loop neither spins nor overruns its
        // deadline by much.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool Win32WindowHarness::PumpUntil(const std::function<bool()>& done) {
    // Only ever a bound for a hang: no case depends on the machine's speed.
    const ULONGLONG end = GetTickCount64() + 20000;
    while (GetTickCount64() < end) {
        if (done()) {
            return true;
        }
        Pump(10);
    }
    // Asks once more, so that a condition met during the last pump still counts.
    return done();
}

void Win32WindowHarness::Settle() {
    Pump(60);
}

// Presses nothing if the focus is already there. A failed ASSERT leaves only this method; the
// calling test runs on.
void Win32WindowHarness::TabTo(HWND control) {
    for (int presses = 0; presses < 20 && !HasFocus(control); ++presses) {
        input::Key(VK_TAB);
        Settle();
    }
    ASSERT_TRUE(HasFocus(control)) << "Tab never reaches the control";
}

std::vector<std::string> Win32WindowHarness::Listed() const {
    std::vector<std::string> names;
    const auto count = SendMessageW(window->ListBox1, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The reported length leaves out the terminator and may exceed the real one, so the name
        // is read back only up to its null.
        std::wstring name(
            static_cast<std::size_t>(SendMessageW(window->ListBox1, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(window->ListBox1, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name.data()));
        names.push_back(Utf8(name.c_str()));
    }
    return names;
}

std::vector<std::string>
Win32WindowHarness::Enumerated(const std::function<bool(const std::string&)>& admitted) const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const std::string pattern = installation.str() + "\\includes\\KDI\\*.KDI";
    HANDLE search = FindFirstFileW(Wide(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = Utf8(entry.cFileName);
        if (admitted(name)) {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

bool HasFocus(HWND control) {
    // GetFocus knows only the calling thread's focus, so this must run on the window's thread.
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == control || IsChild(control, focus));
}

} // namespace pic::test
