/*
 * Maps a key, a wheel turn or a focus cause to what an editor should do, from the arguments alone
 * and with no state kept.
 */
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
    case Key::CtrlBackspace:
        return EditorKeyAction::Refuse;
    case Key::Undo:
        return EditorKeyAction::Undo;
    // Backspace and Ctrl+A come here too, so the editor handles them itself.
    default:
        return EditorKeyAction::Edit;
    }
}

int WheelStep(bool editorHasFocus, int delta) {
    if (!editorHasFocus || delta == 0) {
        return 0;
    }
    // Only the sign counts: 120 and 360 both give +1.
    return delta > 0 ? +1 : -1;
}

bool SelectsAllOnFocus(FocusCause cause) {
    return cause == FocusCause::Keyboard || cause == FocusCause::ButtonPair;
}

} // namespace pic::form
