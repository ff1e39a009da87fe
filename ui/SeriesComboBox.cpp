#include "SeriesComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace pic::ui {

namespace {

// A printable character typed without Ctrl or Meta. The texts of Tab,
// Escape, Delete ("\x7f" on X11) and the clipboard shortcuts are control
// characters, so they keep their usual meaning.
bool IsTypedCharacter(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

// The keys that open and close the list, as on the system's drop-down list.
bool IsListToggle(const QKeyEvent& key) {
    const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
    return (arrow && (key.modifiers() & Qt::AltModifier)) || key.key() == Qt::Key_F4;
}

} // namespace

SeriesComboBox::SeriesComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the completion below replaces Qt's own
    // Qt picks the item the field's text names when the field loses the focus
    // and reports it as the user's choice; leaving the field after a paste
    // must select nothing new and search nothing.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    setMaxVisibleItems(8);
    // The wheel must not pull the focus in: it changes the series only while
    // the field already has the focus.
    setFocusPolicy(Qt::StrongFocus);
    view()->installEventFilter(this);

    connect(this, &QComboBox::currentIndexChanged, this, [this] { changedSinceReport_ = true; });
    connect(this, &QComboBox::activated, this, &SeriesComboBox::reportIfChanged);
}

void SeriesComboBox::selectQuietly(int index) {
    setCurrentIndex(index);
    changedSinceReport_ = false;
}

// The open list moves its highlight with the arrow keys; here that selects
// the item at once, as the system's drop-down list does. Alt+Up, Alt+Down
// and F4 close it without a choice.
bool SeriesComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress && !forwardingToView_) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (IsListToggle(*keyEvent)) {
            hidePopup();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            forwardingToView_ = true;
            QCoreApplication::sendEvent(view(), event);
            forwardingToView_ = false;
            followPopupHighlight();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The field's keys arrive here: the line edit is only the combo box's focus
// proxy, and the combo box hands keys to it directly.
void SeriesComboBox::keyPressEvent(QKeyEvent* event) {
    if (IsListToggle(*event)) {
        showPopup(); // opening the list chooses nothing
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // no meaning here: neither a pick of the typed text nor a search
        return;
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        backspaceInField();
        event->accept();
        return;
    }
    if (IsTypedCharacter(*event)) {
        typeIntoField(event->text());
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void SeriesComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

// Completes the text before the highlighted part plus the typed character
// to the first item it begins; else the character goes in as typed.
void SeriesComboBox::typeIntoField(const QString& typed) {
    QLineEdit* field = lineEdit();
    const QString before =
        field->hasSelectedText() ? field->text().left(field->selectionStart()) : field->text();
    const QString search = before + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.startsWith(search, Qt::CaseInsensitive)) {
            const int previous = currentIndex();
            setCurrentIndex(i);
            changedSinceReport_ = false;
            field->setText(search + item.mid(search.size()));
            field->setSelection(static_cast<int>(field->text().size()),
                                -static_cast<int>(item.size() - search.size()));
            if (i != previous) {
                emit selectionChangedByUser(i);
            }
            return;
        }
    }
    // No item begins so: the character goes in as typed, and no item is selected.
    field->insert(typed);
    deselectKeepingText();
}

void SeriesComboBox::backspaceInField() {
    QLineEdit* field = lineEdit();
    if (field->hasSelectedText()) {
        field->del();
    } else {
        field->backspace();
    }
    deselectKeepingText();
}

// Qt empties the field when the selection goes; the text must stay.
void SeriesComboBox::deselectKeepingText() {
    QLineEdit* field = lineEdit();
    const QString text = field->text();
    const int cursor = field->cursorPosition();
    setCurrentIndex(-1);
    changedSinceReport_ = false;
    field->setText(text);
    field->setCursorPosition(cursor);
}

void SeriesComboBox::reportIfChanged(int index) {
    const bool changed = changedSinceReport_;
    changedSinceReport_ = false;
    if (changed && index >= 0) {
        emit selectionChangedByUser(index);
    }
}

void SeriesComboBox::followPopupHighlight() {
    const int row = view()->currentIndex().row();
    if (row >= 0 && row != currentIndex()) {
        setCurrentIndex(row);
        reportIfChanged(row);
    }
}

} // namespace pic::ui
