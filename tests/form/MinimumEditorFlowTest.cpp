/*
 * Drives the flow behind a number editor event by event, with no window. An event brings the text
 * and caret, or the characters typed, and the Answer says whether the event is used up, whether to
 * beep, whether to drop the key's character and what text to show. An Answer left at its defaults
 * leaves the event to the editor or the window. The separators come through a function that reads
 * a global, so a test can change them between two events.
 */
#include "form/MinimumEditorFlow.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

using Answer = MinimumEditorFlow::Answer;

// The fixture sets this anew for each test, so a test that swaps the separators does not affect
// the next.
Separators gSeparators;
Separators CurrentSeparators() {
    return gSeparators;
}

class MinimumEditorFlowTest : public ::testing::Test {
protected:
    MinimumEditorFlowTest() : flow(CurrentSeparators) {
        gSeparators = {u',', u'.'};
        flow.SetIncrement(128);
        flow.SetMinimum(0);
    }
    MinimumEditorFlow flow;
};

// With an increment of 128, Up turns 5 into 133. Down from 100 would give -28 and is raised to 0,
// the caret moving from 3 to 1 to stay within the shorter text. Down from 0 changes nothing, so
// show is empty, yet the key is still consumed.
TEST_F(MinimumEditorFlowTest, KeysStepSwallowOrRefuseAndLeaveTheRestToTheEditor) {
    const struct {
        const char* name;
        Key key;
        EditorText current;
        Answer answer;
    } rows[] = {
        {"Up steps by the increment, the caret kept",
         Key::Up,
         {u"5", 1},
         {.consumed = true, .show = EditorText{u"133", 1}}},
        {"Down from the minimum shows nothing new",
         Key::Down,
         {u"0", 1},
         {.consumed = true, .show = std::nullopt}},
        {"Down stops at the minimum",
         Key::Down,
         {u"100", 3},
         {.consumed = true, .show = EditorText{u"0", 1}}},
        {"Enter does nothing, its \\r included",
         Key::Enter,
         {u"5", 1},
         {.consumed = true, .dropsCharacter = true, .show = std::nullopt}},
        {"Page Down does nothing",
         Key::PageDown,
         {u"5", 1},
         {.consumed = true, .dropsCharacter = true, .show = std::nullopt}},
        {"Ctrl+Backspace is refused, its character too",
         Key::CtrlBackspace,
         {u"5", 1},
         {.consumed = true, .beep = true, .dropsCharacter = true, .show = std::nullopt}},
        {"Backspace is the editor's", Key::Backspace, {u"5", 1}, {}},
        {"Ctrl+A is the editor's", Key::SelectAll, {u"5", 1}, {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(flow.KeyPressed(row.key, row.current), row.answer) << row.name;
    }
}

// A minus passes even though the minimum is 0: typing is judged by character, and the value is
// corrected by the later check. With Ctrl nothing is refused, so shortcuts get through.
TEST_F(MinimumEditorFlowTest, TypingRefusesWhatIsNoPartOfANumberAndNothingTypedWithCtrl) {
    const Answer refused{.consumed = true, .beep = true, .show = std::nullopt};
    EXPECT_EQ(flow.Typed({u"a", false}), refused);
    EXPECT_EQ(flow.Typed({u".", false}), refused);
    EXPECT_EQ(flow.Typed({u"7", false}), Answer{});
    EXPECT_EQ(flow.Typed({u"-", false}), Answer{});
    EXPECT_EQ(flow.Typed({u"a", true}), Answer{}); // Ctrl+A's letter
    EXPECT_EQ(flow.Typed({u"\x16", true}), Answer{});
}

// A delta of -1 steps by the whole increment, 300 to 172. A delta of 0 is left alone even with the
// focus.
TEST_F(MinimumEditorFlowTest, TheWheelStepsOnlyAFocusedEditorAndOtherwiseIsLeftToTheWindow) {
    EXPECT_EQ(flow.Wheeled(false, 120, {u"0", 0}), Answer{});
    EXPECT_EQ(flow.Wheeled(true, 0, {u"0", 0}), Answer{});
    EXPECT_EQ(flow.Wheeled(true, 120, {u"0", 0}),
              (Answer{.consumed = true, .show = EditorText{u"128", 0}}));
    EXPECT_EQ(flow.Wheeled(true, -1, {u"300", 3}),
              (Answer{.consumed = true, .show = EditorText{u"172", 3}}));
}

TEST_F(MinimumEditorFlowTest, WithoutAMinimumStepsAndTheCheckGoBelowZero) {
    flow.SetMinimum(std::nullopt);
    flow.SetIncrement(1);
    EXPECT_EQ(flow.Stepped({u"0", 1}, -1), (EditorText{u"-1", 1}));
    // An empty result means that the text may stand as it is.
    EXPECT_EQ(flow.Checked({u"-7", 2}), std::nullopt);
    flow.SetMinimum(0);
    EXPECT_EQ(flow.Checked({u"-7", 2}), (EditorText{u"0", 1}));
}

// The comma first groups thousands, so "1,234" is 1234. After the swap it marks decimals and the
// same text reads as 0, while "1.234" steps by 128 to 1362.
TEST_F(MinimumEditorFlowTest, TheSeparatorsAreTheSystemsAtEachEvent) {
    EXPECT_EQ(flow.Value(u"1,234"), 1234);
    EXPECT_EQ(flow.Checked({u"1,234", 5}), (EditorText{u"1234", 4}));
    gSeparators = {u'.', u','};
    EXPECT_EQ(flow.Value(u"1,234"), 0);
    EXPECT_EQ(flow.Value(u"1.234"), 1234);
    EXPECT_EQ(flow.Stepped({u"1.234", 5}, +1), (EditorText{u"1362", 4}));
}

TEST(MinimumEditorFlow, APasteTakesTheClipboardsFirstLine) {
    EXPECT_EQ(MinimumEditorFlow::Pasted(u"12\r\n34"), u"12");
}

} // namespace
} // namespace pic::form
