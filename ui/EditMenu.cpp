#include "EditMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

namespace pic::ui {

void ShowEditMenu(QLineEdit& edit, const QPoint& at, const EditMenuActions& actions) {
    QMenu* menu = edit.createStandardContextMenu();
    // The standard menu's actions, by the texts Qt gives them (in the user's language).
    const auto named = [](const QAction* action, const char* text) {
        return action->text().startsWith(QCoreApplication::translate("QLineEdit", text));
    };
    for (QAction* action : menu->actions()) {
        if (named(action, "&Paste")) {
            action->disconnect();
            QObject::connect(action, &QAction::triggered, &edit, actions.paste);
        } else if (named(action, "&Undo")) {
            action->disconnect();
            action->setEnabled(actions.canUndo);
            QObject::connect(action, &QAction::triggered, &edit, actions.undo);
        } else if (named(action, "&Redo")) {
            menu->removeAction(action);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

} // namespace pic::ui
