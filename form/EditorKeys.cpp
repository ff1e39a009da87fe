#include "EditorKeys.h"

#include "SeriesField.h"

#include <algorithm>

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
    case Key::CtrlBackspace:
        return SeriesKeyAction::Nothing;
    case Key::Backspace:
        return SeriesKeyAction::Backspace;
    case Key::SelectAll:
        return SeriesKeyAction::SelectAll;
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
        return SeriesKeyAction::Step;
    default:
        return SeriesKeyAction::Default;
    }
}

int SteppedSeriesPosition(Key key, int position, int lastSelected, int count) {
    // A page of the open list: its eight visible items less the one kept in view.
    constexpr int kPage = kSeriesListVisibleItems - 1;
    int step = 0;
    switch (key) {
    case Key::Up:
        step = -1;
        break;
    case Key::Down:
        step = +1;
        break;
    case Key::PageUp:
        step = -kPage;
        break;
    case Key::PageDown:
        step = +kPage;
        break;
    default:
        return position;
    }
    if (count <= 0) {
        return -1;
    }
    if (position < 0) {
        position = std::clamp(lastSelected, 0, count - 1);
        if (key == Key::Up || key == Key::Down) {
            return position;
        }
    }
    return std::clamp(position + step, 0, count - 1);
}

Key SeriesWheelKey(int delta) {
    if (delta == 0) {
        return Key::Other;
    }
    return delta > 0 ? Key::Up : Key::Down;
}

} // namespace pic::form
