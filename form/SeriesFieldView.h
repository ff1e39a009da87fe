#pragma once

#include "SeriesField.h"
#include "SeriesSelectionReports.h"

#include <string>

namespace pic::form {

// What a view of the series list does for ShowSeriesFieldEdit.
class SeriesFieldView {
public:
    // Selects `position` (-1 for none) as the program does, which also sets
    // the field to the item's text.
    virtual void SelectPosition(int position) = 0;
    virtual void SetFieldText(const std::u16string& text) = 0;
    // The field's highlight from `anchor` to `caret` (none when they are one).
    virtual void SetFieldHighlight(int anchor, int caret) = 0;
    // Runs the series handler for `position`.
    virtual void ReportChangedByUser(int position) = 0;

protected:
    ~SeriesFieldView() = default;
};

// Shows an edit of the series field: the selection, made quietly first (it
// sets the field to the item's text, so the field's text follows it), the
// text, the highlight with the caret at its start, and the handler when the
// edit runs it.
inline void ShowSeriesFieldEdit(const SeriesFieldEdit& edit, SeriesSelectionReports& reports,
                                SeriesFieldView& view) {
    view.SelectPosition(edit.selected);
    reports.SelectedQuietly(edit.selected);
    view.SetFieldText(edit.field.text);
    if (edit.field.selectionLength > 0) {
        const int start = edit.field.selectionStart;
        view.SetFieldHighlight(start + edit.field.selectionLength, start);
    } else {
        view.SetFieldHighlight(edit.field.cursor, edit.field.cursor);
    }
    if (edit.runsHandler) {
        view.ReportChangedByUser(edit.selected);
    }
}

} // namespace pic::form
