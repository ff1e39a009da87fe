#pragma once

#include "ToolSession.h"
#include "cases/WindowCase.h"

namespace pic::e2e {

// The shared cases' driver for the Qt window: input through XTest, the
// window read over the accessibility bus.
class QtWindowDriver : public test::cases::WindowDriver {
public:
    explicit QtWindowDriver(ToolSession& tool) : tool_(tool) {}
    ~QtWindowDriver() override; // the display's usual keyboard map back
    QtWindowDriver(const QtWindowDriver&) = delete;
    QtWindowDriver& operator=(const QtWindowDriver&) = delete;

    void Start(const std::vector<test::cases::Device>& devices) override;
    void Key(const std::string& chord) override;
    void Type(const std::string& text) override;
    void Click(const test::cases::Target& target) override;
    void Wheel(const test::cases::Target& target, int notches) override;
    void RightClick(const test::cases::Target& target) override;
    void VisitAnotherWindow() override;
    void Compose(const std::string& keys, const std::string& composed) override;
    void MinimiseAndRestore() override;
    void Paste(const std::string& text) override;

    std::string FocusedName() override;
    std::string SeriesText() override;
    std::string SeriesHighlight() override;
    bool SeriesListOpen() override;
    bool MenuOpen() override;
    test::cases::Names Listed() override;
    int SelectedResult() override;
    std::string EditorText(const std::string& key) override;
    std::string EditorHighlight(const std::string& key) override;
    int EditorCaret(const std::string& key) override;
    void Pause(int milliseconds) override;

private:
    // The point of the screen a click or the wheel goes to.
    std::pair<int, int> PointOf(const test::cases::Target& target) const;

    ToolSession& tool_;
    bool composingMap_ = false; // the keyboard map with dead keys and Compose is in use
};

} // namespace pic::e2e
