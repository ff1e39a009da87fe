#include "SeriesCombo.h"

#include "EditMenu.h"
#include "QtKeys.h"
#include "form/PastedLine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

namespace pic::ui {

namespace {

// The texts of Tab, Escape, Delete ("\x7f" on X11) and the clipboard
// shortcuts are no typing, so they keep their usual meaning.
bool IsTypedCharacter(const QKeyEvent& key) {
    return form::IsTypedCharacter(TypedTextOf(key, key.text().toStdU16String()));
}

std::vector<std::u16string> Items(const QComboBox& combo) {
    std::vector<std::u16string> items;
    items.reserve(static_cast<std::size_t>(combo.count()));
    for (int i = 0; i < combo.count(); ++i) {
        items.push_back(combo.itemText(i).toStdU16String());
    }
    return items;
}

} // namespace

SeriesCombo::SeriesCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    undo_.emplace(*lineEdit());
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the completion below replaces Qt's own
    // Qt picks the item the field's text names when the field loses the focus
    // and reports it as the user's choice; leaving the field after a paste
    // must select nothing new and search nothing.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    setMaxVisibleItems(form::kSeriesListVisibleItems);
    setFocusPolicy(Qt::StrongFocus); // no focus by the wheel
    view()->installEventFilter(this);
    lineEdit()->installEventFilter(this);

    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            lastSelected_ = index;
        }
    });
    // The user's edits other than typing and Backspace (Delete, a cut, a
    // paste) leave no item selected, as the system's drop-down list does;
    // text the program or Qt sets forgets the undo, as the system's edit does.
    connect(lineEdit(), &QLineEdit::textEdited, this, &SeriesCombo::fieldEditedByUser);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!settingField_ && !undo_->Undoing() && text.toStdU16String() != undo_->Seen().text) {
            undo_->Forget();
        }
    });
    // A pick highlights the field whole (Qt has just set its text).
    connect(this, &QComboBox::activated, this, [this](int index) {
        lineEdit()->selectAll();
        reportIfChanged(index);
    });
}

void SeriesCombo::selectQuietly(int index) {
    setCurrentIndex(index);
    reports_.SelectedQuietly(currentIndex());
}

// The open list keeps the keyboard in the field, as the system's drop-down
// list does: typing completes and Backspace edits the field, the stepping
// keys select at once, and Enter closes the list keeping the selection.
// Alt+Up, Alt+Down and F4 close it without a choice.
bool SeriesCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::ContextMenu) {
        showFieldMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // As the system's combo box: Tab closes the open list and moves on,
        // and Alt+F4 closes the window, not just the list.
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            hidePopup();
            focusNextPrevChild(keyEvent->key() == Qt::Key_Tab);
            return true;
        }
        if (keyEvent->key() == Qt::Key_F4 && keyEvent->modifiers() == Qt::AltModifier) {
            hidePopup();
            window()->close();
            return true;
        }
        switch (ActionInSeriesField(*keyEvent)) {
        case form::SeriesKeyAction::ToggleList:
            hidePopup();
            return true;
        case form::SeriesKeyAction::Nothing:
            if (KeyOf(*keyEvent) == form::Key::Enter) {
                hidePopup(); // no pick: the field's choice stands
            }
            return true;
        case form::SeriesKeyAction::Step:
        case form::SeriesKeyAction::Backspace:
        case form::SeriesKeyAction::SelectAll:
        case form::SeriesKeyAction::Undo:
            keyPressEvent(keyEvent);
            return true;
        case form::SeriesKeyAction::Default:
            if (IsTypedCharacter(*keyEvent)) {
                keyPressEvent(keyEvent);
                return true;
            }
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The field's keys arrive here: the line edit is only the combo box's focus
// proxy, and the combo box hands keys to it directly.
void SeriesCombo::keyPressEvent(QKeyEvent* event) {
    if (OpensEditMenu(*event)) {
        showFieldMenu(CaretOnScreen(*lineEdit()));
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteLine();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteToEnd();
        event->accept();
        return;
    }
    switch (ActionInSeriesField(*event)) {
    case form::SeriesKeyAction::ToggleList:
        showPopup(); // opening the list chooses nothing
        event->accept();
        return;
    case form::SeriesKeyAction::Nothing:
        event->accept();
        return;
    case form::SeriesKeyAction::Backspace:
        backspaceInField();
        event->accept();
        return;
    case form::SeriesKeyAction::Step:
        stepSelection(KeyOf(*event));
        event->accept();
        return;
    case form::SeriesKeyAction::SelectAll:
        lineEdit()->selectAll();
        event->accept();
        return;
    case form::SeriesKeyAction::Undo:
        undoInField();
        event->accept();
        return;
    case form::SeriesKeyAction::Default:
        break;
    }
    if (IsTypedCharacter(*event)) {
        typeIntoField(event->text());
        event->accept();
        return;
    }
    if (IsCharacterWithMeta(*event) || IsUnboundCtrlLetter(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// What the input method composed is typed as a key's character is: each
// character completes. Its text still being composed shows as Qt shows it.
void SeriesCombo::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || event->replacementLength() != 0) {
        QComboBox::inputMethodEvent(event);
        return;
    }
    for (const QChar character : commit) {
        const std::u16string typed(1, character.unicode());
        if (form::IsTypedCharacter({typed})) {
            typeIntoField(QString(character));
        }
    }
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QComboBox::inputMethodEvent(&composing);
    }
    event->accept();
}

// Opening the list highlights the field's text whole, as the system's
// drop-down list does, so that typing into the open list starts afresh.
void SeriesCombo::showPopup() {
    QComboBox::showPopup();
    lineEdit()->selectAll();
}

// The list closes with the field's text highlighted whole, as the system's
// drop-down list leaves it, however it closes. Qt also closes it, open or
// not, as the window is minimised: the highlight then stays as it was.
void SeriesCombo::hidePopup() {
    const bool open = view()->isVisible();
    QComboBox::hidePopup();
    if (open) {
        lineEdit()->selectAll();
    }
}

// Only while the field has the focus: the wheel must not pull the focus in.
void SeriesCombo::wheelEvent(QWheelEvent* event) {
    const form::Key key = form::SeriesWheelKey(event->angleDelta().y());
    if (!hasFocus() || key == form::Key::Other) {
        event->ignore();
        return;
    }
    stepSelection(key);
    event->accept();
}

form::FieldText SeriesCombo::fieldText() const {
    const QLineEdit* field = lineEdit();
    form::FieldText text{field->text().toStdU16String(), field->cursorPosition(), 0, 0};
    if (field->hasSelectedText()) {
        text.selectionStart = field->selectionStart();
        text.selectionLength = static_cast<int>(field->selectedText().size());
    }
    return text;
}

void SeriesCombo::typeIntoField(const QString& typed) {
    form::ShowSeriesFieldEdit(form::TypeIntoSeriesField(Items(*this), fieldText(), currentIndex(),
                                                        typed.front().unicode()),
                              reports_, *this);
}

void SeriesCombo::backspaceInField() {
    form::ShowSeriesFieldEdit(form::BackspaceInSeriesField(fieldText()), reports_, *this);
}

// The item at `position` selected as the program, and shown current in the
// list. It comes before the field's text in an edit: Qt empties the field
// when the selection goes.
void SeriesCombo::SelectPosition(int position) {
    setCurrentIndex(position);
    showSelectionInList();
}

void SeriesCombo::SetFieldText(const std::u16string& text) {
    lineEdit()->setText(QString::fromStdU16String(text));
}

void SeriesCombo::SetFieldHighlight(int anchor, int caret) {
    if (anchor == caret) {
        lineEdit()->setCursorPosition(caret);
    } else {
        lineEdit()->setSelection(anchor, caret - anchor);
    }
}

void SeriesCombo::ReportChangedByUser(int position) {
    emit selectionChangedByUser(position);
}

void SeriesCombo::fieldEditedByUser() {
    undo_->Edited();
    deselectKeepingField();
}

// The clipboard's text up to its first line break, as the system's
// single-line edit pastes it; an edit like any other (no series selected).
void SeriesCombo::pasteLine() {
    const std::u16string clipboard = QApplication::clipboard()->text().toStdU16String();
    lineEdit()->insert(QString::fromStdU16String(std::u16string(form::PastedLine(clipboard))));
}

// Ctrl+Delete deletes from the caret (or the highlight's start) to the end,
// as the system's edit does, where Qt's deletes a word.
void SeriesCombo::deleteToEnd() {
    QLineEdit* field = lineEdit();
    const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    if (start >= field->text().size()) {
        return;
    }
    field->setSelection(start, static_cast<int>(field->text().size()) - start);
    field->del();
}

// The field's own menu, with the system edit's Paste (the first line) and
// Undo (the field's one level, as Ctrl+Z), and no Redo.
void SeriesCombo::showFieldMenu(const QPoint& at) {
    ShowEditMenu(*lineEdit(), at,
                 {.paste = [this] { pasteLine(); },
                  .undo = [this] { undoInField(); },
                  .canUndo = undo_->CanUndo()});
}

// The system's edit reports a change on every undo, even with nothing to
// undo, so its drop-down list is left with no item selected either way.
void SeriesCombo::undoInField() {
    undo_->Undo();
    deselectKeepingField();
}

// Qt empties the field as the selection goes: the text and highlight are put back.
void SeriesCombo::deselectKeepingField() {
    if (currentIndex() < 0) {
        return;
    }
    const form::FieldText field = fieldText();
    // Qt's emptying of the field is no text the program sets: the user's
    // edit stays to be undone.
    settingField_ = true;
    setCurrentIndex(-1);
    settingField_ = false;
    reports_.SelectedQuietly(-1);
    setFieldQuietly(field);
}

// Puts the field's text and highlight back, with the caret where `field`
// has it, keeping the undo: the edit it follows is the user's.
void SeriesCombo::setFieldQuietly(const form::FieldText& field) {
    settingField_ = true;
    lineEdit()->setText(QString::fromStdU16String(field.text));
    if (field.selectionLength == 0) {
        lineEdit()->setCursorPosition(field.cursor);
    } else {
        const int start = field.selectionStart;
        const int anchor = field.cursor == start ? start + field.selectionLength : start;
        lineEdit()->setSelection(anchor, field.cursor - anchor);
    }
    settingField_ = false;
    undo_->Follow();
}

void SeriesCombo::reportIfChanged(int index) {
    if (reports_.Reported(index)) {
        emit selectionChangedByUser(index);
    }
}

// The item the key steps to, its text in the field highlighted whole (so
// that typing starts a completion afresh), and the report when it changed.
void SeriesCombo::stepSelection(form::Key key) {
    const int position = form::SteppedSeriesPosition(key, currentIndex(), lastSelected_, count());
    setCurrentIndex(position);
    lineEdit()->setText(itemText(position));
    lineEdit()->selectAll();
    showSelectionInList();
    reportIfChanged(position);
}

// The open list's highlight follows the selection the field's keys make.
void SeriesCombo::showSelectionInList() {
    view()->setCurrentIndex(model()->index(currentIndex(), modelColumn()));
}

} // namespace pic::ui
