#pragma once

#include "form/EditorKeys.h"
#include "form/SeriesField.h"

#include <QKeyEvent>
#include <string>

namespace pic::ui {

// The key of a Qt key event, as the window's rules name it.
inline form::Key KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
        return form::Key::Up;
    case Qt::Key_Down:
        return form::Key::Down;
    case Qt::Key_PageUp:
        return form::Key::PageUp;
    case Qt::Key_PageDown:
        return form::Key::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return form::Key::Enter;
    case Qt::Key_Backspace:
        switch (event.modifiers()) {
        case Qt::NoModifier:
            return form::Key::Backspace;
        case Qt::ControlModifier:
            return form::Key::CtrlBackspace;
        case Qt::AltModifier:
            return form::Key::Undo;
        default:
            return form::Key::Other;
        }
    case Qt::Key_Z: {
        const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
        return modifiers == Qt::ControlModifier ||
                       modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
                   ? form::Key::Undo
                   : form::Key::Other;
    }
    case Qt::Key_A:
        return (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier
                   ? form::Key::SelectAll
                   : form::Key::Other;
    default:
        return form::Key::Other;
    }
}

// A key event's text, which `text` holds, with whether Ctrl or Meta was held.
inline form::TypedText TypedTextOf(const QKeyEvent& event, const std::u16string& text) {
    return {text, (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0};
}

// A character key pressed with Meta (Super), which the line edit would
// insert as typed; the system's edits type nothing with it, as with Ctrl.
inline bool IsCharacterWithMeta(const QKeyEvent& event) {
    return (event.modifiers() & Qt::MetaModifier) != 0 && !event.text().isEmpty() &&
           event.text().at(0).isPrint();
}

// A Ctrl+letter the system's edit gives no meaning, which Qt's line edit
// may take as an edit.
inline bool IsUnboundCtrlLetter(const QKeyEvent& event) {
    const int key = event.key();
    return (event.modifiers() & Qt::ControlModifier) != 0 && key >= Qt::Key_A && key <= Qt::Key_Z &&
           !form::IsEditShortcutLetter(static_cast<char>('A' + (key - Qt::Key_A)));
}

inline form::SeriesKeyAction ActionInSeriesField(const QKeyEvent& event) {
    return form::ActionInSeriesField(KeyOf(event), event.modifiers() & Qt::AltModifier,
                                     event.key() == Qt::Key_F4);
}

} // namespace pic::ui
