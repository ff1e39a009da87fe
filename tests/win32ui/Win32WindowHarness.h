#pragma once

#include "BoxWatcher.h"
#include "WindowReading.h"
#include "support/CountingFileLayer.h"
#include "support/IdentityPaths.h"
#include "support/ScriptedRegistryStore.h"
#include "support/TempFolder.h"
#include "win32ui/EditSelection.h"
#include "win32ui/TfmMain.h"
#include "win32ui/Win32UserBoxes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pic::test {

// An installation in a temporary folder, named by a scripted registry, and
// the Win32 window made on it with the system's message boxes, which a
// watcher reads and dismisses.
class Win32WindowHarness {
public:
    Win32WindowHarness();
    ~Win32WindowHarness();

    // Writes a device file into the installation's includes\KDI folder.
    void AddDevice(const std::string& name, const std::string& text);
    // A device file whose ten keys carry these value texts.
    void AddDevice(const std::string& name, const std::vector<std::string>& values);

    // Creates the window (running FormCreate); `show` puts it on screen and
    // waits until it is active with the focus in it.
    win32ui::TfmMain& Open(bool show = true);

    // Handles the window's messages for `ms` milliseconds.
    void Pump(int ms);
    // Handles messages until `done` holds, or for at most 20 s; whether it holds.
    bool PumpUntil(const std::function<bool()>& done);
    // Handles messages until none has come for a while: input sent before is
    // then handled.
    void Settle();

    // Presses Tab until the focus is in `control`, as a user gets there.
    void TabTo(HWND control);

    std::vector<std::string> Listed() const;
    // The folder's names that pass `admitted`, in the order its enumeration gives them.
    std::vector<std::string>
    Enumerated(const std::function<bool(const std::string&)>& admitted) const;

    TempFolder installation;
    ScriptedRegistryStore registry;
    IdentityPaths paths{'\\'};
    CountingFileLayer files;
    win32ui::Win32UserBoxes boxes;
    std::unique_ptr<BoxWatcher> watcher;
    std::unique_ptr<win32ui::TfmMain> window;
};

// The highlighted range of an edit field.
using Highlight = win32ui::EditSelection;
inline Highlight HighlightOf(HWND field) {
    return win32ui::SelectionOf(field);
}
// Whether the focus is in `control` (the field of a combo box counts).
bool HasFocus(HWND control);

} // namespace pic::test
