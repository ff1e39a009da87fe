#include "form/EditorKeys.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

TEST(EditorKeys, ArrowsStepPageKeysAndEnterDoNothingCtrlBackspaceIsRefusedTheRestEdits) {
    const std::pair<Key, EditorKeyAction> rows[] = {
        {Key::Up, EditorKeyAction::StepUp},
        {Key::Down, EditorKeyAction::StepDown},
        {Key::PageUp, EditorKeyAction::Nothing},
        {Key::PageDown, EditorKeyAction::Nothing},
        {Key::Enter, EditorKeyAction::Nothing},
        {Key::Backspace, EditorKeyAction::Edit},
        {Key::CtrlBackspace, EditorKeyAction::Refuse},
        {Key::SelectAll, EditorKeyAction::Edit}, // the editor's own Ctrl+A
        {Key::Other, EditorKeyAction::Edit},
    };
    for (const auto& [key, action] : rows) {
        EXPECT_EQ(ActionInEditor(key), action) << static_cast<int>(key);
    }
}

TEST(EditorKeys, TheWheelStepsOncePerNotificationWhateverItsSizeAndOnlyWithTheFocus) {
    const struct {
        bool focused;
        int delta;
        int step;
    } rows[] = {{true, 120, +1}, {true, 1, +1}, {true, 960, +1}, {true, -120, -1},
                {true, -7, -1},  {true, 0, 0},  {false, 120, 0}, {false, -120, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(WheelStep(row.focused, row.delta), row.step)
            << "focused " << row.focused << " delta " << row.delta;
    }
}

TEST(EditorKeys, OnlyAFocusOfTheUsersMakingSelectsTheWholeText) {
    const std::pair<FocusCause, bool> rows[] = {
        {FocusCause::Keyboard, true},        {FocusCause::ButtonPair, true},
        {FocusCause::MouseInText, false},    {FocusCause::PopupClosed, false},
        {FocusCause::WindowRegained, false},
    };
    for (const auto& [cause, selects] : rows) {
        EXPECT_EQ(SelectsAllOnFocus(cause), selects) << static_cast<int>(cause);
    }
}

TEST(EditorKeys, SeriesFieldSwallowsEnterAndCtrlBackspaceTogglesTheListWithAltArrowsAndF4) {
    struct Row {
        Key key;
        bool alt;
        bool f4;
        SeriesKeyAction action;
    };
    const Row rows[] = {
        {Key::Enter, false, false, SeriesKeyAction::Nothing},
        {Key::Down, true, false, SeriesKeyAction::ToggleList},
        {Key::Up, true, false, SeriesKeyAction::ToggleList},
        {Key::Other, false, true, SeriesKeyAction::ToggleList},
        {Key::Down, false, false, SeriesKeyAction::Step},
        {Key::Up, false, false, SeriesKeyAction::Step},
        {Key::PageDown, false, false, SeriesKeyAction::Step},
        {Key::PageUp, false, false, SeriesKeyAction::Step},
        {Key::Backspace, false, false, SeriesKeyAction::Backspace},
        {Key::SelectAll, false, false, SeriesKeyAction::SelectAll},
        {Key::CtrlBackspace, false, false, SeriesKeyAction::Nothing},
        {Key::Other, true, false, SeriesKeyAction::Default},
        {Key::Other, true, true, SeriesKeyAction::Default}, // Alt+F4 closes the window
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ActionInSeriesField(row.key, row.alt, row.f4), row.action)
            << static_cast<int>(row.key) << " alt " << row.alt << " f4 " << row.f4;
    }
}

TEST(EditorKeys, SeriesStepsStayOnTheListAndFromNoSelectionStartAtItsCurrentItem) {
    const struct {
        Key key;
        int from;
        int lastSelected;
        int to;
    } rows[] = {
        {Key::Down, 0, 0, 1},
        {Key::Down, 3, 3, 3},
        {Key::Up, 2, 2, 1},
        {Key::Up, 0, 0, 0},
        {Key::PageDown, 0, 0, 3},
        {Key::PageDown, 1, 1, 3},
        {Key::PageUp, 3, 3, 0},
        {Key::PageUp, 2, 2, 0},
        {Key::Other, 2, 2, 2},
        // No item selected: an arrow selects the item selected last, a page key moves from it.
        {Key::Down, -1, 1, 1},
        {Key::Up, -1, 2, 2},
        {Key::Up, -1, -1, 0},
        {Key::PageDown, -1, 0, 3},
        {Key::PageUp, -1, 2, 0},
        {Key::Other, -1, 2, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SteppedSeriesPosition(row.key, row.from, row.lastSelected, 4), row.to)
            << static_cast<int>(row.key) << " from " << row.from << " after " << row.lastSelected;
    }
    // A list longer than a page moves a page less the item kept in view.
    EXPECT_EQ(SteppedSeriesPosition(Key::PageDown, 0, 0, 20), 7);
    EXPECT_EQ(SteppedSeriesPosition(Key::PageUp, 19, 19, 20), 12);
    EXPECT_EQ(SteppedSeriesPosition(Key::Down, -1, -1, 0), -1);
}

TEST(EditorKeys, TheSeriesWheelStepsLikeTheArrows) {
    EXPECT_EQ(SeriesWheelKey(120), Key::Up);
    EXPECT_EQ(SeriesWheelKey(3), Key::Up);
    EXPECT_EQ(SeriesWheelKey(-960), Key::Down);
    EXPECT_EQ(SeriesWheelKey(0), Key::Other);
}

} // namespace
} // namespace pic::form
