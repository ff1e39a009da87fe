#pragma once

#include "core/FileLayer.h"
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

// The real file system, counting the searches (enumerations) made.
class CountingFileLayer final : public FileLayer {
public:
    int searches = 0;
    std::string lastPattern;

    char Separator() const override { return SystemFileLayer().Separator(); }
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        ++searches;
        lastPattern = pattern;
        return SystemFileLayer().Enumerate(pattern);
    }
    void CheckFolder(const std::string& folder) override { SystemFileLayer().CheckFolder(folder); }
    std::size_t ReadWhole(const std::string& path, std::vector<char>& buffer) override {
        return SystemFileLayer().ReadWhole(path, buffer);
    }
    void Prefetch(const std::string& path) override { SystemFileLayer().Prefetch(path); }
    void ForgetPrefetched() override { SystemFileLayer().ForgetPrefetched(); }
};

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
    std::unique_ptr<ui::TfmMain> window;
};

} // namespace pic::test
