#include "CriterionEdit.h"

#include "Dpi.h"
#include "EditSelection.h"
#include "Panel.h"
#include "WideText.h"
#include "Win32Keys.h"
#include "WindowProcedures.h"
#include "form/WindowDesign.h"

#include <algorithm>
#include <commctrl.h>

namespace pic::win32ui {

namespace {

char16_t LocaleCharacter(LCTYPE what) {
    wchar_t text[8] = {};
    return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text, 8) > 1 ? text[0] : u'\0';
}

// The user's separators, as the reading rule honours them.
form::Separators SystemSeparators() {
    return {LocaleCharacter(LOCALE_STHOUSAND), LocaleCharacter(LOCALE_SDECIMAL)};
}

} // namespace

CriterionEdit::CriterionEdit(HWND parent, const Feature& feature, FocusCauses& focusCauses)
    : feature_(feature), focusCauses_(focusCauses), flow_(SystemSeparators) {
    flow_.SetMinimum(0);
    flow_.SetIncrement(feature.step);
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"0",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_LEFT |
                                ES_AUTOHSCROLL,
                            0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    Subclass(edit_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return HandleMessage(message, wParam, lParam);
    });
    buttons_.emplace(
        parent,
        [this] {
            if (GetFocus() != edit_) {
                focusCauses_.Next(form::FocusCause::ButtonPair);
                SetFocus(edit_);
            }
        },
        [this](int direction) { Follow({.show = flow_.Stepped(Current(), direction)}); },
        [this](WPARAM wParam, LPARAM lParam) {
            SendMessageW(edit_, WM_MOUSEWHEEL, wParam, lParam);
        });
}

std::int32_t CriterionEdit::Value() const {
    return flow_.Value(ToU16(WindowText(edit_)));
}

void CriterionEdit::SetBounds(const RECT& bounds, UINT dpi) {
    dpi_ = dpi;
    Place(edit_, bounds);
    PlaceButtons();
}

// Over the right end of the interior, as tall as it and as wide as a
// vertical scroll bar but at most 15 px; the text ends to its left. The pair
// is a sibling above the editor, which clips it out: an edit control draws
// over child windows of its own when it repaints its text.
void CriterionEdit::PlaceButtons() {
    RECT interior;
    GetClientRect(edit_, &interior);
    MapWindowPoints(edit_, GetParent(edit_), reinterpret_cast<POINT*>(&interior), 2);
    const int width = std::min(GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_),
                               Scaled(form::design::kButtonPairMaxWidth, dpi_));
    SetWindowPos(buttons_->Handle(), HWND_TOP, interior.right - width, interior.top, width,
                 interior.bottom - interior.top, SWP_NOACTIVATE);
    SendMessageW(edit_, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
}

std::optional<LRESULT> CriterionEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSKEYDOWN:
        // Of the keys with Alt, only Alt+Backspace means something here: the undo.
        if (KeyOf(wParam) != form::Key::Undo) {
            return std::nullopt;
        }
        [[fallthrough]];
    case WM_KEYDOWN:
        character_.KeyPressed();
        if (Follow(flow_.KeyPressed(KeyOf(wParam), Current()))) {
            return 0;
        }
        return std::nullopt;
    case WM_SYSCHAR:
        if (character_.CharacterDropped()) {
            return 0;
        }
        return std::nullopt;
    case WM_CHAR:
        if (character_.CharacterDropped() || Follow(flow_.Typed(TypedTextOf(KeyText(wParam))))) {
            return 0;
        }
        return std::nullopt;
    case kReflectedCommand:
        if (HIWORD(wParam) == EN_CHANGE) {
            KeepTextInRange();
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != edit_) {
            focusCauses_.Next(form::FocusCause::MouseInText);
        }
        return std::nullopt;
    case WM_CONTEXTMENU:
        // The system's edit takes the focus as its menu opens; from a
        // right-click that is a press in the text (from the keyboard, the
        // editor has the focus already).
        if (GetFocus() != edit_ && lParam != -1) {
            focusCauses_.Next(form::FocusCause::MouseInText);
        }
        return std::nullopt;
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
        if (form::SelectsAllOnFocus(focusCauses_.Take())) {
            Select(edit_, 0, -1);
        }
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
        KeepTextInRange();
        return result;
    }
    case WM_MOUSEWHEEL:
        Follow(flow_.Wheeled(GetFocus() == edit_, GET_WHEEL_DELTA_WPARAM(wParam), Current()));
        return 0;
    case WM_SIZE: {
        const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
        PlaceButtons();
        return result;
    }
    default:
        return std::nullopt;
    }
}

bool CriterionEdit::Follow(const form::MinimumEditorFlow::Answer& answer) {
    if (answer.beep) {
        MessageBeep(MB_OK);
    }
    if (answer.dropsCharacter) {
        character_.DropCharacter();
    }
    if (answer.undoes) {
        SendMessageW(edit_, EM_UNDO, 0, 0);
    }
    if (answer.show) {
        Show(*answer.show); // a change like any other: the change check follows
    }
    return answer.consumed;
}

form::EditorText CriterionEdit::Current() const {
    return {ToU16(WindowText(edit_)), SelectionOf(edit_).end};
}

void CriterionEdit::Show(const form::EditorText& shown) {
    SetWindowTextW(edit_, ToWide(shown.text).c_str());
    const int caret = std::min(shown.caret, static_cast<int>(shown.text.size()));
    Select(edit_, caret, caret);
}

void CriterionEdit::KeepTextInRange() {
    Follow({.show = flow_.Checked(Current())});
}

} // namespace pic::win32ui
