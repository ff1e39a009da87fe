#pragma once

namespace pic::form {

// The keys whose meaning the window decides, whatever toolkit reports them.
// SelectAll is Ctrl+A.
enum class Key { Up, Down, PageUp, PageDown, Enter, Backspace, CtrlBackspace, SelectAll, Other };

// What a key does in a minimum's editor.
enum class EditorKeyAction {
    StepUp,   // the key is consumed: the caret does not move
    StepDown, // likewise
    Nothing,  // consumed, no effect (page keys; Enter: the window has no default button)
    Refuse,   // consumed with the refusal beep: Ctrl+Backspace types character 127, no word delete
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

// What a key does in the series field, besides the typed characters.
enum class SeriesKeyAction {
    Nothing,    // Enter: no pick of the typed text and no search; Ctrl+Backspace: no word delete
    ToggleList, // Alt+Up, Alt+Down, F4 (not Alt+F4): open or close the list, choosing nothing
    Backspace,  // BackspaceInSeriesField
    Step,       // Up, Down, Page Up, Page Down: SteppedSeriesPosition
    SelectAll,  // Ctrl+A: the whole text highlighted, the chosen series kept
    Default,    // the field's own editing
};
SeriesKeyAction ActionInSeriesField(Key key, bool alt, bool f4);

// The position the series list's stepping keys select, from `position` (-1
// for none) in a list of `count` items, closed or open: one item for an
// arrow, a page of the open list for the page keys, which with every item
// on one page is the first or the last. With none selected, the list still
// has its current item, the one selected last (`lastSelected`, the first
// when there was none): an arrow selects that item, a page key moves from it.
int SteppedSeriesPosition(Key key, int position, int lastSelected, int count);

// A wheel notification over the focused series field steps one item, as an
// arrow key does: up when the wheel turned away from the user, down
// towards. Other for none (a zero delta).
Key SeriesWheelKey(int delta);

} // namespace pic::form
