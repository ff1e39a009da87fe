/*
 * Checks three decisions about the number editors as tables of input and expected answer: what a
 * key does, which way the wheel steps, and which causes of focus select the text. All three are
 * plain functions of their arguments, so no window is needed and the rows do not affect one
 * another.
 */
#include "form/EditorKeys.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

// Nothing and Refuse are different answers: MinimumEditorFlow swallows both keys but beeps only
// for the refused one.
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

// The sign of the delta alone decides: 960, eight times 120, still steps once, and -7 is a full
// step down.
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

} // namespace
} // namespace pic::form
