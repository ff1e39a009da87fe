// The criterion editors of the Win32 window under real keys and mouse.
#include "Win32Input.h"
#include "Win32WindowHarness.h"
#include "core/criteria/FeatureTable.h"
#include "support/DeviceText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace pic::test {
namespace {

class Win32CriteriaTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.AddDevice("P18F4550.KDI", PlainKeyLines());
        harness.Open();
        window = harness.window.get();
    }

    HWND Editor(std::size_t row) const { return window->CriterionRows()[row]->Handle(); }
    std::wstring Text(std::size_t row) const { return TextOf(Editor(row)); }

    // Handles what was sent, then proves it with a Tab away and back.
    void Handled(std::size_t row) {
        input::Key(VK_TAB);
        ASSERT_TRUE(harness.PumpUntil([&] { return !HasFocus(Editor(row)); }));
        input::Key(VK_TAB, input::Shift);
        ASSERT_TRUE(harness.PumpUntil([&] { return HasFocus(Editor(row)); }));
    }

    POINT PairPoint(std::size_t row, bool upper) const {
        const HWND pair = window->CriterionRows()[row]->ButtonsHandle();
        RECT client;
        GetClientRect(pair, &client);
        return input::OnScreen(pair, client.right / 2, upper ? 2 : client.bottom - 2);
    }

    Win32WindowHarness harness;
    win32ui::TfmMain* window = nullptr;
};

TEST_F(Win32CriteriaTest, TabSelectsTheValueSoTypingReplacesItAndArrowKeysStep) {
    harness.TabTo(Editor(0));
    EXPECT_EQ(HighlightOf(Editor(0)), (Highlight{0, 1}));
    input::Type(L"1536");
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(0) == L"1536"; }));
    const struct {
        WORD key;
        const wchar_t* text;
    } keys[] = {{VK_UP, L"1664"},    {VK_DOWN, L"1536"}, {VK_DOWN, L"1408"},
                {VK_PRIOR, L"1408"}, {VK_NEXT, L"1408"}, {VK_RETURN, L"1408"}};
    for (const auto& key : keys) {
        input::Key(key.key);
        Handled(0);
        EXPECT_EQ(Text(0), key.text) << "after key " << key.key;
    }
    EXPECT_EQ(harness.files.searches, 1) << "an editor's key searched";
    EXPECT_EQ(window->CriterionRows()[0]->Value(), 1408);
}

TEST_F(Win32CriteriaTest, AStepUpFromZeroGivesEachFeaturesStep) {
    // MAXRAM, MAXCODE, PORTS, ADC, ADRES, EEPROM, UART, USB, MSSP, HPWM
    const std::wstring steps[] = {L"128", L"256", L"1", L"1", L"1", L"32", L"1", L"1", L"1", L"1"};
    static_assert(std::size(steps) == kFeatureCount);
    for (std::size_t row = 0; row < kFeatureCount; ++row) {
        harness.TabTo(Editor(row));
        input::Key(VK_UP);
        const std::wstring& step = steps[row];
        EXPECT_TRUE(harness.PumpUntil([&] { return Text(row) == step; }))
            << FeatureTable[row].key << " shows "
            << std::string(Text(row).begin(), Text(row).end());
        input::Key(VK_DOWN);
        input::Key(VK_DOWN);
        EXPECT_TRUE(harness.PumpUntil([&] { return Text(row) == L"0"; })) << "below 0";
    }
}

TEST_F(Win32CriteriaTest, TypingKeepsTheTextAWholeNumberInRange) {
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
    } rows[] = {
        {L"007", L"7"},
        {L"12a .,", L"12"}, // refused: a letter, a blank, the separators
        {L"-5", L"5"},      // "-" reads as 0, then 5
        {L"2147483647", L"2147483647"},
        {L"21474836470", L"0"}, // beyond the 32-bit range
    };
    harness.TabTo(Editor(2));
    for (const auto& row : rows) {
        input::Type(row.typed);
        Handled(2);
        EXPECT_EQ(Text(2), row.shown)
            << "typed " << std::string(row.typed, row.typed + wcslen(row.typed));
        // Tab back selected the value: the next row replaces it.
        EXPECT_EQ(HighlightOf(Editor(2)), (Highlight{0, static_cast<int>(Text(2).size())}));
    }
}

TEST_F(Win32CriteriaTest, DeletingTheSelectedValueShowsZeroWithTheCaretInFront) {
    harness.TabTo(Editor(1));
    input::Type(L"512");
    Handled(1);
    input::Key(VK_DELETE);
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(1) == L"0"; }));
    EXPECT_EQ(HighlightOf(Editor(1)), (Highlight{0, 0}));
}

TEST_F(Win32CriteriaTest, PastedTextIsRewrittenAsTheNumberItReads) {
    const auto paste = [&](const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(window->Handle()));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::copy(text.c_str(), text.c_str() + text.size() + 1,
                  static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        harness.TabTo(Editor(5));
        input::Key('V', input::Ctrl);
        Handled(5);
    };
    wchar_t thousands[4] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, thousands, 4);
    paste(std::wstring(L"1") + thousands + L"024");
    EXPECT_EQ(Text(5), L"1024");
    paste(L"12K");
    EXPECT_EQ(Text(5), L"0");
}

TEST_F(Win32CriteriaTest, HoldingTheButtonPairStepsOnThePressRepeatsAndStopsOnRelease) {
    input::MoveTo(PairPoint(2, true));
    input::LeftDown();
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(2) != L"0"; }));
    EXPECT_TRUE(HasFocus(Editor(2))) << "the press did not focus the editor";
    ASSERT_TRUE(harness.PumpUntil([&] { return std::stoi(Text(2)) >= 4; })) << "no repeat";

    // Off the pair the repeat pauses; back on it goes on.
    input::MoveTo(input::CentreOf(window->ListBox1));
    harness.Pump(150);
    const std::wstring paused = Text(2);
    harness.Pump(500);
    EXPECT_EQ(Text(2), paused) << "stepped while the pointer was off the pair";
    input::MoveTo(PairPoint(2, true));
    const int resumedFrom = std::stoi(paused);
    EXPECT_TRUE(harness.PumpUntil([&] { return std::stoi(Text(2)) > resumedFrom; }));

    input::LeftUp();
    harness.Pump(150);
    const std::wstring released = Text(2);
    harness.Pump(500);
    EXPECT_EQ(Text(2), released) << "stepped after the release";

    // The lower half steps down, never below 0.
    input::MoveTo(PairPoint(2, false));
    input::LeftDown();
    EXPECT_TRUE(harness.PumpUntil([&] { return Text(2) == L"0"; }));
    harness.Pump(300);
    input::LeftUp();
    harness.Settle();
    EXPECT_EQ(Text(2), L"0");
    EXPECT_EQ(harness.files.searches, 1) << "stepping searched";
}

// Another window of the program taking the mouse while the pair is held (a
// list opening, a drag): the release then goes to that window, so the pair
// must stop on losing the capture or it repeats for ever.
TEST_F(Win32CriteriaTest, LosingTheMouseWhileThePairIsHeldStopsTheRepeat) {
    const HWND pair = window->CriterionRows()[2]->ButtonsHandle();
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, window->Handle(),
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    input::MoveTo(PairPoint(2, true));
    input::LeftDown();
    ASSERT_TRUE(harness.PumpUntil([&] { return std::stoi(Text(2)) >= 3; })) << "no repeat";
    ASSERT_EQ(GetCapture(), pair);

    // SetCapture tells the pair (WM_CAPTURECHANGED) before it returns.
    SetCapture(other);
    const std::wstring stopped = Text(2);
    harness.Pump(600);
    EXPECT_EQ(Text(2), stopped) << "the repeat went on after the pair lost the mouse";

    input::LeftUp();
    harness.Settle();
    EXPECT_EQ(Text(2), stopped) << "stepped after the release";
    ReleaseCapture();
    DestroyWindow(other);

    // The pair takes the next press as ever: a click steps once.
    input::Click(PairPoint(2, true));
    const std::wstring next = std::to_wstring(std::stoi(stopped) + 1);
    EXPECT_TRUE(harness.PumpUntil([&] { return Text(2) == next; }))
        << "shows " << std::string(Text(2).begin(), Text(2).end());
    harness.Settle();
    EXPECT_EQ(harness.files.searches, 1) << "stepping searched";
}

// When each step showed, while the pair is held: a slow machine only makes
// the steps come later, so the bounds below hold on any machine, and a
// repeat that kept its first 400 ms delay (a timer never re-armed at 100 ms)
// or started at 100 ms fails them.
TEST_F(Win32CriteriaTest, TheRepeatComesAt400MsThenEvery100Ms) {
    input::MoveTo(PairPoint(2, true));
    std::vector<ULONGLONG> steps;
    input::LeftDown();
    std::wstring shown = Text(2);
    harness.PumpUntil([&] {
        if (Text(2) != shown) {
            shown = Text(2);
            steps.push_back(GetTickCount64());
        }
        return steps.size() >= 8;
    });
    input::LeftUp();
    harness.Settle();
    ASSERT_GE(steps.size(), 8u) << "the repeat stopped";
    EXPECT_GE(steps[1] - steps[0], 350u) << "the first repeat came before 400 ms";
    ULONGLONG quickest = steps[2] - steps[1];
    for (std::size_t i = 2; i + 1 < steps.size(); ++i) {
        quickest = std::min(quickest, steps[i + 1] - steps[i]);
    }
    EXPECT_LT(quickest, 300u) << "the repeats after the first kept the 400 ms delay";
}

// Down from 0 changes nothing, so what the focus selected stays selected.
TEST_F(Win32CriteriaTest, APressOnThePairOfAnUnfocusedEditorSelectsItsText) {
    ASSERT_FALSE(HasFocus(Editor(2)));
    input::MoveTo(PairPoint(2, false));
    harness.Pump(50);
    input::LeftDown();
    ASSERT_TRUE(harness.PumpUntil([&] { return HasFocus(Editor(2)); }));
    input::LeftUp();
    harness.Settle();
    EXPECT_EQ(Text(2), L"0");
    EXPECT_EQ(HighlightOf(Editor(2)), (Highlight{0, 1}));
}

TEST_F(Win32CriteriaTest, EachQuickClickOnThePairStepsOnce) {
    for (int click = 0; click < 3; ++click) {
        input::Click(PairPoint(0, true));
    }
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(0) == L"384"; }))
        << "shows " << std::string(Text(0).begin(), Text(0).end());
    harness.Pump(600);
    EXPECT_EQ(Text(0), L"384") << "a click repeated";
}

// What the screen shows over a window: the share of its pixels in a colour.
double ShareOnScreen(HWND window, COLORREF colour) {
    RECT rect;
    GetWindowRect(window, &rect);
    HDC screen = GetDC(nullptr);
    int matching = 0;
    int all = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            matching += GetPixel(screen, x, y) == colour ? 1 : 0;
            ++all;
        }
    }
    ReleaseDC(nullptr, screen);
    return all == 0 ? 0.0 : static_cast<double>(matching) / all;
}

TEST_F(Win32CriteriaTest, TheButtonPairStaysOnScreenWhileTheEditorIsTypedInto) {
    const HWND pair = window->CriterionRows()[0]->ButtonsHandle();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_GT(ShareOnScreen(pair, face), 0.3) << "the pair is not drawn at start";
    harness.TabTo(Editor(0));
    input::Type(L"12345");
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(0) == L"12345"; }));
    harness.Pump(200);
    EXPECT_GT(ShareOnScreen(pair, face), 0.3) << "the editor drew over its pair";
}

TEST_F(Win32CriteriaTest, TheWheelStepsTheEditorThatHasTheFocus) {
    harness.TabTo(Editor(0));
    input::MoveTo(input::CentreOf(Editor(0)));
    input::Wheel(+1);
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(0) == L"128"; }));
    input::Wheel(+1);
    input::Wheel(-1);
    input::Wheel(+1);
    ASSERT_TRUE(harness.PumpUntil([&] { return Text(0) == L"256"; }));
}

} // namespace
} // namespace pic::test
