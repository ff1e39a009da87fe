#include "ResultListBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

namespace pic::ui {

void ResultListBox::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (arrow && plain && count() > 0 && selectedItems().isEmpty()) {
        setCurrentRow(std::max(currentRow(), 0), QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    // The selected name, as the Win32 list copies it; with none selected,
    // nothing (Qt's own copy takes the current item, selected or not).
    if (event->matches(QKeySequence::Copy)) {
        if (const QList<QListWidgetItem*> selected = selectedItems(); !selected.isEmpty()) {
            QGuiApplication::clipboard()->setText(selected.front()->text());
        }
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace pic::ui
