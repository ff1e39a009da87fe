#pragma once

#include "RunningTool.h"
#include "cases/WindowCase.h"
#include "support/TempFolder.h"

#include <functional>
#include <memory>

namespace pic::test {

// The shared cases' driver for the Win32 window: pic-search-tool.exe in a
// process of its own, input through the system's input queue, the controls
// read back through their messages.
class Win32WindowDriver : public cases::WindowDriver {
public:
    // `writeKey` registers `installation` as the compiler's.
    Win32WindowDriver(TempFolder& installation, std::function<void()> writeKey)
        : installation_(installation), writeKey_(std::move(writeKey)) {}

    void Start(const std::vector<cases::Device>& devices) override;
    void Key(const std::string& chord) override;
    void Type(const std::string& text) override;
    void Click(const cases::Target& target) override;
    void Wheel(const cases::Target& target, int notches) override;
    void RightClick(const cases::Target& target) override;
    void VisitAnotherWindow() override;
    void Compose(const std::string& keys, const std::string& composed) override;
    void MinimiseAndRestore() override;
    void Paste(const std::string& text) override;

    std::string FocusedName() override;
    std::string SeriesText() override;
    std::string SeriesHighlight() override;
    bool SeriesListOpen() override;
    bool MenuOpen() override;
    cases::Names Listed() override;
    int SelectedResult() override;
    std::string EditorText(const std::string& key) override;
    std::string EditorHighlight(const std::string& key) override;
    int EditorCaret(const std::string& key) override;
    void Pause(int milliseconds) override;

private:
    POINT PointOf(const cases::Target& target) const;
    HWND Editor(const std::string& key) const;
    HWND SeriesEdit() const;

    TempFolder& installation_;
    std::function<void()> writeKey_;
    std::unique_ptr<RunningTool> tool_;
};

} // namespace pic::test
