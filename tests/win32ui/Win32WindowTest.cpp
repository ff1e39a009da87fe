// The Win32 window driven through the system's input queue and read back
// from its controls: layout, Tab, the series list and Search.
#include "Win32Input.h"
#include "Win32WindowHarness.h"
#include "WindowReading.h"
#include "core/criteria/FeatureTable.h"
#include "form/WindowDesign.h"
#include "support/DeviceText.h"
#include "support/Utf8Wide.h"
#include "win32ui/Dpi.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace pic::test {
namespace {

// The item at position 0; its length also gives the end of the highlight when the whole field is
// selected.
const std::wstring kAllSeries = L"All PIC\u00ae series";

bool StartsWith(const std::string& name, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the name is
    // never scanned.
    return name.rfind(prefix, 0) == 0;
}

// Opens the window on six complete device files and one incomplete one. Opening makes the first
// search, so the search counter stands at 1 when a test body begins, and the expected counts below
// include that one.
class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"P18F2550.KDI", "P18F452.KDI", "P16F877A.KDI", "P16F84.KDI",
                                 "P12F675.KDI", "P10F200.KDI"}) {
            harness.AddDevice(name, PlainKeyLines());
        }
        // The name starts with P16, so if a search listed this file, both the P and the P16
        // results would show it.
        harness.AddDevice("P16F54.KDI", "[INFOSTART]\r\nMAXRAM=1\r\n[INFOEND]\r\n"); // keys missing
        // Must follow the device files, or the first search would miss them.
        harness.Open();
        window = harness.window.get();
        field = window->ComboBox1->Field();
    }

    // Takes the expected names from the folder's own enumeration, because the tests compare order
    // as well as content. "P" gives the six complete devices, "P18" two of them.
    std::vector<std::string> Series(const std::string& prefix) const {
        return harness.Enumerated([&](const std::string& name) {
            return name != "P16F54.KDI" && StartsWith(name, prefix);
        });
    }

    // The position in the series list, from 0 to 3, or -1 when the text in the field belongs to no
    // item.
    int Selected() const { return window->ComboBox1->Position(); }

    // The layout of the design (left, top, width, height within the parent at
    // 96 dpi), scaled to `dpi` as the window places it.
    void ExpectDesignLayout(UINT dpi) const;

    Win32WindowHarness harness;
    // Both are borrowed: they are valid only as long as the harness keeps its window.
    win32ui::TfmMain* window = nullptr;
    HWND field = nullptr;
};

// A control's rectangle within its parent's client area, in pixels.
RECT InParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // A RECT is laid out as two POINTs, so mapping 2 points converts both corners from screen
    // coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectPlaced(HWND control, const RECT& expected, const std::string& what) {
    const RECT actual = InParent(control);
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what << ": right end";
    EXPECT_EQ(actual.bottom, expected.bottom) << what << ": bottom";
}

// The instruction's height, wrapped at the label's width in the label's font.
int WrappedHeight(HWND label, int width) {
    HDC dc = GetDC(label);
    // A fresh device context has the system font selected; without the label's own font the line
    // breaks and the height would be wrong.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring text = TextOf(label);
    RECT box{0, 0, width, 0};
    // DT_CALCRECT draws nothing and extends the box's bottom to fit the wrapped text. DT_NOPREFIX
    // measures an ampersand as an ordinary character.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    EXPECT_GT(metrics.tmHeight, 0);
    return box.bottom;
}

// The design's numbers are written out in WindowDesignTest; here the built
// window is checked against the design table, scaled.
void Win32WindowTest::ExpectDesignLayout(UINT dpi) const {
    namespace design = form::design;
    // The offset here is in design units and is added before scaling: 30 units become 45 pixels at
    // 144 dpi. The other helper below shifts by pixels, after scaling.
    const auto scaled = [&](const design::Place& place, int down = 0) {
        return win32ui::ScaledRect(place.left, place.top + down, place.width, place.height, dpi);
    };
    // A font wider than the design's may wrap the instruction to a third
    // line: the top panel, and all below it, then move down to show it whole.
    const RECT label1 = InParent(window->Label1);
    const RECT designed = scaled(design::kInstructionLabel);
    EXPECT_EQ(label1.left, designed.left);
    EXPECT_EQ(label1.top, designed.top);
    EXPECT_EQ(label1.right - label1.left, win32ui::Scaled(design::kInstructionLabel.width, dpi));
    EXPECT_LE(WrappedHeight(window->Label1, label1.right - label1.left), label1.bottom - label1.top)
        << "the instruction is cut off";
    // How many pixels the top panel is taller than designed, 0 when the instruction fits. If the
    // design scales to a bottom of 60 and the panel ends at 73, this is 13: Panel1 and the result
    // list must then sit 13 lower and the client area be 13 taller, while Panel3 and the button
    // keep their places within their parents.
    const int grown = InParent(window->Panel2).bottom - scaled(design::kTopPanel).bottom;
    EXPECT_GE(grown, 0);
    // Bottom edges are exclusive, so the 1 keeps the panel's last pixel row free for its bevel.
    EXPECT_LE(label1.bottom, scaled(design::kTopPanel).bottom + grown - 1)
        << "under the panel's bevel";
    // Moves the whole rectangle down, then lowers only its bottom edge by the extra height.
    const auto down = [&](RECT rect, int by, int taller) {
        OffsetRect(&rect, 0, by);
        rect.bottom += taller;
        return rect;
    };
    RECT client;
    GetClientRect(window->Handle(), &client);
    EXPECT_EQ(client.right, win32ui::Scaled(design::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, win32ui::Scaled(design::kClientHeight, dpi) + grown);
    ExpectPlaced(window->Panel2, down(scaled(design::kTopPanel), 0, grown), "Panel2");
    ExpectPlaced(window->Panel1, down(scaled(design::kLeftPanel), grown, 0), "Panel1");
    ExpectPlaced(window->Panel3, scaled(design::kRowsPanel), "Panel3");
    ExpectPlaced(window->Button1, scaled(design::kSearchButton), "Button1");
    ExpectPlaced(window->ListBox1, down(scaled(design::kResultList), grown, 0), "ListBox1");
    // A drop-down combo box's window also holds its list: only the field's top counts.
    const RECT combo = InParent(window->ComboBox1->Handle());
    const RECT seriesField = scaled(design::kSeriesField);
    EXPECT_EQ(combo.left, seriesField.left);
    EXPECT_EQ(combo.top, seriesField.top);
    EXPECT_EQ(combo.right - combo.left, win32ui::Scaled(design::kSeriesField.width, dpi));
    EXPECT_EQ(SendMessageW(window->ListBox1, LB_GETITEMHEIGHT, 0, 0), win32ui::Scaled(13, dpi));
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        const int top = design::kRowPitch * static_cast<int>(i);
        const auto& editor = *window->CriterionRows()[i];
        ExpectPlaced(editor.Handle(), scaled(design::kRowEditor, top), editor.Name());
        const RECT label = InParent(window->CriterionLabels()[i]);
        EXPECT_EQ(label.left, win32ui::Scaled(design::kRowLabelLeft, dpi));
        // The offset within the row is added before scaling, so the sum is rounded once, as for
        // the editors.
        EXPECT_EQ(label.top, win32ui::Scaled(top + design::kRowLabelTop, dpi));
        EXPECT_LE(label.right, win32ui::Scaled(design::kRowEditor.left, dpi))
            << "the caption runs under the editor";
        // The pair: over the interior's right end, its height, at most 15 wide.
        RECT interior;
        // The client area leaves out the editor's frame. It is mapped to the editor's parent so
        // that it can be compared with the button pair, whose rectangle is taken within its own
        // parent.
        GetClientRect(editor.Handle(), &interior);
        MapWindowPoints(editor.Handle(), GetParent(editor.Handle()),
                        reinterpret_cast<POINT*>(&interior), 2);
        const RECT pair = InParent(editor.ButtonsHandle());
        EXPECT_EQ(pair.right, interior.right);
        EXPECT_EQ(pair.top, interior.top);
        EXPECT_EQ(pair.bottom, interior.bottom);
        EXPECT_LE(pair.right - pair.left, win32ui::Scaled(design::kButtonPairMaxWidth, dpi));
    }
}

TEST_F(Win32WindowTest, StartsWithTheFirstSearchOfAllSeriesAndTheFocusOnTheResultList) {
    EXPECT_EQ(harness.Listed(), Series("P"));
    EXPECT_EQ(TextOf(field), kAllSeries);
    EXPECT_EQ(Selected(), 0);
    // All series, 18, 16, and one item that covers both 10 and 12.
    EXPECT_EQ(SendMessageW(window->ComboBox1->Handle(), CB_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE(HasFocus(window->ListBox1));
    EXPECT_EQ(TextOf(window->Handle()), L"Find a PIC\u00ae supported by Orbis");
    EXPECT_EQ(TextOf(window->Button1), L"Search");
    // Exactly one: filling the series list and selecting its first item must not search a second
    // time.
    EXPECT_EQ(harness.files.searches, 1);
    ASSERT_EQ(window->CriterionRows().size(), kFeatureCount);
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        EXPECT_EQ(TextOf(window->CriterionRows()[i]->Handle()), L"0");
        EXPECT_EQ(window->CriterionRows()[i]->Name(), FeatureTable[i].key);
        // Widening character by character is right only for ASCII keys.
        EXPECT_EQ(TextOf(window->CriterionLabels()[i]),
                  std::wstring(FeatureTable[i].key.begin(), FeatureTable[i].key.end()));
    }
}

TEST_F(Win32WindowTest, HasTheDialogFrameAndTheLayoutOfItsDesign) {
    const HWND frame = window->Handle();
    const LONG style = GetWindowLongW(frame, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // No minimise or maximise box and no sizing border: the user cannot change the window's size.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME); // no icon
    EXPECT_EQ(GetWindow(frame, GW_OWNER), nullptr);

    // Uses the density of the screen the window is on, so the case does not depend on the
    // machine's scaling.
    ExpectDesignLayout(GetDpiForWindow(frame));
}

// How far right the ink of `text` reaches, drawn in `font` from x = 0: one
// past its rightmost column of dark pixels.
int InkRight(HFONT font, const std::wstring& text) {
    constexpr int kWidth = 400;
    constexpr int kHeight = 100;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 is the top one. At 32 bits a pixel
    // the rows have no padding, and y * kWidth + x finds a pixel directly.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, kWidth, kHeight};
    // The new bitmap is zeroed, which is black; left unfilled, the whole area would count as ink.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    // GDI may batch its drawing, so it has to be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    int right = 0;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The mask drops the top byte, which holds no colour. Anything but pure white counts,
            // so the pale edge pixels of smoothed text are ink too.
            if ((pixels[y * kWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
                // One past the column, to compare with a client width: ink ending in column 41
                // gives 42, and blank text gives 0. Text beyond the bitmap is clipped, so the
                // result never exceeds 400.
                right = std::max(right, x + 1);
            }
        }
    }
    // The old objects go back first, since a bitmap should not be deleted while it is selected
    // into a device context.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return right;
}

// At every density, each criterion label is as wide as its caption's ink,
// the last letter's stroke included.
TEST_F(Win32WindowTest, EachLabelHoldsItsCaptionsInkAtEveryDensity) {
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
        RECT frame{0, 0, win32ui::Scaled(250, dpi), win32ui::Scaled(394, dpi)};
        // Sending the message by hand stands in for a move between screens, so one screen is
        // enough. Both words of the first parameter carry the density, and the second points to
        // the suggested window rectangle. The frame is not added here because only the labels are
        // measured.
        SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        harness.Settle();
        for (HWND label : window->CriterionLabels()) {
            const HFONT font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
            const std::wstring caption = TextOf(label);
            RECT client;
            GetClientRect(label, &client);
            EXPECT_GE(client.right, InkRight(font, caption)) << Utf8(caption) << " at " << dpi;
        }
    }
}

// Moved to a screen of another density, the window scales its layout and font.
TEST_F(Win32WindowTest, ScalesItsLayoutToANewDpi) {
    const UINT dpi = 144;
    RECT frame{0, 0, win32ui::Scaled(250, dpi), win32ui::Scaled(394, dpi)};
    // The layout check needs an exact client area, so the frame for the new density is added
    // around it. At 144 dpi the 250 by 394 design units are 375 by 591 pixels.
    AdjustWindowRectExForDpi(&frame, GetWindowLongW(window->Handle(), GWL_STYLE), FALSE,
                             GetWindowLongW(window->Handle(), GWL_EXSTYLE), dpi);
    // Adding the frame pushes the left and top edges below zero. This brings the corner to (10,
    // 10): a left edge of -8 moves by 18.
    OffsetRect(&frame, 10 - frame.left, 10 - frame.top);
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&frame));
    harness.Settle();
    // The density sent is passed on rather than asked of the window, whose screen has not changed.
    ExpectDesignLayout(dpi);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window->ListBox1, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    // 8 points at 144 dpi are 16 pixels. The minus sign asks for that height in the characters
    // themselves, without the internal leading.
    EXPECT_EQ(logFont.lfHeight, -MulDiv(8, dpi, 72));
    EXPECT_EQ(harness.Listed(), Series("P")) << "the results went";
}

TEST_F(Win32WindowTest, TabVisitsTheControlsInOrderAndShiftTabGoesBack) {
    const std::vector<HWND> order = window->TabOrder();
    ASSERT_EQ(order.size(), 3 + kFeatureCount);
    EXPECT_EQ(order[0], window->ListBox1);
    EXPECT_EQ(order[1], window->Button1);
    EXPECT_EQ(order[2], window->ComboBox1->Handle());
    // The focus starts on order[0], so step 1 expects order[1], and the remainder makes the last
    // step expect the list again.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        input::Key(VK_TAB);
        harness.Settle();
        EXPECT_TRUE(HasFocus(order[step % order.size()])) << "after Tab " << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        input::Key(VK_TAB, input::Shift);
        harness.Settle();
        // Counts down from the end: with 13 stops, step 1 expects index 12 and step 13 expects
        // index 0.
        EXPECT_TRUE(HasFocus(order[(order.size() - step) % order.size()]))
            << "after Shift+Tab " << step;
    }
}

TEST_F(Win32WindowTest, TypingCompletesToTheFirstItemAndSearchesItsSeries) {
    harness.TabTo(window->ComboBox1->Handle());
    // Reaching the field by Tab highlights its whole text, so the next character typed replaces
    // it.
    EXPECT_EQ(HighlightOf(field), (Highlight{0, static_cast<int>(kAllSeries.size())}));

    input::Type(L"1");
    ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == 1; }));
    // The selection alone does not show that the window is done; settling lets later messages
    // through, so that a surplus search would be counted.
    harness.Settle();
    const std::wstring eighteen = L"18 series PIC\u00ae";
    EXPECT_EQ(TextOf(field), eighteen);
    // Only the completed part is highlighted, from behind the typed character to the end.
    EXPECT_EQ(HighlightOf(field), (Highlight{1, static_cast<int>(eighteen.size())}));
    EXPECT_EQ(harness.Listed(), Series("P18"));

    // Replaces the highlighted rest, leaving "16", which is completed to the item at position 2.
    input::Type(L"6");
    ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == 2; }));
    harness.Settle();
    const std::wstring sixteen = L"16 series PIC\u00ae";
    EXPECT_EQ(TextOf(field), sixteen);
    EXPECT_EQ(HighlightOf(field), (Highlight{2, static_cast<int>(sixteen.size())}));
    EXPECT_EQ(harness.Listed(), Series("P16"));
    // The opening search and one for each of the two characters.
    EXPECT_EQ(harness.files.searches, 3);
}

TEST_F(Win32WindowTest, TextThatBeginsNoItemSelectsNoneAndSearchesNothingUntilSearch) {
    harness.TabTo(window->ComboBox1->Handle());
    input::Type(L"x");
    input::Key(VK_TAB); // handled once the focus has moved on
    ASSERT_TRUE(harness.PumpUntil([&] { return !HasFocus(window->ComboBox1->Handle()); }));
    EXPECT_EQ(TextOf(field), L"x");
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(harness.files.searches, 1);

    input::Click(input::CentreOf(window->Button1));
    // The window's handlers run inside the pump on this thread, so the condition is tested between
    // messages, when the search has already filled the list.
    ASSERT_TRUE(harness.PumpUntil([&] { return harness.files.searches == 2; }));
    // With no item selected, Search looks through every series.
    EXPECT_EQ(harness.Listed(), Series("P"));
}

TEST_F(Win32WindowTest, BackspaceRemovesTheHighlightAndSelectsNothing) {
    harness.TabTo(window->ComboBox1->Handle());
    input::Type(L"1");
    ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == 1; }));
    // Deletes the highlighted completion and leaves the typed "1". That still begins an item, but
    // must not be completed again, or the user could never shorten the text.
    input::Key(VK_BACK);
    // The absence of a search cannot be waited for. Tab queues behind Backspace, so once the focus
    // has left the field, Backspace has been handled.
    input::Key(VK_TAB);
    ASSERT_TRUE(harness.PumpUntil([&] { return !HasFocus(window->ComboBox1->Handle()); }));
    EXPECT_EQ(TextOf(field), L"1");
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(harness.files.searches, 2) << "Backspace searched";
    // The results of the last search stay, although its series is no longer selected.
    EXPECT_EQ(harness.Listed(), Series("P18"));
}

TEST_F(Win32WindowTest, ArrowKeysInTheFieldSelectAndSearchOncePerChange) {
    harness.TabTo(window->ComboBox1->Handle());
    const struct {
        WORD key;
        int selected;
        const char* prefix;
    } steps[] = {{VK_DOWN, 1, "P18"}, {VK_DOWN, 2, "P16"}, {VK_DOWN, 3, "P1"}, {VK_UP, 2, "P16"}};
    int searches = harness.files.searches;
    for (const auto& step : steps) {
        input::Key(step.key);
        ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == step.selected; }));
        harness.Settle();
        EXPECT_EQ(harness.files.searches, ++searches);
        // Position 3 covers the 10 and 12 series. The prefix "P1" in the table would also admit
        // P16 and P18, so this step builds its own filter.
        const auto expected = step.selected == 3 ? harness.Enumerated([](const std::string& n) {
            return n != "P16F54.KDI" && (StartsWith(n, "P10") || StartsWith(n, "P12"));
        })
                                                 : Series(step.prefix);
        EXPECT_EQ(harness.Listed(), expected) << "position " << step.selected;
    }
}

// The system's combo box reports a selection at either end of its list,
// where nothing changed; that searches nothing, list closed or open.
TEST_F(Win32WindowTest, EachArrowInTheOpenListStepsOneItemAndSearchesOnce) {
    harness.TabTo(window->ComboBox1->Handle());
    // Alt+Down opens the list without moving the selection, so the counting below starts from
    // position 0.
    input::Key(VK_DOWN, input::Alt);
    ASSERT_TRUE(harness.PumpUntil([&] {
        return SendMessageW(window->ComboBox1->Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    }));
    for (int position = 1; position <= 3; ++position) {
        input::Key(VK_DOWN);
        harness.Settle();
        EXPECT_EQ(Selected(), position);
        // The opening search plus one per step: 2, 3 and 4.
        EXPECT_EQ(harness.files.searches, 1 + position);
    }
    input::Key(VK_UP);
    harness.Settle();
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(harness.files.searches, 5);
    // Escape closes the list but keeps the item the arrows reached, not the one selected before it
    // opened.
    input::Key(VK_ESCAPE);
    harness.Settle();
    EXPECT_EQ(Selected(), 2);
}

TEST_F(Win32WindowTest, ArrowKeysAtEitherEndOfTheListSearchNothing) {
    harness.TabTo(window->ComboBox1->Handle());
    input::Key(VK_UP);
    harness.Settle();
    EXPECT_EQ(harness.files.searches, 1) << "Up on the first item searched";
    for (int position = 1; position <= 3; ++position) {
        input::Key(VK_DOWN);
        ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == position; }));
    }
    harness.Settle();
    // The opening search and the three steps down; the earlier Up added none.
    EXPECT_EQ(harness.files.searches, 4);
    input::Key(VK_DOWN);
    harness.Settle();
    EXPECT_EQ(harness.files.searches, 4) << "Down on the last item searched";
    input::Key(VK_F4);
    ASSERT_TRUE(harness.PumpUntil([&] {
        return SendMessageW(window->ComboBox1->Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    }));
    input::Key(VK_DOWN);
    harness.Settle();
    EXPECT_EQ(harness.files.searches, 4) << "Down on the last item of the open list searched";
    // F4 closes the list again and so confirms the selected item, which is unchanged and must not
    // be searched anew.
    input::Key(VK_F4);
    harness.Settle();
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(harness.files.searches, 4);
}

TEST_F(Win32WindowTest, ChoosingAllSeriesAgainSearchesEverySeries) {
    harness.TabTo(window->ComboBox1->Handle());
    input::Key(VK_DOWN);
    ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == 1; }));
    harness.Settle();
    EXPECT_EQ(harness.Listed(), Series("P18"));
    input::Key(VK_UP);
    ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == 0; }));
    harness.Settle();
    // Opening, Down and Up: returning to position 0 is a change like the others and needs its own
    // search.
    EXPECT_EQ(harness.files.searches, 3);
    EXPECT_EQ(harness.Listed(), Series("P"));
    EXPECT_EQ(TextOf(field), kAllSeries);
}

TEST_F(Win32WindowTest, PickingAnItemOfTheOpenListWithTheMouseSearchesItsSeries) {
    RECT combo;
    GetWindowRect(window->ComboBox1->Handle(), &combo);
    COMBOBOXINFO info{};
    // The call fails unless the structure's size is set first.
    info.cbSize = sizeof info;
    GetComboBoxInfo(window->ComboBox1->Handle(), &info);
    const RECT& button = info.rcButton;
    input::Click(input::OnScreen(window->ComboBox1->Handle(), (button.left + button.right) / 2,
                                 (button.top + button.bottom) / 2));
    ASSERT_TRUE(harness.PumpUntil([&] {
        return SendMessageW(window->ComboBox1->Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    })) << "the list did not open";
    harness.Settle();
    EXPECT_EQ(harness.files.searches, 1) << "opening the list searched";

    // Index 0 asks for the height of a list item; -1 would give that of the field.
    const int itemHeight =
        static_cast<int>(SendMessageW(window->ComboBox1->Handle(), CB_GETITEMHEIGHT, 0, 0));
    for (const int item : {1, 3}) { // the highlight follows the pointer, choosing nothing
        // Aims at the middle of the item, counted from the top of an unscrolled list: with items
        // 13 high, item 2 is hit at 26 + 6 = 32.
        input::MoveTo(input::OnScreen(info.hwndList, 10, itemHeight * item + itemHeight / 2));
        harness.Settle();
    }
    EXPECT_EQ(harness.files.searches, 1) << "moving over the list searched";
    input::Click(input::OnScreen(info.hwndList, 10, itemHeight * 2 + itemHeight / 2));
    ASSERT_TRUE(harness.PumpUntil([&] { return Selected() == 2 && harness.files.searches == 2; }));
    harness.Settle();
    // Checked again after settling, since closing the list could report the selection a second
    // time.
    EXPECT_EQ(harness.files.searches, 2);
    EXPECT_EQ(harness.Listed(), Series("P16"));
    EXPECT_EQ(TextOf(field), L"16 series PIC\u00ae");
}

TEST_F(Win32WindowTest, EnterSearchesOnlyFromSearchAndSpaceClicksIt) {
    const struct {
        HWND control;
        WORD key;
        int searches; // made by the key
    } rows[] = {{window->ListBox1, VK_RETURN, 0},
                {window->ComboBox1->Handle(), VK_RETURN, 0},
                {window->CriterionRows()[0]->Handle(), VK_RETURN, 0},
                {window->Button1, VK_RETURN, 1},
                {window->Button1, VK_SPACE, 1}};
    for (const auto& row : rows) {
        // The last row starts one stop past the button and needs nearly a full round of Tabs, so
        // the number of stops must stay within TabTo's limit of 20 presses.
        harness.TabTo(row.control);
        const int before = harness.files.searches;
        const std::wstring fieldBefore = TextOf(field);
        input::Key(row.key);
        // Serves as a marker behind the key: when the focus has moved on, the key has been
        // handled, even where it should do nothing.
        input::Key(VK_TAB);
        ASSERT_TRUE(harness.PumpUntil([&] { return !HasFocus(row.control); }));
        EXPECT_EQ(harness.files.searches - before, row.searches);
        EXPECT_EQ(TextOf(field), fieldBefore);
    }
    EXPECT_EQ(harness.Listed(), Series("P"));
}

TEST_F(Win32WindowTest, AltF4EndsTheEventLoopWithoutAQuestion) {
    input::Key(VK_F4, input::Alt);
    bool quit = false;
    // Has its own loop because the harness's pump would take WM_QUIT off the queue without
    // reporting it. It gives up after about 5 seconds of waiting.
    for (int waited = 0; waited < 5000 && !quit; waited += 10) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            quit = quit || message.message == WM_QUIT;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    EXPECT_TRUE(quit);
    // The watcher records the message boxes it dismisses, so an empty record means that closing
    // asked nothing.
    EXPECT_TRUE(harness.watcher->Seen().empty());
}

} // namespace
} // namespace pic::test
