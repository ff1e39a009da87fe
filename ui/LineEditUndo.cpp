/*
 * Holds in seen_ the text and caret from before the next edit, so Edited() can hand the buffer
 * both the old state and the one the line edit already shows.
 */
#include "LineEditUndo.h"

#include <QLineEdit>

namespace pic::ui {

LineEditUndo::LineEditUndo(QLineEdit& edit) : edit_(edit), seen_(Current()) {
    // The caret's moves by themselves; a change of the text comes with its own.
    caretMoves_ = QObject::connect(&edit_, &QLineEdit::cursorPositionChanged, &edit_, [this] {
        // While the text differs from seen_, the caret moved as part of an edit, and seen_ must
        // keep the caret from before it.
        if (edit_.text().toStdU16String() == seen_.text) {
            seen_.caret = edit_.cursorPosition();
        }
    });
}

LineEditUndo::~LineEditUndo() {
    // The connection's context is the line edit, so a surviving edit would otherwise call into a
    // destroyed object.
    QObject::disconnect(caretMoves_);
}

void LineEditUndo::Edited() {
    const form::EditorText edited = Current();
    buffer_.Edited(seen_, edited);
    seen_ = edited;
}

void LineEditUndo::Forget() {
    buffer_.Forget();
    seen_ = Current();
}

void LineEditUndo::Follow() {
    seen_ = Current();
}

void LineEditUndo::Undo() {
    const form::EditorText shown = Current();
    const auto undone = buffer_.Undo(shown);
    if (!undone) {
        return;
    }
    // setText() emits textChanged before it returns, so listeners can check Undoing() during the
    // call.
    undoing_ = true;
    edit_.setText(QString::fromStdU16String(undone->text));
    const form::PutBack putBack = form::PutBackByUndo(shown.text, undone->text);
    edit_.setSelection(putBack.start, putBack.length);
    undoing_ = false;
    seen_ = Current();
}

form::EditorText LineEditUndo::Current() const {
    return {edit_.text().toStdU16String(), edit_.cursorPosition()};
}

} // namespace pic::ui
