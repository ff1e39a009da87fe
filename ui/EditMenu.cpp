/*
 * Reworks Qt's own context menu for a line edit: entries are found by translated text, then
 * relabelled, rewired or removed. The popup does not block, so the handlers run after ShowEditMenu
 * returns and what they capture must still be alive. Two helpers serve opening it by keyboard.
 */
#include "EditMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace pic::ui {

void ShowEditMenu(QLineEdit& edit, const QPoint& at, const EditMenuActions& actions) {
    QMenu* menu = edit.createStandardContextMenu();
    // The standard menu's actions, by the texts Qt gives them (in the user's language).
    const auto named = [](const QAction* action, const char* text) {
        // Only the start is compared, since a shortcut may follow a tab, as in "&Paste\tCtrl+V".
        return action->text().startsWith(QCoreApplication::translate("QLineEdit", text));
    };
    // Qt gives these two no letter; the system's menu underlines D and A.
    const auto letter = [](QAction* action, const char* text) {
        const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
        action->setText(QCoreApplication::translate("QLineEdit", text) +
                        (tab < 0 ? QString() : action->text().mid(tab)));
    };
    // actions() returns a copy, so removing Redo does not disturb the loop.
    for (QAction* action : menu->actions()) {
        if (named(action, "Delete")) {
            letter(action, "&Delete");
        } else if (named(action, "Select All")) {
            letter(action, "Select &All");
        }
        if (named(action, "&Paste")) {
            // Without this, Qt's own paste would run as well.
            action->disconnect();
            QObject::connect(action, &QAction::triggered, &edit, actions.paste);
        } else if (named(action, "&Undo")) {
            action->disconnect();
            // Qt set this from its own undo history, not the caller's.
            action->setEnabled(actions.canUndo);
            QObject::connect(action, &QAction::triggered, &edit, actions.undo);
        } else if (named(action, "&Redo")) {
            menu->removeAction(action);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

QPoint CaretOnScreen(const QLineEdit& edit) {
    return edit.mapToGlobal(edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
}

bool OpensEditMenu(const QKeyEvent& event) {
    // The modifiers must match exactly, so Ctrl+Shift+F10 does not count.
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
           (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier);
}

} // namespace pic::ui
