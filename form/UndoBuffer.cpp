#include "UndoBuffer.h"

#include <utility>

namespace pic::form {

void UndoBuffer::Edited(const EditorText& before, const EditorText& after) {
    const Kind kind = after.text.size() < before.text.size() ? Kind::Deletion : Kind::Insertion;
    const bool continuesRun = runEnd_ == before && kind == runKind_;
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
