#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pic::form {

// The series field's text as a view shows it (UTF-16, as both toolkits hold
// text), with the caret and the highlighted part.
struct FieldText {
    std::u16string text;
    int cursor = 0;
    int selectionStart = 0; // the highlight is [selectionStart, selectionStart + selectionLength)
    int selectionLength = 0;

    bool operator==(const FieldText&) const = default;
};

// What an edit of the field leaves: the field, the selected position (-1 for
// none), and whether the series handler runs.
struct SeriesFieldEdit {
    FieldText field;
    int selected = -1;
    bool runsHandler = false;

    bool operator==(const SeriesFieldEdit&) const = default;
};

// The open series list shows up to this many items.
inline constexpr int kSeriesListVisibleItems = 8;

// The series list's items, in list order.
const std::vector<std::u16string>& SeriesItems();

// Whether the series list's report that its selection changed, to
// `position`, runs the series handler: for every position but none (-1).
inline bool RunsSeriesHandler(int position) {
    return position >= 0;
}

// Whether a key's text is a character typed into the field: printable, so
// not Backspace, Tab, Escape, Delete or a shortcut's control character.
bool IsTypedCharacter(std::u16string_view keyText);

// A character typed into the field: the text in front of the highlighted part
// (the whole text when nothing is highlighted) and the character complete to
// the first item they begin, without regard to letter case; the rest of the
// item is highlighted and the handler runs when the selected position
// changed. When no item begins so, the character goes in at the caret and no
// item is selected.
SeriesFieldEdit TypeIntoSeriesField(const std::vector<std::u16string>& items,
                                    const FieldText& field, int selected, char16_t typed);

// Backspace: removes the highlighted part, else the character before the
// caret; no item is selected afterwards and the handler does not run.
SeriesFieldEdit BackspaceInSeriesField(const FieldText& field);

} // namespace pic::form
