#include "SeriesCombo.h"

#include "EditSelection.h"
#include "Panel.h"
#include "WideText.h"
#include "Win32Keys.h"
#include "WindowProcedures.h"

#include <commctrl.h>
#include <cstdlib>
#include <utility>

namespace pic::win32ui {

SeriesCombo::SeriesCombo(HWND parent, std::function<void()> changedByUser)
    : changedByUser_(std::move(changedByUser)) {
    combo_ = CreateWindowExW(0, L"COMBOBOX", L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN |
                                 CBS_AUTOHSCROLL,
                             0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo_, &info);
    field_ = info.hwndItem;
    list_ = info.hwndList;
    Subclass(combo_, [this](UINT message, WPARAM wParam, LPARAM) {
        return HandleComboMessage(message, wParam);
    });
    Subclass(field_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return HandleFieldMessage(message, wParam, lParam);
    });
    SendMessageW(combo_, CB_SETMINVISIBLE, form::kSeriesListVisibleItems, 0);
}

void SeriesCombo::SetItems(const std::vector<std::u16string>& items) {
    items_ = items;
    for (const std::u16string& item : items_) {
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
    }
}

void SeriesCombo::SelectQuietly(int position) {
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    reports_.SelectedQuietly(Position());
}

int SeriesCombo::Position() const {
    return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
}

void SeriesCombo::SetBounds(const RECT& field, int itemHeight) {
    SendMessageW(combo_, CB_SETITEMHEIGHT, 0, itemHeight);
    // A drop-down combo box's window height is that of the field and its list.
    MoveWindow(combo_, field.left, field.top, field.right - field.left,
               field.bottom - field.top + form::kSeriesListVisibleItems * itemHeight + 2, TRUE);
}

std::optional<LRESULT> SeriesCombo::HandleComboMessage(UINT message, WPARAM wParam) {
    if (message == WM_MOUSEWHEEL) {
        return HandleWheel(wParam);
    }
    if (message != kReflectedCommand) {
        return std::nullopt;
    }
    // The system's combo box reports only the user's selections: the
    // program's own (CB_SETCURSEL) raise nothing.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        ReportIfChanged(Position());
    }
    // The user's edits other than typing and Backspace (Delete, a cut, a
    // paste, an undo) leave no item selected, whether or not the system's
    // list follows the field; the list box's own selection is set so that
    // the field keeps its text, its highlight and its undo.
    if (HIWORD(wParam) == CBN_EDITCHANGE && !settingField_) {
        DeselectKeepingField();
    }
    return 0;
}

void SeriesCombo::DeselectKeepingField() {
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    reports_.SelectedQuietly(-1);
}

// The system combo box passes on the field's change only when it did not set
// the text itself, which it may not tell apart from an undo: the undo
// deselects here whatever the box reports.
// The menu's edits (its Undo, Cut, Paste, Delete) leave no item selected, as
// every edit but a completion does, whether or not the box reports them.
LRESULT SeriesCombo::ShowFieldMenu(WPARAM wParam, LPARAM lParam) {
    const std::wstring before = WindowText(field_);
    const LRESULT result = DefSubclassProc(field_, WM_CONTEXTMENU, wParam, lParam);
    if (WindowText(field_) != before) {
        DeselectKeepingField();
    }
    return result;
}

void SeriesCombo::UndoInField() {
    if (SendMessageW(field_, EM_CANUNDO, 0, 0) != FALSE) {
        SendMessageW(field_, EM_UNDO, 0, 0);
    }
    DeselectKeepingField();
}

void SeriesCombo::ReportIfChanged(int position) {
    if (reports_.Reported(position)) {
        changedByUser_();
    }
}

std::optional<LRESULT> SeriesCombo::HandleFieldMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) {
        return HandleWheel(wParam);
    }
    if (message == WM_CONTEXTMENU) {
        return ShowFieldMenu(wParam, lParam);
    }
    if (message == WM_SYSCHAR && character_.CharacterDropped()) {
        return 0; // Alt+Backspace's, handled as its key
    }
    const bool handled = ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
                          HandleFieldKey(message, wParam, lParam)) ||
                         (message == WM_CHAR && HandleFieldCharacter(wParam));
    return handled ? std::optional<LRESULT>(0) : std::nullopt;
}

// The system's field steps and deletes a UTF-16 unit at a time, splitting
// a surrogate pair or a letter from its combining marks. Where a plain
// Delete or step would, it goes over the whole character instead; the
// deletion through the field's own replace, so that its undo keeps it.
bool SeriesCombo::StepOrDeleteWholeCharacter(WPARAM virtualKey) {
    if ((virtualKey != VK_DELETE && virtualKey != VK_LEFT && virtualKey != VK_RIGHT) ||
        KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) {
        return false;
    }
    const form::FieldText field = CurrentField();
    if (field.selectionLength > 0) {
        return false;
    }
    const int stop = form::StepCaretInSeriesField(field, virtualKey != VK_LEFT).cursor;
    if (std::abs(stop - field.cursor) <= 1) {
        return false; // one unit: the system's own step or delete
    }
    if (virtualKey == VK_DELETE) {
        SendMessageW(field_, EM_SETSEL, static_cast<WPARAM>(field.cursor), stop);
        SendMessageW(field_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    } else {
        SetFieldHighlight(stop, stop);
    }
    return true;
}

bool SeriesCombo::HandleFieldKey(UINT message, WPARAM virtualKey, LPARAM flags) {
    character_.KeyPressed();
    if (message == WM_KEYDOWN && StepOrDeleteWholeCharacter(virtualKey)) {
        return true;
    }
    const bool alt = message == WM_SYSKEYDOWN && (flags & (1 << 29)) != 0;
    switch (form::ActionInSeriesField(KeyOf(virtualKey), alt, virtualKey == VK_F4)) {
    case form::SeriesKeyAction::Nothing:
        // Enter closes the open list without a pick: the field's choice stands.
        if (KeyOf(virtualKey) == form::Key::Enter) {
            SendMessageW(combo_, CB_SHOWDROPDOWN, FALSE, 0);
        }
        character_.DropCharacter();
        return true;
    case form::SeriesKeyAction::ToggleList: {
        const bool open = SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
        SendMessageW(combo_, CB_SHOWDROPDOWN, open ? FALSE : TRUE, 0);
        return true;
    }
    case form::SeriesKeyAction::Backspace:
        form::ShowSeriesFieldEdit(form::BackspaceInSeriesField(CurrentField()), reports_, *this);
        character_.DropCharacter();
        return true;
    case form::SeriesKeyAction::Undo:
        UndoInField();
        character_.DropCharacter();
        return true;
    case form::SeriesKeyAction::SelectAll:
        // Handled here: the system's field would hand the Ctrl+A character to
        // the list's completion, which matches no item and deselects the one chosen.
        Select(field_, 0, -1);
        character_.DropCharacter();
        return true;
    case form::SeriesKeyAction::Step: // the system's list steps as the rule says
    case form::SeriesKeyAction::Default:
        return false;
    }
    return false;
}

// The system's drop-down list ignores the wheel; a focused one steps an item
// per notification, as the arrow keys do, and searches when it changed.
LRESULT SeriesCombo::HandleWheel(WPARAM wParam) {
    const form::Key key = form::SeriesWheelKey(GET_WHEEL_DELTA_WPARAM(wParam));
    if (GetFocus() != field_ || key == form::Key::Other) {
        return 0;
    }
    // With none selected, the list's caret marks the item selected last.
    const int current = static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0));
    const int position =
        form::SteppedSeriesPosition(key, Position(), current, static_cast<int>(items_.size()));
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    Select(field_, 0, -1);
    ReportIfChanged(position);
    return 0;
}

bool SeriesCombo::HandleFieldCharacter(WPARAM character) {
    if (character_.CharacterDropped()) {
        return true;
    }
    if (!form::IsTypedCharacter(TypedTextOf(KeyText(character)))) {
        return false;
    }
    form::ShowSeriesFieldEdit(form::TypeIntoSeriesField(items_, CurrentField(), Position(),
                                                        static_cast<char16_t>(character)),
                              reports_, *this);
    return true;
}

form::FieldText SeriesCombo::CurrentField() const {
    const EditSelection selection = SelectionOf(field_);
    form::FieldText text{ToU16(WindowText(field_)), selection.end, 0, 0};
    if (selection.end > selection.start) {
        text.selectionStart = selection.start;
        text.selectionLength = selection.end - selection.start;
    }
    return text;
}

void SeriesCombo::SelectPosition(int position) {
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

void SeriesCombo::SetFieldText(const std::u16string& text) {
    settingField_ = true;
    SetWindowTextW(field_, ToWide(text).c_str());
    settingField_ = false;
}

void SeriesCombo::SetFieldHighlight(int anchor, int caret) {
    Select(field_, anchor, caret);
}

void SeriesCombo::ReportChangedByUser(int /*position*/) {
    changedByUser_();
}

} // namespace pic::win32ui
