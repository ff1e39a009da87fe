/*
 * Drives the program's window as a user does, with pointer and key input on the display, and reads
 * back what it shows from its accessibility tree. Start comes first; after it, an action on a
 * control turns its target into a screen point with PointOf and clicks or turns the wheel there.
 * Input is handled by other processes in their own time, so the steps that open a menu, change the
 * active window or fill the clipboard wait for a visible effect and throw if it does not come. The
 * plain reads return what is shown at that moment.
 */
#include "QtWindowDriver.h"

#include "OtherWindow.h"
#include "WindowFrames.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace pic::e2e {

using test::cases::Target;

void QtWindowDriver::Start(const std::vector<test::cases::Device>& devices) {
    for (const test::cases::Device& device : devices) {
        tool_.AddDevice(device.name, device.values);
    }
    // The pointer away from the window: over an open list it would pick
    // what it hovers.
    tool_.input.MoveTo(0, 0);
    tool_.StartAndShowWindow();
}

// The keyboard map belongs to the display, not to the program, so one set by Compose would outlast
// this driver and change what later tests type.
QtWindowDriver::~QtWindowDriver() {
    try {
        if (composingMap_) {
            tool_.input.UseKeyboardMap("us", "", "");
        }
    } catch (const std::exception& error) {
        // An exception that left a destructor would end the whole test run, so the failure is only
        // printed.
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void QtWindowDriver::Key(const std::string& chord) {
    tool_.input.Key(chord);
}

void QtWindowDriver::Type(const std::string& text) {
    tool_.input.Type(text);
}

// Extents are asked for on each call, so the point is right even after the window has moved or
// been laid out again. The result is in screen coordinates.
std::pair<int, int> QtWindowDriver::PointOf(const Target& target) const {
    switch (target.control) {
    case Target::Control::Search: {
        const ScreenRect at = tool_.SearchButton().Extents();
        return {at.CentreX(), at.CentreY()};
    }
    case Target::Control::SeriesField: {
        const ScreenRect at = tool_.SeriesField().Extents();
        return {at.x + 20, at.CentreY()};
    }
    case Target::Control::SeriesArrow: {
        const ScreenRect at = tool_.SeriesList().Extents();
        // Measured from the right edge, where the arrow is: a list at x 100 and 200 wide is
        // clicked at 294.
        return {at.x + at.width - 6, at.CentreY()};
    }
    case Target::Control::SeriesItem: {
        const std::optional<Accessible> item =
            tool_.SeriesList().Find(ATSPI_ROLE_LIST_ITEM, target.key);
        if (!item) {
            throw std::runtime_error("no series item " + target.key);
        }
        const ScreenRect at = item->Extents();
        return {at.CentreX(), at.CentreY()};
    }
    case Target::Control::ResultList: {
        const ScreenRect at = tool_.ResultList().Extents();
        return {at.CentreX(), at.CentreY()};
    }
    case Target::Control::EditorText: {
        const ScreenRect at = tool_.Editor(target.key).Extents();
        return {at.x + 8, at.CentreY()};
    }
    case Target::Control::PairUpper: {
        const ScreenRect at = tool_.PairButton(target.key, true).Extents();
        // Upper and lower are both clicked on the third pixel row from their outer edge, away from
        // where they meet: with y 50 and height 10, the upper one at 52 and the lower one at 57.
        return {at.CentreX(), at.y + 2};
    }
    case Target::Control::PairLower: {
        const ScreenRect at = tool_.PairButton(target.key, false).Extents();
        return {at.CentreX(), at.y + at.height - 3};
    }
    }
    // Each case above returns or throws, so only a control value not listed gets here.
    return {0, 0};
}

void QtWindowDriver::Click(const Target& target) {
    const auto [x, y] = PointOf(target);
    tool_.input.Click(x, y);
}

// Returns once the menu shows, so that the next key goes to it.
void QtWindowDriver::RightClick(const Target& target) {
    // Forgets earlier menus before the click, so that the wait below is met by the menu this click
    // opens.
    tool_.menus.Clear();
    const auto [x, y] = PointOf(target);
    tool_.input.Click(x, y, 3);
    if (!WaitUntil([&] { return MenuOpen(); })) {
        throw std::runtime_error("a right-click showed no menu");
    }
}

// Keys pressed one by one on the map, which the program's input method
// composes into the character.
void QtWindowDriver::Compose(const std::string& keys, const std::string& /*composed*/) {
    // The flag is set before the map is changed: if the change throws halfway, the destructor
    // still puts the plain map back. Later calls find it set and keep the map.
    if (!std::exchange(composingMap_, true)) {
        tool_.input.UseKeyboardMap("us", "intl", "compose:ralt");
    }
    std::vector<std::string> names;
    std::istringstream words(keys);
    for (std::string name; words >> name;) {
        names.push_back(name);
    }
    // All names are looked up before the first key is pressed, so a skip leaves no half-composed
    // character behind. GTEST_SKIP returns from this function alone; the caller runs on.
    for (const std::string& name : names) {
        if (!tool_.input.HasKeyFor(name)) {
            // Some X servers (Debian 12's Xvfb among them) keep the map they
            // started with: setxkbmap reports success and changes nothing.
            GTEST_SKIP() << "the display's keyboard map has no key for " << name
                         << ": it did not take the US international map";
        }
    }
    for (const std::string& name : names) {
        tool_.input.Key(name);
    }
}

void QtWindowDriver::MinimiseAndRestore() {
    WindowFrames frames;
    if (!frames.Minimise(kWindowTitle) ||
        !WaitUntil([&] { return frames.Minimised(kWindowTitle); })) {
        throw std::runtime_error("the window was not minimised");
    }
    // Two views have to agree: the window manager names the window active, and the program itself
    // has handled its activation. The first can come before the second, and keys sent in between
    // could be lost.
    if (!frames.Restore(kWindowTitle) || !WaitUntil([&] {
            return frames.ActiveTitle() == kWindowTitle && tool_.Window().Has(ATSPI_STATE_ACTIVE);
        })) {
        throw std::runtime_error("the window was not restored");
    }
}

namespace {

// What xclip, another X client, reads or writes on the clipboard.
std::string ClipboardText() {
    std::string text;
    // With nothing on the clipboard xclip prints no text and its complaint is dropped, so the
    // result is empty, as it is when the command cannot start.
    if (FILE* out = ::popen("xclip -selection clipboard -o 2>/dev/null", "r")) {
        char piece[256];
        for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, out)) > 0;) {
            text.append(piece, n);
        }
        ::pclose(out);
    }
    return text;
}

} // namespace

void QtWindowDriver::Paste(const std::string& text) {
    // xclip keeps serving the text from a process of its own once it has read it.
    FILE* in = ::popen("xclip -selection clipboard -i >/dev/null 2>&1", "w");
    if (in == nullptr) {
        throw std::runtime_error("xclip did not start");
    }
    std::fwrite(text.data(), 1, text.size(), in);
    // Closing the pipe is what tells xclip that the text is complete. The clipboard is then read
    // back until it holds the text, since a paste sent earlier could insert the old contents.
    if (::pclose(in) != 0 || !WaitUntil([&] { return ClipboardText() == text; })) {
        throw std::runtime_error("xclip did not take the text");
    }
    Key("ctrl+v");
}

void QtWindowDriver::Wheel(const Target& target, int notches) {
    const auto [x, y] = PointOf(target);
    tool_.input.Wheel(x, y, notches);
}

void QtWindowDriver::VisitAnotherWindow() {
    const std::string otherTitle = "Another program";
    // Stays open until this function returns, so the way back is a real change between two
    // windows.
    OtherWindow other(otherTitle);
    WindowFrames frames;
    std::optional<ScreenRect> otherFrame;
    // A frame is there only once the window manager has taken the window over; before that there
    // is no place to click.
    if (!WaitUntil([&] { return (otherFrame = frames.FrameOf(otherTitle)).has_value(); })) {
        throw std::runtime_error("the other window was not framed");
    }
    tool_.input.Click(otherFrame->CentreX(), otherFrame->CentreY());
    if (!WaitUntil([&] { return frames.ActiveTitle() == otherTitle; })) {
        throw std::runtime_error("a click did not activate the other window");
    }
    if (!WaitUntil([&] { return !tool_.Window().Has(ATSPI_STATE_ACTIVE); })) {
        throw std::runtime_error("the window stayed active beside the other one");
    }
    // Back with a click on the instruction, which takes no focus of its own.
    const std::optional<Accessible> instruction = tool_.Window().Find(ATSPI_ROLE_LABEL);
    if (!instruction) {
        throw std::runtime_error("the window shows no instruction");
    }
    const ScreenRect at = instruction->Extents();
    tool_.input.Click(at.x + 10, at.CentreY());
    // Active once the program has handled its activation, the focus given back.
    if (!WaitUntil([&] {
            return frames.ActiveTitle() == kWindowTitle && tool_.Window().Has(ATSPI_STATE_ACTIVE);
        })) {
        throw std::runtime_error("a click on the window did not activate it");
    }
}

std::string QtWindowDriver::FocusedName() {
    return tool_.FocusedName();
}

std::string QtWindowDriver::SeriesText() {
    return tool_.SeriesField().Text();
}

std::string QtWindowDriver::SeriesHighlight() {
    return tool_.SeriesField().SelectedText();
}

bool QtWindowDriver::SeriesListOpen() {
    const std::optional<Accessible> list = tool_.SeriesList().Find(ATSPI_ROLE_LIST);
    // The list can be in the tree while it is closed, so finding it is not enough: it must be
    // showing.
    return list && list->Has(ATSPI_STATE_SHOWING);
}

bool QtWindowDriver::MenuOpen() {
    const std::optional<Accessible> menu = tool_.menus.Shown();
    // The watcher keeps the latest menu even after it has closed, so its state is asked: showing,
    // and not an object the program has already destroyed.
    return menu && menu->Has(ATSPI_STATE_SHOWING) && !menu->Has(ATSPI_STATE_DEFUNCT);
}

test::cases::Names QtWindowDriver::Listed() {
    return tool_.Listed();
}

// Rows count from 0, so the third one selected gives 2; with none selected the result is -1.
int QtWindowDriver::SelectedResult() {
    const std::vector<Accessible> items = tool_.ResultList().Children();
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (items[row].Has(ATSPI_STATE_SELECTED)) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::string QtWindowDriver::EditorText(const std::string& key) {
    return tool_.Editor(key).Text();
}

std::string QtWindowDriver::EditorHighlight(const std::string& key) {
    return tool_.Editor(key).SelectedText();
}

int QtWindowDriver::EditorCaret(const std::string& key) {
    return tool_.Editor(key).Caret();
}

void QtWindowDriver::Pause(int milliseconds) {
    // Converted before multiplying, so that the microseconds are not computed as an int, which
    // overflows above 2147483 milliseconds. A negative pause would turn into a huge one.
    g_usleep(static_cast<gulong>(milliseconds) * 1000);
}

} // namespace pic::e2e
