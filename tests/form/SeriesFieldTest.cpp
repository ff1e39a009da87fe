/*
 * Checks an editable drop-down list of series through plain functions that take the field's state
 * and return the next one. A key is first sorted into typing or an action; typing completes to a
 * list item or goes in as it is, and the actions step, delete or open the list. Each edit carries
 * the new text, the item it selects (-1 for none) and whether the search handler must run. List
 * selections pass through a small stateful filter, so that a selection the program made does not
 * run the handler a second time.
 */
#include "form/SeriesField.h"

#include "form/SeriesSelectionReports.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

// The captions of items 0, 1 and 2. Both k18 and k16 begin with 1, so a typed 1 completes to k18,
// the earlier in the list.
const std::u16string kAll = u"All PIC\u00ae series";
const std::u16string k18 = u"18 series PIC\u00ae";
const std::u16string k16 = u"16 series PIC\u00ae";

// The whole text highlighted, as after Tab into the field.
FieldText Highlighted(const std::u16string& text) {
    // The members are the text, the caret, the highlight's start and its length, counted in UTF-16
    // units. The caret stands at the start here, not at the end.
    return {text, 0, 0, static_cast<int>(text.size())};
}
// The caret at `cursor`, nothing highlighted.
FieldText Caret(const std::u16string& text, int cursor) {
    // With nothing highlighted the start still equals the caret; results are compared whole, so an
    // edit must return it that way too.
    return {text, cursor, cursor, 0};
}
// The text with its part from `from` to the end highlighted, the caret at `from`.
FieldText RestHighlighted(const std::u16string& text, int from) {
    return {text, from, from, static_cast<int>(text.size()) - from};
}

// The order matters as much as the captions, because the other tests name items by position, 0 to
// 3.
TEST(SeriesField, ItemsAreTheSeriesTableCaptions) {
    EXPECT_EQ(SeriesItems(), (std::vector<std::u16string>{kAll, k18, k16, u"10 & 12 PIC\u00ae"}));
}

// Every item's report runs the handler, the first ("All PIC® series") too,
// so choosing it again after another series searches every series.
TEST(SeriesField, EveryItemsReportRunsTheHandlerButNone) {
    const std::pair<int, bool> rows[] = {{-1, false}, {0, true}, {1, true}, {2, true}, {3, true}};
    for (const auto& [position, runs] : rows) {
        EXPECT_EQ(RunsSeriesHandler(position), runs) << position;
    }
}

// The list's reports, in turn with the program's own selections: only a
// change the user made to an item runs the handler.
TEST(SeriesSelectionReports, RunTheHandlerOnlyForTheUsersChangeToAnItem) {
    // Program stands for a selection made in code, User for a report coming from the list.
    enum class By { Program, User };
    const struct {
        By by;
        int position;
        bool runs;
    } steps[] = {
        {By::Program, 0, false},                       // the window's start
        {By::User, 0, false},                          // Up on the first item
        {By::User, 1, true},     {By::User, 1, false}, // Down on the last, say
        {By::User, 0, true},                           // back to every series
        {By::Program, 2, false},                       // typing completed, the edit reported itself
        {By::User, 2, false},    {By::User, -1, false},
        {By::User, 3, true},     {By::Program, -1, false}, // Backspace left no item
        {By::User, 3, true},
    };
    // One object lives through the whole table, since each answer depends on the position
    // remembered from the step before; the rows cannot be reordered. Item 3 runs the handler twice
    // near the end because the quiet -1 between the two reports made it a change again.
    SeriesSelectionReports reports;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        if (step.by == By::Program) {
            // A quiet selection gives no answer to compare, but it moves the remembered position:
            // after a quiet 2, the user's report of 2 is no change.
            reports.SelectedQuietly(step.position);
        } else {
            EXPECT_EQ(reports.Reported(step.position), step.runs) << "step " << i + 1;
        }
    }
}

// The typed character is added to the text before the highlight, or to the whole text without one,
// and the first item beginning so is taken. With "1" kept and "8 series PIC®" highlighted, a 6
// makes "16", which completes to item 2 with the highlight from 2 on. If no item begins so, the
// character replaces the highlight or goes in at the caret.
TEST(SeriesField, TypedCharacterCompletesOrGoesIn) {
    struct Row {
        const char* name;
        FieldText field;
        // The item selected before the key; the handler runs when a completion lands on a
        // different one, so staying on item 2 gives false.
        int selected;
        char16_t typed;
        SeriesFieldEdit edit;
    };
    const Row rows[] = {
        {"1 over the whole text: the 18 series",
         Highlighted(kAll),
         0,
         u'1',
         {RestHighlighted(k18, 1), 1, true}},
        {"6 after the completed 1: the 16 series",
         RestHighlighted(k18, 1),
         1,
         u'6',
         {RestHighlighted(k16, 2), 2, true}},
        {"a completion to the item selected runs nothing",
         RestHighlighted(k16, 2),
         2,
         u' ',
         {RestHighlighted(k16, 3), 2, false}},
        {"letter case does not count; the typed case stays",
         Highlighted(k18),
         1,
         u'a',
         {RestHighlighted(u"all PIC\u00ae series", 1), 0, true}},
        {"capital letters too", Highlighted(k18), 1, u'A', {RestHighlighted(kAll, 1), 0, true}},
        {"the text before a highlight counts, not the caret",
         {u"1x", 0, 1, 1},
         1,
         u'8',
         {RestHighlighted(k18, 2), 1, false}},
        {"without a highlight the whole text counts",
         Caret(u"10 & ", 2),
         -1,
         u'1',
         {RestHighlighted(u"10 & 1" + std::u16string(u"2 PIC\u00ae"), 6), 3, true}},
        {"nothing begins so: it replaces the highlight",
         Highlighted(k16),
         2,
         u'x',
         {Caret(u"x", 1), -1, false}},
        {"nothing begins so: it goes in at the caret",
         Caret(kAll, 3),
         0,
         u'x',
         {Caret(u"Allx PIC\u00ae series", 4), -1, false}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TypeIntoSeriesField(SeriesItems(), row.field, row.selected, row.typed), row.edit)
            << row.name;
    }
}

// Deleting never completes again, or the removed rest would come straight back; it leaves no item
// selected and runs nothing. A surrogate pair goes as one character, so the caret in "a" plus an
// emoji moves from 3 to 1.
TEST(SeriesField, BackspaceRemovesTheHighlightOrOneCharacterAndSelectsNothing) {
    struct Row {
        const char* name;
        FieldText field;
        FieldText after;
    };
    const Row rows[] = {
        {"the highlighted rest", RestHighlighted(k18, 1), Caret(u"1", 1)},
        {"the whole highlighted text", Highlighted(kAll), Caret(u"", 0)},
        {"the character before the caret", Caret(u"abc", 2), Caret(u"ac", 1)},
        {"nothing before the caret", Caret(u"abc", 0), Caret(u"abc", 0)},
        {"both units of a pair", Caret(u"a\U0001F600", 3), Caret(u"a", 1)},
        {"a pair at the start", Caret(u"\U00020000b", 2), Caret(u"b", 0)},
        {"a lone trail unit alone", Caret(u"a\xdc00", 2), Caret(u"a", 1)},
        {"a lone lead unit alone", Caret(u"\xd800\xd800", 2), Caret(u"\xd800", 1)},
        {"a combining mark, not its letter", Caret(u"e\u0301", 2), Caret(u"e", 1)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BackspaceInSeriesField(row.field), (SeriesFieldEdit{row.after, -1, false}))
            << row.name;
    }
}

// Unlike Backspace, a step treats a letter and its combining marks as one: from 0 over e with two
// marks the caret lands on 3. A highlight is only collapsed to one end, without a further step, so
// start 1 and length 1 give 2 to the right.
TEST(SeriesField, ACaretStepGoesOverAWholeCharacter) {
    const struct {
        const char* name;
        FieldText field;
        bool right;
        int caret;
    } rows[] = {
        {"right over a pair", Caret(u"a\U0001F600b", 1), true, 3},
        {"left over a pair", Caret(u"a\U0001F600b", 3), false, 1},
        {"right over a letter and its marks", Caret(u"e\u0301\u0302x", 0), true, 3},
        {"left over a letter and its marks", Caret(u"xe\u0301\u0302", 4), false, 1},
        {"left over a pair and its selector", Caret(u"\U0001F600\uFE0F", 3), false, 0},
        {"a plain letter", Caret(u"ab", 1), true, 2},
        {"at the end", Caret(u"ab", 2), true, 2},
        {"at the start", Caret(u"ab", 0), false, 0},
        {"a highlight, right: its end", Highlighted(u"abc"), true, 3},
        {"a highlight, left: its start", Highlighted(u"abc"), false, 0},
        {"a one-letter highlight, right: its end", {u"abc", 2, 1, 1}, true, 2},
    };
    for (const auto& row : rows) {
        const FieldText stepped = StepCaretInSeriesField(row.field, row.right);
        EXPECT_EQ(stepped, Caret(row.field.text, row.caret)) << row.name;
    }
}

// Control codes are no typing even without Ctrl, including U+0085 above the ASCII range, and a
// letter with Ctrl is a command.
TEST(SeriesField, OnlyPrintableKeyTextsTypedWithoutCtrlAreTyping) {
    const struct {
        std::u16string text;
        bool control;
        bool typed;
    } rows[] = {
        {u"1", false, true},      {u"a", false, true},     {u" ", false, true},
        {u"\u00e9", false, true}, {u"", false, false},     {u"\x7f", false, false},
        {u"\b", false, false},    {u"\t", false, false},   {u"\x1b", false, false},
        {u"\r", false, false},    {u"\x16", false, false}, {u"\u0085", false, false},
        {u"a", true, false},      {u"1", true, false},     {u"\x01", true, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsTypedCharacter({row.text, row.control}), row.typed)
            << static_cast<int>(row.text.empty() ? 0 : row.text[0]) << " control " << row.control;
    }
}

// F4 arrives as a flag beside Key::Other. Nothing means the key is swallowed, while Default leaves
// it to its usual handling, which Alt+F4 needs.
TEST(SeriesKeys, SeriesFieldSwallowsEnterAndCtrlBackspaceTogglesTheListWithAltArrowsAndF4) {
    struct Row {
        Key key;
        bool alt;
        bool f4;
        SeriesKeyAction action;
    };
    const Row rows[] = {
        {Key::Enter, false, false, SeriesKeyAction::Nothing},
        {Key::Down, true, false, SeriesKeyAction::ToggleList},
        {Key::Up, true, false, SeriesKeyAction::ToggleList},
        {Key::Other, false, true, SeriesKeyAction::ToggleList},
        {Key::Down, false, false, SeriesKeyAction::Step},
        {Key::Up, false, false, SeriesKeyAction::Step},
        {Key::PageDown, false, false, SeriesKeyAction::Step},
        {Key::PageUp, false, false, SeriesKeyAction::Step},
        {Key::Backspace, false, false, SeriesKeyAction::Backspace},
        {Key::SelectAll, false, false, SeriesKeyAction::SelectAll},
        {Key::CtrlBackspace, false, false, SeriesKeyAction::Nothing},
        {Key::Other, true, false, SeriesKeyAction::Default},
        {Key::Other, true, true, SeriesKeyAction::Default}, // Alt+F4 closes the window
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ActionInSeriesField(row.key, row.alt, row.f4), row.action)
            << static_cast<int>(row.key) << " alt " << row.alt << " f4 " << row.f4;
    }
}

// The last argument is the number of items, and steps stop at both ends instead of wrapping. With
// neither a selection nor an earlier one, Up falls back to item 0.
TEST(SeriesKeys, SeriesStepsStayOnTheListAndFromNoSelectionStartAtItsCurrentItem) {
    const struct {
        Key key;
        int from;
        int lastSelected;
        int to;
    } rows[] = {
        {Key::Down, 0, 0, 1},
        {Key::Down, 3, 3, 3},
        {Key::Up, 2, 2, 1},
        {Key::Up, 0, 0, 0},
        {Key::PageDown, 0, 0, 3},
        {Key::PageDown, 1, 1, 3},
        {Key::PageUp, 3, 3, 0},
        {Key::PageUp, 2, 2, 0},
        {Key::Other, 2, 2, 2},
        // No item selected: an arrow selects the item selected last, a page key moves from it.
        {Key::Down, -1, 1, 1},
        {Key::Up, -1, 2, 2},
        {Key::Up, -1, -1, 0},
        {Key::PageDown, -1, 0, 3},
        {Key::PageUp, -1, 2, 0},
        {Key::Other, -1, 2, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SteppedSeriesPosition(row.key, row.from, row.lastSelected, 4), row.to)
            << static_cast<int>(row.key) << " from " << row.from << " after " << row.lastSelected;
    }
    // A list longer than a page moves a page less the item kept in view.
    EXPECT_EQ(SteppedSeriesPosition(Key::PageDown, 0, 0, 20), 7);
    // The same seven items upward: 19 - 7 = 12.
    EXPECT_EQ(SteppedSeriesPosition(Key::PageUp, 19, 19, 20), 12);
    // An empty list has no item to fall back to, so the position stays -1.
    EXPECT_EQ(SteppedSeriesPosition(Key::Down, -1, -1, 0), -1);
}

// Only the sign of the turn counts: 3 and 120 both give one Up, and -960 still gives a single
// Down. No turn gives Key::Other, which leaves the position where it is.
TEST(SeriesKeys, TheSeriesWheelStepsLikeTheArrows) {
    EXPECT_EQ(SeriesWheelKey(120), Key::Up);
    EXPECT_EQ(SeriesWheelKey(3), Key::Up);
    EXPECT_EQ(SeriesWheelKey(-960), Key::Down);
    EXPECT_EQ(SeriesWheelKey(0), Key::Other);
}

} // namespace
} // namespace pic::form
