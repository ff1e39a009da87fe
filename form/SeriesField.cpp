#include "SeriesField.h"

#include "TextCase.h"
#include "core/criteria/SeriesTable.h"
#include "core/text/CaretStops.h"
#include "core/text/Utf16.h"

#include <algorithm>

namespace pic::form {

const std::vector<std::u16string>& SeriesItems() {
    // Built on the first call and kept, so the reference stays valid and an item's index is its
    // index in SeriesTable.
    static const std::vector<std::u16string> items = [] {
        std::vector<std::u16string> captions;
        captions.reserve(SeriesTable.size());
        for (const Series& series : SeriesTable) {
            captions.push_back(Utf16FromUtf8(series.caption));
        }
        return captions;
    }();
    return items;
}

bool IsTypedCharacter(const TypedText& typed) {
    return !typed.TypesNothing() && IsPrintable(typed.text.front());
}

SeriesFieldEdit TypeIntoSeriesField(const std::vector<std::u16string>& items,
                                    const FieldText& field, int selected, char16_t typed) {
    const std::u16string before =
        field.selectionLength > 0
            ? field.text.substr(0, static_cast<std::size_t>(field.selectionStart))
            : field.text;
    // Text behind the highlight is left out of the search. With "Alpha" in the list and "lpha"
    // highlighted from 1, typing L searches for "AL" and gives "ALpha", caret at 2, highlight of
    // 3.
    const std::u16string search = before + typed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string& item = items[i];
        if (StartsWithNoCase(item, search)) {
            const int length = static_cast<int>(item.size());
            const int typedLength = static_cast<int>(search.size());
            // The typed letters keep their own case; only the tail comes from the item. The match
            // guarantees the item is at least as long as the search, so substr cannot throw.
            const FieldText completed{search + item.substr(search.size()), typedLength, typedLength,
                                      length - typedLength};
            const int position = static_cast<int>(i);
            // Typing on within the same item leaves the position unchanged, so the handler does
            // not run again.
            return {completed, position, position != selected};
        }
    }
    // No item begins so: the character replaces the highlight, or goes in at the caret.
    FieldText typedIn = field;
    int at = field.cursor;
    if (field.selectionLength > 0) {
        typedIn.text.erase(static_cast<std::size_t>(field.selectionStart),
                           static_cast<std::size_t>(field.selectionLength));
        at = field.selectionStart;
    }
    typedIn.text.insert(static_cast<std::size_t>(at), 1, typed);
    typedIn.cursor = at + 1;
    typedIn.selectionStart = typedIn.cursor;
    typedIn.selectionLength = 0;
    return {typedIn, -1, false};
}

SeriesFieldEdit BackspaceInSeriesField(const FieldText& field) {
    FieldText edited = field;
    if (field.selectionLength > 0) {
        edited.text.erase(static_cast<std::size_t>(field.selectionStart),
                          static_cast<std::size_t>(field.selectionLength));
        edited.cursor = field.selectionStart;
    } else if (field.cursor > 0) {
        // The character before the caret, both units of a surrogate pair.
        const std::size_t end = static_cast<std::size_t>(field.cursor);
        const std::size_t start = CharacterStartBefore(field.text, end);
        edited.text.erase(start, end - start);
        edited.cursor = static_cast<int>(start);
    }
    edited.selectionStart = edited.cursor;
    edited.selectionLength = 0;
    return {edited, -1, false};
}

FieldText StepCaretInSeriesField(const FieldText& field, bool right) {
    FieldText stepped = field;
    if (field.selectionLength > 0) {
        stepped.cursor =
            right ? field.selectionStart + field.selectionLength : field.selectionStart;
    } else {
        const std::size_t at = static_cast<std::size_t>(field.cursor);
        stepped.cursor = static_cast<int>(right ? NextCaretStop(field.text, at)
                                                : PreviousCaretStop(field.text, at));
    }
    stepped.selectionStart = stepped.cursor;
    stepped.selectionLength = 0;
    return stepped;
}

SeriesKeyAction ActionInSeriesField(Key key, bool alt, bool f4) {
    // Alt+F4 is not F4: it closes the window.
    if ((f4 && !alt) || (alt && (key == Key::Up || key == Key::Down))) {
        return SeriesKeyAction::ToggleList;
    }
    switch (key) {
    case Key::Enter:
    case Key::CtrlBackspace:
        return SeriesKeyAction::Nothing;
    case Key::Backspace:
        return SeriesKeyAction::Backspace;
    case Key::SelectAll:
        return SeriesKeyAction::SelectAll;
    case Key::Undo:
        return SeriesKeyAction::Undo;
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
        return SeriesKeyAction::Step;
    default:
        return SeriesKeyAction::Default;
    }
}

int SteppedSeriesPosition(Key key, int position, int lastSelected, int count) {
    // A page of the open list: its eight visible items less the one kept in view.
    constexpr int kPage = kSeriesListVisibleItems - 1;
    int step = 0;
    switch (key) {
    case Key::Up:
        step = -1;
        break;
    case Key::Down:
        step = +1;
        break;
    case Key::PageUp:
        step = -kPage;
        break;
    case Key::PageDown:
        step = +kPage;
        break;
    default:
        return position;
    }
    // Must come before the clamps, which need an upper bound of at least 0.
    if (count <= 0) {
        return -1;
    }
    // With 20 items, none selected and 5 selected last, Down gives 5 but Page Down gives 12. A
    // lastSelected of -1 becomes 0.
    if (position < 0) {
        position = std::clamp(lastSelected, 0, count - 1);
        if (key == Key::Up || key == Key::Down) {
            return position;
        }
    }
    // Steps stop at the ends instead of wrapping: Page Down from 18 of 20 items gives 19.
    return std::clamp(position + step, 0, count - 1);
}

Key SeriesWheelKey(int delta) {
    if (delta == 0) {
        return Key::Other;
    }
    // Only the sign counts, so a large delta still steps one item.
    return delta > 0 ? Key::Up : Key::Down;
}

} // namespace pic::form
