#pragma once

#include <functional>

class QKeyEvent;
class QLineEdit;
class QPoint;

namespace pic::ui {

// What the system's edit does for its menu's Paste and Undo.
struct EditMenuActions {
    std::function<void()> paste;
    std::function<void()> undo;
    bool canUndo = false;
};

// Shows `edit`'s standard menu at `at` with the system edit's Paste and Undo
// in place of Qt's, and no Redo, which the system's edit has not; each entry
// answers its underlined letter, as the system edit's menu (Undo, Cut, Copy,
// Paste, Delete, Select All). The menu deletes itself once closed.
void ShowEditMenu(QLineEdit& edit, const QPoint& at, const EditMenuActions& actions);

// Where the keyboard opens the menu: at the caret, on the screen.
QPoint CaretOnScreen(const QLineEdit& edit);

// Shift+F10 and the Menu key, which open the menu from the keyboard.
bool OpensEditMenu(const QKeyEvent& event);

} // namespace pic::ui
