#include "UndoBuffer.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace pic::form {

namespace {

// Whether `longer` is `shorter` with something put in at `at`.
bool PutIn(std::u16string_view longer, std::u16string_view shorter, int at) {
    const auto split = static_cast<std::size_t>(std::max(at, 0));
    return longer.size() > shorter.size() && split <= shorter.size() &&
           longer.starts_with(shorter.substr(0, split)) && longer.ends_with(shorter.substr(split));
}

} // namespace

PutBack PutBackByUndo(std::u16string_view shown, std::u16string_view undone) {
    std::size_t start = 0;
    while (start < shown.size() && start < undone.size() && shown[start] == undone[start]) {
        ++start;
    }
    std::size_t end = 0; // of the common end, after `start` in both
    while (end < shown.size() - start && end < undone.size() - start &&
           shown[shown.size() - 1 - end] == undone[undone.size() - 1 - end]) {
        ++end;
    }
    return {static_cast<int>(start), static_cast<int>(undone.size() - start - end)};
}

void UndoBuffer::Edited(const EditorText& before, const EditorText& after) {
    // Typing or a paste at the caret is an insertion; Delete, Backspace or a
    // cut a deletion. Anything else put text in place of a selection, which
    // the system's edit keeps as an edit of its own: it starts a run of
    // insertions.
    const bool insertion = PutIn(after.text, before.text, before.caret);
    const bool deletion = PutIn(before.text, after.text, after.caret);
    const Kind kind = deletion ? Kind::Deletion : Kind::Insertion;
    const bool continuesRun = (insertion || deletion) && runEnd_ == before && kind == runKind_;
    if (!continuesRun) {
        saved_ = before;
        runKind_ = kind;
    }
    runEnd_ = after;
}

void UndoBuffer::Forget() {
    saved_.reset();
    runEnd_.reset();
}

std::optional<EditorText> UndoBuffer::Undo(const EditorText& current) {
    if (!saved_) {
        return std::nullopt;
    }
    runEnd_.reset(); // the next edit starts a run of its own
    return std::exchange(saved_, current);
}

} // namespace pic::form
