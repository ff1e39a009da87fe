#pragma once

#include "form/MinimumField.h"
#include "form/UndoBuffer.h"

#include <QMetaObject>

class QLineEdit;

namespace pic::ui {

// The system edit's one-level undo (form::UndoBuffer) kept for a Qt line
// edit in place of its own: it follows the edit's text and caret, takes the
// user's edits, and shows an undo as the system's edit does, the text it
// puts back highlighted.
class LineEditUndo {
public:
    explicit LineEditUndo(QLineEdit& edit);
    // The edit may outlive it while its owner is destroyed.
    ~LineEditUndo();
    LineEditUndo(const LineEditUndo&) = delete;
    LineEditUndo& operator=(const LineEditUndo&) = delete;

    // The user changed the text: the change joins the run or starts one.
    void Edited();
    // The program set the text: nothing is left to undo.
    void Forget();
    // The text or caret changed as neither: the next edit starts from here.
    void Follow();
    // The text and caret the next edit starts from.
    const form::EditorText& Seen() const { return seen_; }

    bool CanUndo() const { return buffer_.CanUndo(); }
    // Undoes, when there is something to undo; the text it sets changes
    // the edit while Undoing() is true.
    void Undo();
    bool Undoing() const { return undoing_; }

private:
    form::EditorText Current() const;

    QLineEdit& edit_;
    form::UndoBuffer buffer_;
    form::EditorText seen_;
    bool undoing_ = false;
    QMetaObject::Connection caretMoves_;
};

} // namespace pic::ui
