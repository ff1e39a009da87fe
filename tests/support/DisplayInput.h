#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace pic::test {

// Input as a display delivers it. Every event enters through the window
// system into the application, which hands keys to the focus widget and the
// mouse to the widget under the pointer, exactly as on a real X11 display;
// keys carry the texts X11 gives them (Delete "\x7f", Backspace "\b", Return
// "\r", Escape "\x1b", Tab "\t", Ctrl+letter its control character).
// Positions are within `widget`, which stands for the place on the screen
// only: the event goes to whatever the user would hit there.
namespace display {

// How long a test waits for a window to show or become active: only ever a
// bound for a hang, generous enough for a busy machine.
inline constexpr int kWindowWait = 30000;

// The text X11 gives a key press with these modifiers.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers);

// Presses and releases a key on the keyboard.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types each character as its own key press (Shift where a US keyboard needs it).
void Type(const QString& text);
// Text the input method composed (a dead key and a letter, the Compose key
// and two more), committed to the focus object as Qt's input contexts do.
void Commit(const QString& text);

void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// Two clicks in quick succession: the second press comes with a double click.
void DoubleClick(QWidget* widget, QPoint at);
void Press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void Release(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// Moves the pointer with the left button held.
void DragTo(QWidget* widget, QPoint at);
// One wheel notification under the pointer; +1 turns away from the user.
void Wheel(QWidget* widget, QPoint at, int notches);

// Opens the context menu with a right click and picks the action whose text
// (without its & marks) is `action` with a left click. Returns whether the
// menu showed that action enabled.
bool ChooseFromContextMenu(QWidget* widget, QPoint at, const QString& action);

// Opens the context menu with a right click and gives every entry it shows,
// greyed or not, without its & marks and shortcut ("-" for a separator),
// then closes it with Escape.
QStringList ContextMenuEntries(QWidget* widget, QPoint at);

// The widget the keyboard addresses now.
QWidget* FocusWidget();

} // namespace display
} // namespace pic::test
