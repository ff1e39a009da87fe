#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The end-to-end cases both windows share: input as a user gives it (keys,
// text, clicks and the wheel on named controls) and what the window shows
// after it, read from outside. Each window's end-to-end suite has a driver
// that gives the input through its display and reads the window back; the
// same table runs on both, so where the windows differ a case fails.
namespace pic::test::cases {

using Names = std::vector<std::string>;

// A device file of the installation, with its ten value texts in table order.
struct Device {
    std::string name;
    std::vector<std::string> values;
};

// A place a click or the wheel goes to.
struct Target {
    enum class Control {
        Search,
        SeriesField,
        SeriesArrow, // the drop-down arrow at the field's right end
        SeriesItem,  // an item of the open series list
        ResultList,
        EditorText,
        PairUpper,
        PairLower
    };
    Control control;
    std::string key; // the editor's key, or the series item's text
};

struct Input {
    // AnotherWindow: the user activates another program's window with a
    // click on it, then comes back to ours with a click on it.
    // Composed: a character made of several keys on a keyboard map with dead
    // keys and a Compose key (US international, Compose on the right Alt),
    // which the system's input method turns into the one character.
    // Minimised: the window minimised, then restored from the task bar.
    // Pasted: the text copied in another program, then Ctrl+V.
    enum class Kind {
        Key,
        Type,
        Click,
        RightClick,
        Wheel,
        AnotherWindow,
        Composed,
        Minimised,
        Pasted
    };
    Kind kind;
    // Key: a chord in X's key names, modifiers first ("Tab", "shift+Tab",
    // "alt+Down", "ctrl+BackSpace", "Prior", "Next", "Return", "ctrl+z").
    // Type: the characters (ASCII). Pasted: the text, in UTF-8. Composed:
    // the keys in X's names, one after
    // another ("dead_acute e", "Multi_key o r").
    std::string text;
    int times = 1; // Key: pressed this many times
    Target target{Target::Control::Search, ""};
    int notches = 0;        // Wheel: positive turns away from the user
    std::string composed{}; // Composed: the character the keys make
};

// What the window shows; only what is given is checked.
struct Expect {
    std::optional<std::string> focus{};  // "Matching devices", "Search", "Series", an editor's key
    std::optional<std::string> series{}; // the series field's text
    std::optional<std::string> seriesHighlight{}; // its highlighted part
    std::optional<bool> seriesListOpen{};
    std::optional<bool> menuOpen{};      // a control's own menu (a right-click's)
    std::optional<Names> listed{};       // the result list, in any order
    std::optional<int> selectedResult{}; // its row, in the order listed; -1 for none
    std::vector<std::pair<std::string, std::string>> editors{};    // key, text
    std::vector<std::pair<std::string, std::string>> highlights{}; // key, highlighted text
    std::vector<std::pair<std::string, int>> carets{};             // key, the caret's index
};

struct Step {
    Input input;
    Expect expect;
};

struct WindowCase {
    std::string name; // a test name: letters and digits
    std::vector<Step> steps;
};

// The window as one end-to-end suite drives and reads it.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // Starts the program on an installation of these devices and waits
    // until its window shows, with the focus on the result list.
    virtual void Start(const std::vector<Device>& devices) = 0;

    virtual void Key(const std::string& chord) = 0;
    virtual void Type(const std::string& text) = 0;
    virtual void Click(const Target& target) = 0;
    // A click of the right button, which opens the control's menu; returns
    // once the menu shows.
    virtual void RightClick(const Target& target) = 0;
    virtual void Wheel(const Target& target, int notches) = 0;
    // A click on another program's window, which becomes the active one, and
    // back to ours with a click on its instruction, which takes no focus.
    // Returns once ours is active again.
    virtual void VisitAnotherWindow() = 0;
    // The keys of a composed character: where the system composes from the
    // keys themselves they are pressed, else the character they make is sent
    // as the system's input delivers it.
    virtual void Compose(const std::string& keys, const std::string& composed) = 0;
    // Minimises the window and restores it, as the task bar does; returns
    // once it is active again.
    virtual void MinimiseAndRestore() = 0;
    // Puts `text` on the clipboard as another program copies it, then
    // presses Ctrl+V; returns once the clipboard holds it.
    virtual void Paste(const std::string& text) = 0;

    virtual std::string FocusedName() = 0;
    virtual std::string SeriesText() = 0;
    virtual std::string SeriesHighlight() = 0;
    virtual bool SeriesListOpen() = 0;
    virtual bool MenuOpen() = 0;
    virtual Names Listed() = 0;
    virtual int SelectedResult() = 0;
    virtual std::string EditorText(const std::string& key) = 0;
    virtual std::string EditorHighlight(const std::string& key) = 0;
    virtual int EditorCaret(const std::string& key) = 0;

    virtual void Pause(int milliseconds) = 0;
};

// The devices every case runs on.
const std::vector<Device>& CaseDevices();
// The cases.
const std::vector<WindowCase>& WindowCases();

// Runs the case on a freshly started window, reporting through GoogleTest.
void RunWindowCase(const WindowCase& windowCase, WindowDriver& driver);

// For a suite's INSTANTIATE_TEST_SUITE_P: every case, and its name.
std::vector<const WindowCase*> EveryWindowCase();
struct CaseName {
    template <typename ParamInfo> std::string operator()(const ParamInfo& info) const {
        return info.param->name;
    }
};

} // namespace pic::test::cases
