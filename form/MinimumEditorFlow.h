#pragma once

#include "EditorKeys.h"
#include "MinimumField.h"
#include "PastedLine.h"

#include <cstdint>
#include <optional>

namespace pic::form {

// What a minimum's editor does in answer to the user, in either window. The
// view reports each event with the text and caret it shows and does what the
// answer says; it decides nothing itself. The system's separators are read
// at each event: the user may change them while the window runs.
class MinimumEditorFlow {
public:
    struct Answer {
        bool consumed = false;          // the editor's own handling of the event does not run
        bool beep = false;              // the refusal beep
        bool dropsCharacter = false;    // the character the key goes on to send types nothing
        bool undoes = false;            // the editor's one-level undo runs
        std::optional<EditorText> show; // the program's text, which leaves nothing to undo

        bool operator==(const Answer&) const = default;
    };

    using SeparatorsSource = Separators (*)();

    explicit MinimumEditorFlow(SeparatorsSource separators) : separators_(separators) {}

    // No minimum: any whole number stands.
    void SetMinimum(std::optional<std::int32_t> minimum) { minimum_ = minimum; }
    void SetIncrement(std::int32_t increment) { increment_ = increment; }

    // The number `text` reads as (0 when it reads as none).
    std::int32_t Value(std::u16string_view text) const;

    // A key press, before the editor's own handling of it.
    Answer KeyPressed(Key key, const EditorText& current) const;
    // A key's text, before the editor types it.
    Answer Typed(const TypedText& typed) const;
    // A wheel notification over the editor.
    Answer Wheeled(bool editorHasFocus, int delta, const EditorText& current) const;
    // One step up (+1) or down (-1): the button pair's.
    std::optional<EditorText> Stepped(const EditorText& current, int direction) const;
    // The change check: after any change of the text, and on leaving the editor.
    std::optional<EditorText> Checked(const EditorText& current) const;
    // A paste: what goes in place of the selection.
    static std::u16string_view Pasted(std::u16string_view clipboard) {
        return PastedLine(clipboard);
    }

private:
    SeparatorsSource separators_;
    std::optional<std::int32_t> minimum_;
    std::int32_t increment_ = 1;
};

} // namespace pic::form
