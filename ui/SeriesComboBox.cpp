#include "SeriesComboBox.h"

#include "QtKeys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

namespace pic::ui {

namespace {

// A printable character typed without Ctrl or Meta. The texts of Tab,
// Escape, Delete ("\x7f" on X11) and the clipboard shortcuts are control
// characters, so they keep their usual meaning.
bool IsTypedCharacter(const QKeyEvent& key) {
    return form::IsTypedCharacter(key.text().toStdU16String()) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

std::vector<std::u16string> Items(const QComboBox& combo) {
    std::vector<std::u16string> items;
    for (int i = 0; i < combo.count(); ++i) {
        items.push_back(combo.itemText(i).toStdU16String());
    }
    return items;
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
        if (ActionInSeriesField(*keyEvent) == form::SeriesKeyAction::ToggleList) {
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
    case form::SeriesKeyAction::Default:
        break;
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

form::FieldText SeriesComboBox::fieldText() const {
    const QLineEdit* field = lineEdit();
    form::FieldText text{field->text().toStdU16String(), field->cursorPosition(), 0, 0};
    if (field->hasSelectedText()) {
        text.selectionStart = field->selectionStart();
        text.selectionLength = static_cast<int>(field->selectedText().size());
    }
    return text;
}

void SeriesComboBox::typeIntoField(const QString& typed) {
    apply(form::TypeIntoSeriesField(Items(*this), fieldText(), currentIndex(),
                                    typed.front().unicode()));
}

void SeriesComboBox::backspaceInField() {
    apply(form::BackspaceInSeriesField(fieldText()));
}

// Shows the edit: the selected item set as the program, quietly (Qt empties
// the field when the selection goes, so the text is set after it), the
// text, the highlight with the caret at its start, and the report.
void SeriesComboBox::apply(const form::SeriesFieldEdit& edit) {
    setCurrentIndex(edit.selected);
    changedSinceReport_ = false;
    QLineEdit* field = lineEdit();
    field->setText(QString::fromStdU16String(edit.field.text));
    if (edit.field.selectionLength > 0) {
        field->setSelection(edit.field.selectionStart + edit.field.selectionLength,
                            -edit.field.selectionLength);
    } else {
        field->setCursorPosition(edit.field.cursor);
    }
    if (edit.runsHandler) {
        emit selectionChangedByUser(edit.selected);
    }
}

void SeriesComboBox::reportIfChanged(int index) {
    const bool changed = changedSinceReport_;
    changedSinceReport_ = false;
    if (changed && form::RunsSeriesHandler(index)) {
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
