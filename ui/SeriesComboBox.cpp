#include "SeriesComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace pic::ui {

namespace {

bool IsTypedCharacter(const QKeyEvent& key) {
    if (key.text().isEmpty() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab ||
        key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape ||
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return false;
    }
    // Shortcuts such as Ctrl+C carry control characters: not typing.
    return key.text().front().unicode() >= 32 && key.text().front() != QChar(0x7F) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

SeriesComboBox::SeriesComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the completion below replaces Qt's own
    setMaxVisibleItems(8);
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);

    connect(this, &QComboBox::currentIndexChanged, this, [this] { changedSinceReport_ = true; });
    connect(this, &QComboBox::activated, this, &SeriesComboBox::reportIfChanged);
}

void SeriesComboBox::selectQuietly(int index) {
    setCurrentIndex(index);
    changedSinceReport_ = false;
}

bool SeriesComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QComboBox::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == view()) {
        // The open list moves its highlight with the arrow keys; here that
        // selects the item at once, as the system's drop-down list does.
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (arrow && !forwardingToView_) {
            forwardingToView_ = true;
            QCoreApplication::sendEvent(view(), event);
            forwardingToView_ = false;
            followPopupHighlight();
            return true;
        }
        return QComboBox::eventFilter(watched, event);
    }
    if (watched == lineEdit()) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            return true; // no meaning here, and no search
        }
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier) {
            backspaceInField();
            return true;
        }
        if (IsTypedCharacter(*key)) {
            return typeIntoField(key->text());
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// Completes the text before the highlighted part plus the typed character
// to the first item it begins. Returns whether the character was consumed.
bool SeriesComboBox::typeIntoField(const QString& typed) {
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
            return true;
        }
    }
    // No item begins so: the character goes in as typed, and no item is selected.
    field->insert(typed);
    deselectKeepingText();
    return true;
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
