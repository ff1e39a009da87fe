/*
 * Drives widgets the way a display would: keys, mouse and wheel input go to top-level windows, and
 * Qt's own dispatch picks the widget that receives them. Keyboard input finds its window afresh
 * for each key, while mouse input starts from a widget and a point that is mapped into its
 * top-level window. Commit alone bypasses windows and sends to the focus object. The context menu
 * helpers queue their work on the menu before the right click that opens it.
 */
#include "DisplayInput.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace pic::test::display {

namespace {

// The characters a US keyboard types with Shift.
const QString kShifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");

// The window the keyboard goes to: the active popup, else the window of the
// focus widget, else the application's active one.
QWindow* KeyboardWindow() {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) {
        target = QApplication::focusWidget();
    }
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    // Null when the application has no popup, focus widget or active window, which is why callers
    // assert on the result before sending.
    return target != nullptr ? target->window()->windowHandle() : nullptr;
}

// The top-level window under `at` of `widget`, and the point within it.
std::pair<QWindow*, QPoint> WindowPoint(QWidget* widget, QPoint at) {
    // Child widgets normally have no native window, so the event goes to the top-level one and the
    // point moves with it: (3, 4) in a child placed at (10, 20) becomes (13, 24).
    QWidget* top = widget->window();
    return {top->windowHandle(), widget->mapTo(top, at)};
}

} // namespace

QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QStringLiteral("\t");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        break;
    }
    // Between Space and AsciiTilde, Qt's key codes equal the ASCII codes, so the cast below yields
    // the character itself.
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde) {
        return {}; // arrows, Home, End, page keys, modifiers: no text
    }
    const char16_t c = static_cast<char16_t>(key);
    if (modifiers & Qt::ControlModifier) {
        // Control with a key from '@' to '_' gives a control character: C is 0x43, and 0x43 & 0x1f
        // is 3. Other keys keep their own character.
        return c >= u'@' && c <= u'_' ? QString(QChar(c & 0x1f)) : QString(QChar(c));
    }
    const bool letter = c >= u'A' && c <= u'Z';
    // Letter key codes are the capitals, so without Shift 32 is added: 65 'A' becomes 97 'a'.
    // Shift changes nothing but letters here; a shifted symbol needs its own key code.
    return letter && !(modifiers & Qt::ShiftModifier) ? QString(QChar(c + 32)) : QString(QChar(c));
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) {
        key = Qt::Key_Backtab; // what X11 reports for Shift+Tab
    }
    QWindow* window = KeyboardWindow();
    Q_ASSERT(window != nullptr);
    QTest::sendKeyEvent(QTest::Click, window, key, KeyText(key, modifiers), modifiers);
}

void Type(const QString& text) {
    for (const QChar c : text) {
        const bool upper = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const Qt::KeyboardModifiers modifiers =
            upper || kShifted.contains(c) ? Qt::ShiftModifier : Qt::NoModifier;
        // Looked up for each character, since the one before may have moved the focus or opened a
        // popup.
        QWindow* window = KeyboardWindow();
        Q_ASSERT(window != nullptr);
        // The key code comes from the capital, while the text keeps the case as typed: 'a' is sent
        // as Key_A with the text "a".
        QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), modifiers);
    }
}

void Commit(const QString& text) {
    // Committed text arrives as an input method event, with no key press or release around it.
    QObject* focus = QGuiApplication::focusObject();
    Q_ASSERT(focus != nullptr);
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(focus, &event);
}

void Click(QWidget* widget, QPoint at, Qt::MouseButton button) {
    Press(widget, at, button);
    Release(widget, at, button);
}

void DoubleClick(QWidget* widget, QPoint at) {
    const auto [window, point] = WindowPoint(widget, at);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

void Press(QWidget* widget, QPoint at, Qt::MouseButton button) {
    const auto [window, point] = WindowPoint(widget, at);
    QTest::mousePress(window, button, Qt::NoModifier, point);
}

void Release(QWidget* widget, QPoint at, Qt::MouseButton button) {
    const auto [window, point] = WindowPoint(widget, at);
    QTest::mouseRelease(window, button, Qt::NoModifier, point);
}

void DragTo(QWidget* widget, QPoint at) {
    const auto [window, point] = WindowPoint(widget, at);
    // The move names no button, so a drag needs a Press before it and a Release after it.
    QTest::mouseMove(window, point);
}

void Wheel(QWidget* widget, QPoint at, int notches) {
    const auto [window, point] = WindowPoint(widget, at);
    // Angles count in eighths of a degree, 120 to a notch of 15 degrees; -2 notches give -240. The
    // pixel delta stays empty.
    QWindowSystemInterface::handleWheelEvent(window, point, window->mapToGlobal(point), QPoint(),
                                             QPoint(0, 120 * notches));
    // Delivers the event if it is still queued, so the caller can check its effect on return.
    QWindowSystemInterface::flushWindowSystemEvents();
}

QStringList ContextMenuEntries(QWidget* widget, QPoint at) {
    QStringList entries;
    // Queued before the click because a menu running its own event loop holds Click up until it
    // closes; the timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                QString text = action->text();
                text.remove(QLatin1Char('&'));
                // "&Copy\tCtrl+C" is listed as "Copy": the mnemonic mark and the shortcut after
                // the tab are dropped.
                entries.append(action->isSeparator() ? QStringLiteral("-")
                                                     : text.section(QLatin1Char('\t'), 0, 0));
            }
        }
        // Closes the menu, which lets the click below return.
        Key(Qt::Key_Escape);
    });
    Click(widget, at, Qt::RightButton);
    if (QApplication::activeWindow() == nullptr) {
        QWidget* top = widget->window();
        top->activateWindow();
        Q_UNUSED(QTest::qWaitForWindowActive(top, kWindowWait));
    }
    return entries;
}

bool ChooseFromContextMenu(QWidget* widget, QPoint at, const QString& action) {
    // The menu runs its own event loop: pick from it once it is up.
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* candidate : menu->actions()) {
            QString text = candidate->text();
            text.remove(QLatin1Char('&'));
            text = text.section(QLatin1Char('\t'), 0, 0);
            // A disabled entry counts as not found, and the first enabled match wins.
            if (text == action && candidate->isEnabled()) {
                found = true;
                Click(menu, menu->actionGeometry(candidate).center());
                return;
            }
        }
        // Reached when no entry matched; the menu must still be closed for the click below to
        // return.
        Key(Qt::Key_Escape);
    });
    Click(widget, at, Qt::RightButton);
    // A popup grabs the keyboard without taking the focus on a display, so
    // the window keeps it; the offscreen platform activates the popup itself
    // and leaves no window active once it closes.
    if (QApplication::activeWindow() == nullptr) {
        QWidget* top = widget->window();
        top->activateWindow();
        Q_UNUSED(QTest::qWaitForWindowActive(top, kWindowWait));
    }
    return found;
}

QWidget* FocusWidget() {
    return QApplication::focusWidget();
}

} // namespace pic::test::display
