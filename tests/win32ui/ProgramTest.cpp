// The built pic-search-tool.exe as a user meets it: its own process, the
// compiler's entry in the current user's registry, input through the
// system's input queue, and the window read back from outside, as
// accessibility tools read the system's controls.
#include "RunningTool.h"
#include "Win32Input.h"
#include "WindowReading.h"
#include "support/CompilerKeyTest.h"
#include "support/DeviceText.h"
#include "support/RunProgram.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"
#include "support/Utf8Wide.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace pic::test {
namespace {

class ProgramTest : public CompilerKeyTest {
protected:
    void SetUp() override {
        CompilerKeyTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        installation.MakeFolder("includes\\KDI");
        const std::pair<const char*, const char*> devices[] = {{"P18F4550.KDI", "2048"},
                                                               {"P18F452.KDI", "1536"},
                                                               {"P18F1220.KDI", "256"},
                                                               {"P16F877A.KDI", "368"},
                                                               {"P12F675.KDI", "64"}};
        for (const auto& [name, ram] : devices) {
            std::vector<std::string> values(10, "1");
            values[0] = ram;
            installation.Write(std::string("includes\\KDI\\") + name, DeviceText(KeyLines(values)));
        }
    }
    // The compiler's key naming the installation.
    void WriteKey() {
        CompilerKeyTest::WriteKey(std::make_pair(DWORD{REG_SZ}, installation.str() + '\0'));
    }

    TempFolder installation;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ProgramTest, TheRoadOfOneSearch_ThreeStepsOfMaxramThenThe18SeriesPicked) {
    WriteKey();
    RunningTool tool;
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(WaitFor([&] { return tool.Window() != nullptr; })) << "no window";
    ASSERT_TRUE(WaitFor([&] { return tool.Listed().size() == 5; }));
    SetForegroundWindow(tool.Window());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == tool.Window(); }));

    // MAXRAM's button pair, upper half, three clicks.
    const HWND maxram = tool.Editors().at(0);
    const HWND pair = ChildrenOf(tool.Window(), L"PicSpinButtons").at(0);
    RECT half;
    GetClientRect(pair, &half);
    for (int click = 0; click < 3; ++click) {
        PointAndClick(input::OnScreen(pair, half.right / 2, 2));
    }
    ASSERT_TRUE(WaitFor([&] { return TextOf(maxram) == L"384"; }))
        << "MAXRAM shows " << TextOf(maxram).size();
    EXPECT_EQ(tool.Listed().size(), 5u) << "a step searched";

    // The series list opened with the mouse, "18 series PIC®" picked.
    // Its drop-down button at the right end of the field; the list opens as a
    // popup window of the program.
    const HWND series = tool.Series();
    RECT field;
    GetClientRect(series, &field);
    PointAndClick(input::OnScreen(series, field.right - 6, field.bottom / 2));
    HWND list = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (list = VisibleWindowOf(tool.Id(), L"ComboLBox")) != nullptr; }));
    const int itemHeight = static_cast<int>(SendMessageW(series, CB_GETITEMHEIGHT, 0, 0));
    PointAndClick(input::OnScreen(list, 10, itemHeight + itemHeight / 2));
    ASSERT_TRUE(WaitFor([&] { return SendMessageW(series, CB_GETCURSEL, 0, 0) == 1; }));
    ASSERT_TRUE(WaitFor([&] { return tool.Listed().size() == 2; }));
    EXPECT_EQ(Sorted(tool.Listed()), (std::vector<std::string>{"P18F452.KDI", "P18F4550.KDI"}));
    EXPECT_EQ(TextOf(series), L"18 series PIC\u00ae");

    // Alt+F4 closes it without a question; the program ends with 0.
    input::Key(VK_F4, input::Alt);
    EXPECT_EQ(tool.ExitCode(10000), std::optional<DWORD>(0));
}

TEST_F(ProgramTest, TypingInTheSeriesFieldAndSearchWithTheKeyboard) {
    WriteKey();
    RunningTool tool;
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(WaitFor([&] { return tool.Window() != nullptr && tool.Listed().size() == 5; }));
    SetForegroundWindow(tool.Window());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == tool.Window(); }));

    input::Key(VK_TAB);
    input::Key(VK_TAB); // the series field, its text highlighted
    input::Type(L"1");
    ASSERT_TRUE(WaitFor([&] { return tool.Listed().size() == 3; }));
    input::Key(VK_TAB); // MAXRAM, selected
    input::Type(L"1600");
    ASSERT_TRUE(WaitFor([&] { return TextOf(tool.Editors().at(0)) == L"1600"; }));
    EXPECT_EQ(tool.Listed().size(), 3u) << "typing a minimum searched";
    input::Key(VK_TAB, input::Shift);
    input::Key(VK_TAB, input::Shift); // back past the series field to Search
    input::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return tool.Listed().size() == 1; }));
    EXPECT_EQ(tool.Listed(), std::vector<std::string>{"P18F4550.KDI"});
}

TEST_F(ProgramTest, AMissingEntryShowsThePlainBoxAndTheProgramEndsWithoutItsWindow) {
    RunningTool tool;
    ASSERT_TRUE(tool.Started());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = VisibleWindowOf(tool.Id(), L"#32770")) != nullptr; }));
    EXPECT_EQ(TextOf(box), L"Orbis PIC Search Tool");
    EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), L"Cannot find Kestrel IDE");
    EXPECT_EQ(tool.Window(), nullptr);
    SetForegroundWindow(box);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == box; }));
    input::Key(VK_RETURN);
    EXPECT_EQ(tool.ExitCode(10000), std::optional<DWORD>(0));
}

// An installation under a folder named in Cyrillic, with device names that
// the ANSI code page cannot hold: the list shows each name as it is, and the
// error box names an unreadable one exactly.
class ProgramInAnyScriptTest : public CompilerKeyTest {
protected:
    void SetUp() override {
        CompilerKeyTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        base.MakeFolder(kCyrillic + "\\includes\\KDI");
        for (const std::string& name : kNames) {
            base.Write(kCyrillic + "\\includes\\KDI\\" + name, DeviceText(PlainKeyLines()));
        }
        CompilerKeyTest::WriteKey(std::make_pair(DWORD{REG_SZ}, Installation() + '\0'));
    }
    std::string Installation() const { return base.str() + "\\" + kCyrillic; }

    const std::string kCyrillic =
        "\xd0\xa3\xd1\x81\xd1\x82\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2\xd0\xba\xd0\xb0";
    const std::vector<std::string> kNames = {"P18F4550.KDI", "P18F_J\xc3\xbcrgen.KDI",
                                             "P18F_\xce\xa9.KDI",
                                             "P18F_\xe4\xb8\xad\xe6\x96\x87.KDI"};
    TempFolder base;
};

TEST_F(ProgramInAnyScriptTest, TheListShowsEachNameAsItIs) {
    RunningTool tool;
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(WaitFor([&] { return tool.Window() != nullptr && tool.Listed().size() == 4; }));
    EXPECT_EQ(Sorted(tool.Listed()), Sorted(kNames));
}

TEST_F(ProgramInAnyScriptTest, TheErrorBoxNamesAnUnreadableEntryExactly) {
    const std::string unreadable = "P10F_\xce\xa9_\xe4\xb8\xad.KDI";
    base.MakeFolder(kCyrillic + "\\includes\\KDI\\" + unreadable);
    RunningTool tool;
    ASSERT_TRUE(tool.Started());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = VisibleWindowOf(tool.Id(), L"#32770")) != nullptr; }));
    EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)),
              Wide("Cannot open file \"" + Installation() + "\\includes\\KDI\\" + unreadable +
                   "\". " + SystemTextForFolder() + "."));
    SetForegroundWindow(box);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == box; }));
    input::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return tool.Window() != nullptr; })) << "no window after the box";
}

// A screen reader names each control as the system's accessibility does:
// the editors after their rows' labels, the result list and the series list
// after labels of their own (the list by its text too).
TEST_F(ProgramTest, EveryControlIsNamedForScreenReaders) {
    WriteKey();
    RunningTool tool;
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(WaitFor([&] { return tool.Window() != nullptr && tool.Listed().size() == 5; }));
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const auto nameOf = [](HWND control) {
        IAccessible* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&object)))) {
            return std::string("(no object)");
        }
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        const bool named = object->get_accName(self, &name) == S_OK && name != nullptr;
        const std::string text = named ? Utf8(name) : "(no name)";
        SysFreeString(name);
        object->Release();
        return text;
    };
    const char* const keys[] = {"MAXRAM", "MAXCODE", "PORTS", "ADC",  "ADRES",
                                "EEPROM", "UART",    "USB",   "MSSP", "HPWM"};
    const std::vector<HWND> editors = tool.Editors();
    ASSERT_EQ(editors.size(), std::size(keys));
    for (std::size_t i = 0; i < editors.size(); ++i) {
        EXPECT_EQ(nameOf(editors[i]), keys[i]);
    }
    EXPECT_EQ(nameOf(tool.List()), "Matching devices");
    // Wine names a combo box by its text; Windows by the label before it.
    const HWND seriesLabel = GetWindow(tool.Series(), GW_HWNDPREV);
    EXPECT_EQ(ClassOf(seriesLabel), L"Static");
    EXPECT_EQ(TextOf(seriesLabel), L"Series");
    EXPECT_EQ(nameOf(ChildrenOf(tool.Window(), L"Button").at(0)), "Search");
    CoUninitialize();
}

} // namespace
} // namespace pic::test
