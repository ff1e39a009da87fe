#pragma once

#include <utility>

namespace pic::form {

// Where a key press and the character it goes on to send come apart (the
// Win32 window's WM_KEYDOWN, then WM_CHAR), whether that character types
// nothing because its key was handled whole. Only the key's own character:
// each key press starts afresh, so a key that sends none (Page Up, Alt+Enter)
// never takes the next key's.
class KeyCharacter {
public:
    // A key press: its character types unless DropCharacter follows.
    void KeyPressed() { drops_ = false; }
    // The key pressed was handled whole.
    void DropCharacter() { drops_ = true; }
    // The character arrives: true when it is to type nothing.
    bool CharacterDropped() { return std::exchange(drops_, false); }

private:
    bool drops_ = false;
};

} // namespace pic::form
