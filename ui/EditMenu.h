#pragma once

#include <functional>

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
// in place of Qt's, and no Redo, which the system's edit has not. The menu
// deletes itself once closed.
void ShowEditMenu(QLineEdit& edit, const QPoint& at, const EditMenuActions& actions);

} // namespace pic::ui
