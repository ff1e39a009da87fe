#pragma once

#include <atomic>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace pic::test {

// The icon a message box shows: none, one of the system's four, or another.
enum class BoxIcon { None, Error, Warning, Information, Question, Other };
std::ostream& operator<<(std::ostream& out, BoxIcon icon);

// A message box of the program, as a user saw it.
struct SeenBox {
    std::wstring caption;
    std::wstring text;
    BoxIcon icon = BoxIcon::None;
    bool windowShown = false;   // the main window was on screen meanwhile
    bool ownedByWindow = false; // the main window is its owner
};

// Watches, from a thread of its own, for the program's message boxes: reads
// each one and dismisses it with Enter, as a user does, while the program's
// thread waits inside the box.
class BoxWatcher {
public:
    BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;
    ~BoxWatcher();

    std::vector<SeenBox> Seen() const;

private:
    void Watch();

    DWORD processId_ = GetCurrentProcessId();
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<SeenBox> seen_;
    std::thread thread_;
};

} // namespace pic::test
