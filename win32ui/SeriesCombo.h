#pragma once

#include "form/KeyCharacter.h"
#include "form/SeriesField.h"
#include "form/SeriesFieldView.h"

#include <functional>
#include <optional>
#include <windows.h>

namespace pic::win32ui {

// The series list: a system drop-down COMBOBOX with an edit field. Its field
// is subclassed for the series field's completion, Backspace and key rules;
// `changedByUser` runs when the user's hand changes the selected item.
class SeriesCombo final : private form::SeriesFieldView {
public:
    SeriesCombo(HWND parent, std::function<void()> changedByUser);
    SeriesCombo(const SeriesCombo&) = delete;
    SeriesCombo& operator=(const SeriesCombo&) = delete;

    HWND Handle() const { return combo_; }
    HWND Field() const { return field_; }

    void SetItems(const std::vector<std::u16string>& items);
    // Selects as the program does: no report.
    void SelectQuietly(int position);
    int Position() const;
    // Sets the bounds (client coordinates of the parent) with room for the
    // open list's eight items of `itemHeight`.
    void SetBounds(const RECT& field, int itemHeight);

private:
    std::optional<LRESULT> HandleComboMessage(UINT message, WPARAM wParam);
    std::optional<LRESULT> HandleFieldMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool StepOrDeleteWholeCharacter(WPARAM virtualKey);
    bool HandleFieldKey(UINT message, WPARAM virtualKey, LPARAM flags);
    bool HandleFieldCharacter(WPARAM character);
    LRESULT HandleWheel(WPARAM wParam);
    void ReportIfChanged(int position);
    // No item selected, the field's text, highlight and undo kept.
    void DeselectKeepingField();
    void UndoInField();
    // The field's own menu, run as the system's edit runs it.
    LRESULT ShowFieldMenu(WPARAM wParam, LPARAM lParam);
    form::FieldText CurrentField() const;
    void SelectPosition(int position) override;
    void SetFieldText(const std::u16string& text) override;
    void SetFieldHighlight(int anchor, int caret) override;
    void ReportChangedByUser(int position) override;

    HWND combo_ = nullptr;
    HWND field_ = nullptr;
    HWND list_ = nullptr; // the open list's list box
    std::function<void()> changedByUser_;
    // The system also reports a "change" to the same item (Up on the first,
    // Down on the last), which is none.
    form::SeriesSelectionReports reports_;
    std::vector<std::u16string> items_;
    form::KeyCharacter character_; // the WM_CHAR of a key already handled
    bool settingField_ = false;    // the field's text is the program's, not the user's edit
};

} // namespace pic::win32ui
