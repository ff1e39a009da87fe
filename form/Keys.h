#pragma once

#include <string_view>

namespace pic::form {

// The keys whose meaning the window decides, whatever toolkit reports them.
// SelectAll is Ctrl+A.
enum class Key { Up, Down, PageUp, PageDown, Enter, Backspace, CtrlBackspace, SelectAll, Other };

// A key's text as the toolkit reports it, and whether Ctrl (or Meta) was
// held. A key typed with Ctrl types nothing in either field, whatever its
// text: Ctrl+A's "\x01" must not reach the series completion, nor a
// shortcut's letter the editor's typing filter.
struct TypedText {
    std::u16string_view text;
    bool control = false;

    bool TypesNothing() const { return control || text.empty(); }
};

} // namespace pic::form
