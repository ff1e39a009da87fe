#include "form/SeriesField.h"

#include "form/SeriesSelectionReports.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

const std::u16string kAll = u"All PIC\u00ae series";
const std::u16string k18 = u"18 series PIC\u00ae";
const std::u16string k16 = u"16 series PIC\u00ae";

// The whole text highlighted, as after Tab into the field.
FieldText Highlighted(const std::u16string& text) {
    return {text, 0, 0, static_cast<int>(text.size())};
}
// The caret at `cursor`, nothing highlighted.
FieldText Caret(const std::u16string& text, int cursor) {
    return {text, cursor, cursor, 0};
}
// The text with its part from `from` to the end highlighted, the caret at `from`.
FieldText RestHighlighted(const std::u16string& text, int from) {
    return {text, from, from, static_cast<int>(text.size()) - from};
}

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
    SeriesSelectionReports reports;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        if (step.by == By::Program) {
            reports.SelectedQuietly(step.position);
        } else {
            EXPECT_EQ(reports.Reported(step.position), step.runs) << "step " << i + 1;
        }
    }
}

TEST(SeriesField, TypedCharacterCompletesOrGoesIn) {
    struct Row {
        const char* name;
        FieldText field;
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
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BackspaceInSeriesField(row.field), (SeriesFieldEdit{row.after, -1, false}))
            << row.name;
    }
}

TEST(SeriesField, OnlyPrintableKeyTextsAreTyping) {
    const std::pair<std::u16string, bool> rows[] = {
        {u"1", true},     {u"a", true},     {u" ", true},     {u"\u00e9", true},
        {u"", false},     {u"\x7f", false}, {u"\b", false},   {u"\t", false},
        {u"\x1b", false}, {u"\r", false},   {u"\x16", false}, {u"\u0085", false},
    };
    for (const auto& [text, typed] : rows) {
        EXPECT_EQ(IsTypedCharacter(text), typed) << static_cast<int>(text.empty() ? 0 : text[0]);
    }
}

} // namespace
} // namespace pic::form
