#pragma once

#include "core/FileLayer.h"
#include "install/PathMapper.h"
#include "support/ScriptedRegistryStore.h"
#include "support/TempFolder.h"
#include "ui/TfmMain.h"
#include "ui/UserBoxes.h"

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace pic::test {

// Answers the boxes at once, remembering what they said and whether the
// main window was already on screen.
class RecordingBoxes final : public ui::UserBoxes {
public:
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    bool windowShownBeforeMessage = false;

    void Show(const std::string& message) override;
    void ShowError(const std::string& message) override { errors.push_back(message); }
};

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
    std::size_t ReadWhole(const std::string& path, std::vector<char>& buffer) override {
        return SystemFileLayer().ReadWhole(path, buffer);
    }
};

// Paths as they stand, joined as this system joins them.
class NativePaths final : public PathMapper {
public:
    std::string ToNativePath(const std::string& path) const override { return path; }
    char Separator() const override { return '/'; }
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
    NativePaths paths;
    CountingFileLayer files;
    RecordingBoxes boxes;
    std::unique_ptr<ui::TfmMain> window;
};

} // namespace pic::test
