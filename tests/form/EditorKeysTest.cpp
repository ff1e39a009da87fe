#include "form/EditorKeys.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

TEST(EditorKeys, ArrowsStepPageKeysAndEnterDoNothingTheRestEdits) {
    const std::pair<Key, EditorKeyAction> rows[] = {
        {Key::Up, EditorKeyAction::StepUp},      {Key::Down, EditorKeyAction::StepDown},
        {Key::PageUp, EditorKeyAction::Nothing}, {Key::PageDown, EditorKeyAction::Nothing},
        {Key::Enter, EditorKeyAction::Nothing},  {Key::Backspace, EditorKeyAction::Edit},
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

TEST(EditorKeys, SeriesFieldSwallowsEnterAndTogglesTheListWithAltArrowsAndF4) {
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
        {Key::Down, false, false, SeriesKeyAction::Default},
        {Key::Up, false, false, SeriesKeyAction::Default},
        {Key::Backspace, false, false, SeriesKeyAction::Backspace},
        {Key::Other, true, false, SeriesKeyAction::Default},
        {Key::Other, true, true, SeriesKeyAction::Default}, // Alt+F4 closes the window
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ActionInSeriesField(row.key, row.alt, row.f4), row.action)
            << static_cast<int>(row.key) << " alt " << row.alt << " f4 " << row.f4;
    }
}

} // namespace
} // namespace pic::form
