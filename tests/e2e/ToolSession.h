#pragma once

#include "AccessibleTree.h"
#include "XTestInput.h"
#include "support/TempFolder.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pic::e2e {

// Waits until `condition` holds, asking again every few milliseconds, for at
// most `limit`. Returns whether it held. Only ever a bound for a hang: a
// case never depends on how fast the machine is.
template <typename Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        g_usleep(20'000);
    }
    return true;
}

// The window's title and the boxes' caption.
inline const std::string kWindowTitle = "Find a PIC\u00ae supported by Orbis";
inline const std::string kBoxTitle = "Orbis PIC Search Tool";

// The built pic-search-tool as a user meets it: an installation of device
// files registered in a Wine prefix of its own, the program started on the
// virtual display under a window manager, found on the accessibility bus.
class ToolSession {
public:
    ToolSession();
    ~ToolSession();

    // A device file in the installation's includes\KDI folder, with these
    // ten value texts in table order.
    void AddDevice(const std::string& name, const std::vector<std::string>& values);
    // The registry entry: with the Path value (the default), without it, or no key at all.
    enum class Entry { WithPath, WithoutPath, Missing };
    void SetEntry(Entry entry) { entry_ = entry; }

    // Starts the program and waits until it is on the bus.
    void Start();
    // Start, then wait for the main window and its first focus.
    void StartAndShowWindow();
    // Waits until the main window shows.
    bool WaitForWindow() const;
    // The exit status once the program has ended by itself within the limit, else nullopt.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // What the program wrote to its output and error streams.
    std::string Log() const;

    // Reading the window back.
    Accessible Application() const;
    Accessible Window() const;
    std::optional<Accessible> Box() const; // an alert, while one is shown
    Accessible Editor(const std::string& key) const;
    // A half of the editor's button pair: its upper ("KEY up") or lower.
    Accessible PairButton(const std::string& key, bool upper) const;
    Accessible SeriesList() const;  // the combo box
    Accessible SeriesField() const; // its text field
    Accessible SearchButton() const;
    Accessible ResultList() const;
    std::vector<std::string> Listed() const;
    // The name of the control that has the focus: an editor's key, "Search",
    // "Series", "Matching devices"; "" when none has it.
    std::string FocusedName() const;

    // Waits until the result list shows exactly these names.
    bool WaitForListed(const std::vector<std::string>& names) const;
    // Waits until the control has the focus.
    bool WaitForFocus(const Accessible& control) const;

    // As a user does it: Tab until the named control has the focus.
    bool TabTo(const std::string& name);
    // A click into the editor's text, everything selected, the value typed
    // over it; waits until the editor shows it (or `shown`, as rewritten).
    void SetMinimum(const std::string& key, const std::string& value,
                    const std::string& shown = "");
    // A right click on the control and a click on the named item of its menu.
    // Returns whether the menu showed the item.
    bool ChooseFromContextMenu(const Accessible& control, const std::string& item);
    // The contents of the box on screen, once there and active, so that a key
    // pressed next goes to it: its caption and text.
    struct BoxSeen {
        std::string title;
        std::string text;
    };
    std::optional<BoxSeen> WaitForBox();

    XTestInput input;
    MenuWatcher menus;

private:
    void WriteEntry() const;

    test::TempFolder root_;
    Entry entry_ = Entry::WithPath;
    pid_t pid_ = -1;
    std::optional<Accessible> application_;
};

} // namespace pic::e2e
