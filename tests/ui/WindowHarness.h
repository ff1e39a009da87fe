#pragma once

#include "support/CountingFileLayer.h"
#include "support/IdentityPaths.h"
#include "support/RecordingBoxes.h"
#include "support/ScriptedRegistryStore.h"
#include "support/TempFolder.h"
#include "ui/TfmMain.h"

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace pic::test {

// Whether any window of the program is on screen now.
bool AnyWindowShown();

// An installation in a temporary folder, registered in a scripted registry,
// and the window made on it.
class WindowHarness {
public:
    WindowHarness();

    // Writes a device file into the installation's includes/KDI folder.
    void AddDevice(const std::string& name, const std::string& text);
    // A device file whose ten keys carry these value texts.
    void AddDevice(const std::string& name, const std::vector<std::string>& values);

    // Creates the window (running FormCreate); `show` puts it on screen and
    // waits until it is active.
    ui::TfmMain& Open(bool show = true);

    QStringList Listed() const;

    // Presses Tab until `target` has the keyboard focus, as a user gets there.
    void TabTo(QWidget* target);

    TempFolder installation;
    ScriptedRegistryStore registry;
    IdentityPaths paths{'/'};
    CountingFileLayer files;
    RecordingBoxes boxes;
    bool windowShownBeforeMessage = false; // set as the plain box shows
    QFont font = ui::WindowFont();         // the window's, as Open makes it
    std::unique_ptr<ui::TfmMain> window;
};

} // namespace pic::test
