#pragma once

#include "MinimumField.h"

#include <optional>
#include <string_view>

namespace pic::form {

// The one-level undo of the system's single-line edit, kept by the Qt
// window's minimum editors; the Win32 window's editors are that system edit
// and have its own, which behaves so. Undo returns to the text before the
// latest run of the user's edits, and Undo again returns to the text it undid.
// A run is a series of insertions (typing, a paste; a selection typed over
// starts one) or of deletions, each starting where the one before left the
// caret.
// Text the program sets (the change check's rewrite, a step) forgets the
// run, as the system's edit forgets it when its text is set.
// The part of `undone` that an undo from `shown` put back, which the system's
// edit highlights: what lies between the two texts' common start and end.
struct PutBack {
    int start = 0;
    int length = 0;
};
PutBack PutBackByUndo(std::u16string_view shown, std::u16string_view undone);

class UndoBuffer {
public:
    // The user changed the text from `before` (with the caret where it
    // stood) to `after`.
    void Edited(const EditorText& before, const EditorText& after);
    // The program set the text.
    void Forget();
    bool CanUndo() const { return saved_.has_value(); }
    // The text to show for an undo of `current`, which is kept for the next
    // undo; nothing when there is nothing to undo.
    std::optional<EditorText> Undo(const EditorText& current);

private:
    enum class Kind { Insertion, Deletion };

    std::optional<EditorText> saved_;
    std::optional<EditorText> runEnd_; // the text and caret the run's latest edit left
    Kind runKind_ = Kind::Insertion;
};

} // namespace pic::form
