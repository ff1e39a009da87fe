#pragma once

#include <atspi/atspi.h>
#include <optional>
#include <string>
#include <vector>

namespace pic::e2e {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

// One object of a program's accessibility tree, read over the AT-SPI bus as
// a screen reader reads it. Every read asks the program afresh: nothing is
// cached, so what it returns is what the program shows now.
class Accessible {
public:
    explicit Accessible(AtspiAccessible* object); // takes over one reference
    Accessible(const Accessible& other);
    Accessible& operator=(const Accessible& other);
    ~Accessible();

    std::string Name() const;
    AtspiRole Role() const;
    std::vector<Accessible> Children() const;
    // The first object, depth first from this one, with the role and name.
    std::optional<Accessible> Find(AtspiRole role, const std::string& name) const;
    std::optional<Accessible> Find(AtspiRole role) const;

    // Text objects: the text, the caret's index and the selected part.
    std::string Text() const;
    int Caret() const;
    std::string SelectedText() const;

    // Value objects (a spin button): the value, its range and its step.
    struct Value {
        double current = 0, minimum = 0, maximum = 0, step = 0;
    };
    std::optional<Value> ValueShown() const;
    // The names of its actions, and one of them done, as a screen reader's
    // user asks; whether it was done.
    std::vector<std::string> ActionNames() const;
    bool Do(const std::string& action) const;

    ScreenRect Extents() const;
    bool Has(AtspiStateType state) const;
    bool Focused() const { return Has(ATSPI_STATE_FOCUSED); }
    int ProcessId() const;
    // For an application: every read of its objects asks the program.
    void KeepNothingCached() const;

private:
    AtspiAccessible* object_;
};

// The program with this process id on the bus, once it is there.
std::optional<Accessible> FindApplication(int pid);

// Popup menus are no children of their program on the bus: a screen reader
// learns of one from the event that it is shown, and so does this.
class MenuWatcher {
public:
    MenuWatcher();
    ~MenuWatcher();
    MenuWatcher(const MenuWatcher&) = delete;
    MenuWatcher& operator=(const MenuWatcher&) = delete;

    // Forgets menus shown so far.
    void Clear();
    // The latest menu shown, after the events that have come in.
    std::optional<Accessible> Shown();

private:
    static void OnShowing(AtspiEvent* event, void* self);

    AtspiEventListener* listener_;
    std::optional<Accessible> menu_;
};

} // namespace pic::e2e
