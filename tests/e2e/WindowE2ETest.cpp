// The built window, driven through the display and read over the
// accessibility bus. Every case starts the program afresh on an installation
// of its own; what a case expects to stay the same is checked only after a
// later input of the same case has visibly been handled, so no case depends
// on the machine's speed.
#include "ToolSession.h"
#include "WindowFrames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace pic::e2e {
namespace {

using Names = std::vector<std::string>;

const std::string kAll = "All PIC\u00ae series";
const std::string k18 = "18 series PIC\u00ae";
const std::string k16 = "16 series PIC\u00ae";

// Two devices of each series; the values rise from the small ones to the big.
void AddDevices(ToolSession& tool) {
    tool.AddDevice("P10F200.KDI", {"16", "256", "1", "0", "0", "0", "0", "0", "0", "0"});
    tool.AddDevice("P12F675.KDI", {"64", "1024", "6", "4", "10", "128", "0", "0", "0", "0"});
    tool.AddDevice("P16F84A.KDI", {"68", "1024", "13", "0", "0", "64", "0", "0", "0", "0"});
    tool.AddDevice("P16F877A.KDI", {"368", "8192", "33", "8", "10", "256", "1", "0", "1", "2"});
    tool.AddDevice("P18F452.KDI", {"1536", "16384", "34", "8", "10", "256", "1", "0", "1", "2"});
    tool.AddDevice("P18F4550.KDI", {"2048", "16384", "35", "13", "10", "256", "1", "1", "1", "2"});
}

const Names kEvery = {"P10F200.KDI",  "P12F675.KDI", "P16F84A.KDI",
                      "P16F877A.KDI", "P18F452.KDI", "P18F4550.KDI"};
const Names k18Devices = {"P18F452.KDI", "P18F4550.KDI"};
const Names k16Devices = {"P16F84A.KDI", "P16F877A.KDI"};
// With the HPWM minimum at 2.
const Names kEveryWithHpwm = {"P16F877A.KDI", "P18F452.KDI", "P18F4550.KDI"};
const Names k16WithHpwm = {"P16F877A.KDI"};

bool WaitForText(const Accessible& control, const std::string& text) {
    return WaitUntil([&] { return control.Text() == text; });
}

void ExpectListed(const ToolSession& tool, const Names& expected) {
    EXPECT_TRUE(tool.WaitForListed(expected)) << ::testing::PrintToString(tool.Listed());
}

// Clicks Search and waits for the list it gives.
void Search(ToolSession& tool, const Names& expected) {
    const ScreenRect button = tool.SearchButton().Extents();
    tool.input.Click(button.CentreX(), button.CentreY());
    ExpectListed(tool, expected);
}

// Input is handled in order: once a Tab has moved the focus, everything
// typed or clicked before it has been handled.
void AwaitHandled(ToolSession& tool) {
    const std::string before = tool.FocusedName();
    tool.input.Key("Tab");
    EXPECT_TRUE(WaitUntil([&] { return tool.FocusedName() != before; })) << "Tab from " << before;
}

class WindowE2ETest : public ::testing::Test {
protected:
    void SetUp() override { AddDevices(tool); }
    ToolSession tool;
};

TEST_F(WindowE2ETest, EnterInTheSeriesFieldPicksNothingAndSearchesNothing) {
    tool.StartAndShowWindow();
    tool.SetMinimum("HPWM", "2");
    ASSERT_TRUE(tool.TabTo("Series"));
    // The 16 series' name onto the clipboard, then back to all series.
    tool.input.Key("Down");
    tool.input.Key("Down");
    EXPECT_TRUE(WaitForText(tool.SeriesField(), k16));
    tool.input.Key("ctrl+a");
    tool.input.Key("ctrl+c");
    tool.input.Key("Up");
    tool.input.Key("Up");
    ExpectListed(tool, kEveryWithHpwm);
    tool.input.Key("ctrl+a");
    tool.input.Key("ctrl+v");
    EXPECT_TRUE(WaitForText(tool.SeriesField(), k16));
    tool.input.Key("Return");
    AwaitHandled(tool); // leaving the field picks nothing either
    ExpectListed(tool, kEveryWithHpwm);
    Search(tool, kEveryWithHpwm);
}

TEST_F(WindowE2ETest, ContextMenuActsOnTheSelectionAndTheCaret) {
    tool.StartAndShowWindow();
    const Accessible ports = tool.Editor("PORTS");
    // "1234" typed, the caret after the first digit, "23" selected.
    const auto selectTwoThree = [&] {
        tool.SetMinimum("PORTS", "1234");
        tool.input.Key("Home");
        tool.input.Key("Right");
        tool.input.Key("shift+Right");
        tool.input.Key("shift+Right");
        EXPECT_TRUE(WaitUntil([&] { return ports.SelectedText() == "23"; }));
    };
    selectTwoThree();
    EXPECT_TRUE(tool.ChooseFromContextMenu(ports, "Delete"));
    EXPECT_TRUE(WaitForText(ports, "14")) << ports.Text();

    selectTwoThree();
    EXPECT_TRUE(tool.ChooseFromContextMenu(ports, "Copy"));
    tool.input.Key("End");
    tool.input.Key("ctrl+v");
    EXPECT_TRUE(WaitForText(ports, "123423")) << "Copy took the selection: " << ports.Text();

    selectTwoThree();
    tool.input.Key("ctrl+c");
    tool.input.Key("End");
    tool.input.Key("Left");
    tool.input.Key("Left"); // the caret after "12"
    EXPECT_TRUE(WaitUntil([&] { return ports.Caret() == 2 && ports.SelectedText().empty(); }));
    EXPECT_TRUE(tool.ChooseFromContextMenu(ports, "Paste"));
    EXPECT_TRUE(WaitForText(ports, "122334")) << ports.Text();

    // Opened and dismissed: the next digit goes in at the caret.
    tool.SetMinimum("PORTS", "12");
    EXPECT_FALSE(tool.ChooseFromContextMenu(ports, "no such item"));
    tool.input.Type("3");
    EXPECT_TRUE(WaitForText(ports, "123")) << ports.Text();
}

// Holding the mouse button on the upper half of a button pair: one step on
// the press, more while it is held, none once it is released or while the
// pointer is off the pair. The exact timing is the window tests' business.
// As a screen reader meets them: each editor a spin button named by its
// feature, with its value, range and step; its pair two named buttons that
// press; the series field named as its list.
TEST_F(WindowE2ETest, AScreenReaderMeetsEachControlByItsRoleNameAndValue) {
    tool.StartAndShowWindow();
    const std::pair<const char*, double> steps[] = {
        {"MAXRAM", 128}, {"MAXCODE", 256}, {"PORTS", 1}, {"ADC", 1},  {"ADRES", 1},
        {"EEPROM", 32},  {"UART", 1},      {"USB", 1},   {"MSSP", 1}, {"HPWM", 1},
    };
    for (const auto& [key, step] : steps) {
        const Accessible editor = tool.Editor(key);
        const std::optional<Accessible::Value> value = editor.ValueShown();
        ASSERT_TRUE(value.has_value()) << key;
        EXPECT_EQ(value->current, 0) << key;
        EXPECT_EQ(value->minimum, 0) << key;
        EXPECT_EQ(value->maximum, 2147483647.0) << key;
        EXPECT_EQ(value->step, step) << key;
        for (const bool upper : {true, false}) {
            const Accessible button = tool.PairButton(key, upper);
            EXPECT_EQ(button.ActionNames(), std::vector<std::string>{"Press"}) << button.Name();
            EXPECT_GT(button.Extents().height, 0) << button.Name();
        }
    }
    const Accessible maxram = tool.Editor("MAXRAM");
    ASSERT_TRUE(tool.PairButton("MAXRAM", true).Do("Press"));
    EXPECT_TRUE(WaitUntil([&] { return maxram.Text() == "128"; })) << maxram.Text();
    EXPECT_EQ(maxram.ValueShown()->current, 128);
    ASSERT_TRUE(tool.PairButton("MAXRAM", false).Do("Press"));
    EXPECT_TRUE(WaitUntil([&] { return maxram.Text() == "0"; })) << maxram.Text();
    EXPECT_EQ(tool.SeriesField().Name(), "Series");
    EXPECT_EQ(tool.ResultList().Name(), "Matching devices");
}

TEST_F(WindowE2ETest, HeldButtonRepeatsPausesOffThePairAndStopsOnRelease) {
    tool.StartAndShowWindow();
    const Accessible ports = tool.Editor("PORTS");
    const ScreenRect pair = tool.PairButton("PORTS", true).Extents();
    const auto value = [&] { return std::stoi("0" + ports.Text()); };
    // Whether the value stays the same for half a second, within the usual limit.
    const auto settles = [&] {
        int last = value();
        auto since = std::chrono::steady_clock::now();
        return WaitUntil([&] {
            const int now = value();
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(500);
        });
    };
    tool.input.MoveTo(pair.CentreX(), pair.y + 2);
    tool.input.Press();
    EXPECT_TRUE(WaitUntil([&] { return value() >= 1; })) << "a step on the press";
    EXPECT_TRUE(tool.WaitForFocus(ports)) << "a press on the pair focuses the editor";
    EXPECT_TRUE(WaitUntil([&] { return value() >= 3; })) << "repeats while held";

    tool.input.MoveTo(ports.Extents().x + 5, pair.y + 2); // off the pair, button held
    EXPECT_TRUE(settles()) << "paused off the pair";
    const int paused = value();
    tool.input.MoveTo(pair.CentreX(), pair.y + 2);
    EXPECT_TRUE(WaitUntil([&] { return value() > paused; })) << "resumes on the pair";

    tool.input.Release();
    EXPECT_TRUE(settles()) << "stops on release";
    const int released = value();
    AwaitHandled(tool);
    EXPECT_EQ(value(), released);
    ExpectListed(tool, kEvery);
}

TEST_F(WindowE2ETest, ValueThatIsNoNumberShowsTheErrorBoxAndKeepsEarlierNames) {
    tool.AddDevice("P16F88.KDI", {"12K", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    tool.StartAndShowWindow();
    tool.SetMinimum("MAXRAM", "1");
    const ScreenRect button = tool.SearchButton().Extents();
    tool.input.Click(button.CentreX(), button.CentreY());
    const std::optional<ToolSession::BoxSeen> box = tool.WaitForBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, kBoxTitle);
    EXPECT_EQ(box->text, "'12K' is not a valid integer value.");
    EXPECT_EQ(tool.Listed(), (Names{"P10F200.KDI", "P12F675.KDI", "P16F84A.KDI", "P16F877A.KDI"}));

    tool.input.Key("Return"); // dismissed by keyboard
    EXPECT_TRUE(WaitUntil([&] { return !tool.Box().has_value(); }));
    EXPECT_TRUE(WaitUntil([&] { return tool.FocusedName() == "Search"; }))
        << "the focus goes back to Search, not " << tool.FocusedName();
    ASSERT_TRUE(tool.TabTo("Series"));
    tool.input.Key("Down"); // 18 series: the broken file is not read
    ExpectListed(tool, k18Devices);
    EXPECT_FALSE(tool.Box().has_value());
}

TEST(StartUpE2E, MissingEntryShowsThePlainBoxAndEndsWithoutTheWindow) {
    ToolSession tool;
    AddDevices(tool);
    tool.SetEntry(ToolSession::Entry::Missing);
    tool.Start();
    const std::optional<ToolSession::BoxSeen> box = tool.WaitForBox();
    ASSERT_TRUE(box.has_value()) << "the box is on the bus as an alert";
    EXPECT_EQ(box->title, kBoxTitle);
    EXPECT_EQ(box->text, "Cannot find Kestrel IDE");
    for (const Accessible& window : tool.Application().Children()) {
        EXPECT_NE(window.Name(), kWindowTitle) << "the main window is never shown";
    }
    tool.input.Key("Escape");
    EXPECT_EQ(tool.WaitForExit(), std::optional<int>(0)) << tool.Log();
}

TEST(StartUpE2E, MissingPathShowsThePlainBoxBeforeTheWindow) {
    ToolSession tool;
    AddDevices(tool);
    tool.SetEntry(ToolSession::Entry::WithoutPath);
    tool.Start();
    const std::optional<ToolSession::BoxSeen> box = tool.WaitForBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Cannot find Kestrel IDE");
    for (const Accessible& window : tool.Application().Children()) {
        EXPECT_NE(window.Name(), kWindowTitle) << "the window comes after the box";
    }
    tool.input.Key("Return");
    EXPECT_TRUE(tool.WaitForWindow());
    EXPECT_TRUE(tool.WaitForFocus(tool.ResultList()));
    EXPECT_EQ(tool.Listed(), Names{})
        << "the root folder holds no device files; the current folder does";
}

// The frame, title bar included, centred on the screen (to a pixel, as
// halving an odd size allows), and left there: the first paint's centring
// must not run again.
void ExpectFrameCentred(const std::string& title) {
    WindowFrames frames;
    const ScreenRect screen = frames.Screen();
    std::optional<ScreenRect> frame;
    ASSERT_TRUE(WaitUntil([&] { return (frame = frames.FrameOf(title)).has_value(); })) << title;
    const auto centred = [&](const ScreenRect& at) {
        return std::abs(2 * at.x + at.width - screen.width) <= 2 &&
               std::abs(2 * at.y + at.height - screen.height) <= 2;
    };
    // The window is framed first and centred by its frame after.
    EXPECT_TRUE(WaitUntil([&] { return centred(*(frame = frames.FrameOf(title))); }))
        << title << " frame at " << frame->x << "," << frame->y << " " << frame->width << "x"
        << frame->height << " on " << screen.width << "x" << screen.height;
}

// The value of `key` in the installed desktop file; "" without one.
std::string DesktopFileValue(const std::string& key) {
    std::ifstream file(PIC_DESKTOP_FILE);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// A dock groups the running window with its launcher and icon by the
// window's class on X11 and by the desktop file's name on Wayland.
TEST_F(WindowE2ETest, TheWindowsClassNamesItsDesktopFile) {
    tool.StartAndShowWindow();
    WindowFrames frames;
    std::optional<std::pair<std::string, std::string>> names;
    ASSERT_TRUE(WaitUntil([&] { return (names = frames.ClassOf(kWindowTitle)).has_value(); }));
    const std::string desktopName = std::filesystem::path(PIC_DESKTOP_FILE).stem().string();
    EXPECT_EQ(desktopName, "orbis-pic-search-tool");
    EXPECT_EQ(DesktopFileValue("StartupWMClass"), desktopName);
    EXPECT_EQ(names->second, desktopName) << "the class of instance " << names->first;
}

TEST_F(WindowE2ETest, TheWindowsFrameIsCentredOnTheScreen) {
    tool.StartAndShowWindow();
    ExpectFrameCentred(kWindowTitle);
}

TEST(StartUpE2E, ThePlainBoxsFrameIsCentredOnTheScreen) {
    ToolSession tool;
    tool.SetEntry(ToolSession::Entry::WithoutPath);
    tool.Start();
    ASSERT_TRUE(tool.WaitForBox().has_value());
    ExpectFrameCentred(kBoxTitle);
    tool.input.Key("Return");
    EXPECT_TRUE(tool.WaitForWindow());
}

// Alt+F4 closes the window at once, the series list open or not, as the
// system's combo box lets it: not the list first and the window on a second.
TEST(ClosingE2E, AltF4WithTheSeriesListOpenClosesTheWindow) {
    ToolSession tool;
    AddDevices(tool);
    tool.StartAndShowWindow();
    ASSERT_TRUE(tool.WaitForFocus(tool.ResultList()));
    tool.input.Key("Tab");
    tool.input.Key("Tab");
    ASSERT_TRUE(tool.WaitForFocus(tool.SeriesList()));
    tool.input.Key("alt+Down");
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<Accessible> list = tool.SeriesList().Find(ATSPI_ROLE_LIST);
        return list && list->Has(ATSPI_STATE_SHOWING);
    }));
    tool.input.Key("alt+F4");
    EXPECT_EQ(tool.WaitForExit(), std::optional<int>(0)) << tool.Log();
}

} // namespace
} // namespace pic::e2e
