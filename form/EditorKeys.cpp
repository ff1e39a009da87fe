#include "EditorKeys.h"

namespace pic::form {

EditorKeyAction ActionInEditor(Key key) {
    switch (key) {
    case Key::Up:
        return EditorKeyAction::StepUp;
    case Key::Down:
        return EditorKeyAction::StepDown;
    case Key::PageUp:
    case Key::PageDown:
    case Key::Enter:
        return EditorKeyAction::Nothing;
    default:
        return EditorKeyAction::Edit;
    }
}

int WheelStep(bool editorHasFocus, int delta) {
    if (!editorHasFocus || delta == 0) {
        return 0;
    }
    return delta > 0 ? +1 : -1;
}

bool SelectsAllOnFocus(FocusCause cause) {
    return cause == FocusCause::Keyboard || cause == FocusCause::ButtonPair;
}

SeriesKeyAction ActionInSeriesField(Key key, bool alt, bool f4) {
    // Alt+F4 is not F4: it closes the window.
    if ((f4 && !alt) || (alt && (key == Key::Up || key == Key::Down))) {
        return SeriesKeyAction::ToggleList;
    }
    switch (key) {
    case Key::Enter:
        return SeriesKeyAction::Nothing;
    case Key::Backspace:
        return SeriesKeyAction::Backspace;
    default:
        return SeriesKeyAction::Default;
    }
}

} // namespace pic::form
