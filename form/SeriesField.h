#pragma once

#include "Keys.h"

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
// not Backspace, Tab, Escape, Delete or a shortcut's control character, and
// typed without Ctrl.
bool IsTypedCharacter(const TypedText& typed);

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

// A step of the caret left or right over a whole character (a surrogate
// pair, a letter with its combining marks); a highlight goes, the caret
// at its end on that side. Delete takes what a step right passes over.
FieldText StepCaretInSeriesField(const FieldText& field, bool right);

// What a key does in the series field, besides the typed characters.
enum class SeriesKeyAction {
    Nothing,    // Enter: no pick of the typed text and no search; Ctrl+Backspace: no word delete
    ToggleList, // Alt+Up, Alt+Down, F4 (not Alt+F4): open or close the list, choosing nothing
    Backspace,  // BackspaceInSeriesField
    Step,       // Up, Down, Page Up, Page Down: SteppedSeriesPosition
    SelectAll,  // Ctrl+A: the whole text highlighted, the chosen series kept
    Undo,       // the field's one-level undo, which leaves no series selected, as
                // every edit but a completion does; with nothing to undo, the
                // text and its highlight stay as they are
    Default,    // the field's own editing
};
SeriesKeyAction ActionInSeriesField(Key key, bool alt, bool f4);

// The position the series list's stepping keys select, from `position` (-1
// for none) in a list of `count` items, closed or open: one item for an
// arrow, a page of the open list for the page keys, which with every item
// on one page is the first or the last. With none selected, the list still
// has its current item, the one selected last (`lastSelected`, the first
// when there was none): an arrow selects that item, a page key moves from it.
int SteppedSeriesPosition(Key key, int position, int lastSelected, int count);

// A wheel notification over the focused series field steps one item, as an
// arrow key does: up when the wheel turned away from the user, down
// towards. Other for none (a zero delta).
Key SeriesWheelKey(int delta);

} // namespace pic::form
