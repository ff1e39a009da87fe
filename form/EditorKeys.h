#pragma once

#include "Keys.h"

namespace pic::form {

// What a key does in a minimum's editor.
enum class EditorKeyAction {
    StepUp,   // the key is consumed: the caret does not move
    StepDown, // likewise
    Nothing,  // consumed, no effect (page keys; Enter: the window has no default button)
    Refuse,   // consumed with the refusal beep: Ctrl+Backspace types character 127, no word delete
    Undo,     // consumed, the character too: the one-level undo
    Edit,     // the editor's own editing, through the typing filter
};
EditorKeyAction ActionInEditor(Key key);

// A wheel notification over an editor: one step whatever its size, up (+1)
// when the wheel turned away from the user, down (-1) towards; none (0)
// unless the editor has the keyboard focus.
int WheelStep(bool editorHasFocus, int delta);

// How an editor came to have the keyboard focus.
enum class FocusCause {
    Keyboard,      // Tab, Shift+Tab, a mnemonic
    MouseInText,   // a press in its text places the caret
    ButtonPair,    // a press on its button pair
    PopupClosed,   // back from its own context menu
    WindowRegained // back from another window, such as a box
};
// Whether the editor selects its whole text, so that typing replaces the
// value: on a focus of the user's making, but not when the focus merely
// comes back, which would make a menu's action, or the next key, act on
// the whole value.
bool SelectsAllOnFocus(FocusCause cause);

} // namespace pic::form
