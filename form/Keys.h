#pragma once

#include <string_view>

namespace pic::form {

// The keys whose meaning the window decides, whatever toolkit reports them.
// SelectAll is Ctrl+A. Undo is the system edit's one-level undo, which a
// second undo redoes: Ctrl+Z, Ctrl+Shift+Z and Alt+Backspace, in the editors
// and the series field alike (Ctrl+Y is nothing there).
enum class Key {
    Up,
    Down,
    PageUp,
    PageDown,
    Enter,
    Backspace,
    CtrlBackspace,
    SelectAll,
    Undo,
    Other
};

// A key's text as the toolkit reports it, and whether Ctrl (or Meta) was
// held. A key typed with Ctrl types nothing in either field, whatever its
// text: Ctrl+A's "\x01" must not reach the series completion, nor a
// shortcut's letter the editor's typing filter.
struct TypedText {
    std::u16string_view text;
    bool control = false;

    bool TypesNothing() const { return control || text.empty(); }
};

// Whether Ctrl and `letter` (upper case) mean something in the system's
// single-line edit: select all, copy, paste, cut and undo. Every other
// Ctrl+letter does nothing there, in the editors and the series field
// alike (Qt's line edit takes X11's Ctrl+D, E, K and U as edits).
inline constexpr bool IsEditShortcutLetter(char letter) {
    return std::string_view("ACVXZ").find(letter) != std::string_view::npos;
}

} // namespace pic::form
