/*
 * Checks an undo that goes back one run of edits and then toggles. Edits go in as pairs of text
 * and caret before and after; the buffer joins them into runs, and Undo trades the current text
 * for the one before the latest run. PutBackByUndo is checked apart from the buffer: it compares
 * two texts to find the stretch an undo restores.
 */
#include "form/UndoBuffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic::form {
namespace {

// In a row of edits, each before equals the previous after, caret included, unless the caret moved
// in between; that difference is what breaks a run.
struct Edit {
    EditorText before;
    EditorText after;
};

// The buffer after the edits, in order.
UndoBuffer AfterEdits(const std::vector<Edit>& edits) {
    UndoBuffer buffer;
    for (const Edit& edit : edits) {
        buffer.Edited(edit.before, edit.after);
    }
    return buffer;
}

TEST(UndoBuffer, UndoReturnsToTheTextBeforeTheLatestRunAndUndoAgainRedoes) {
    const struct {
        const char* what;
        std::vector<Edit> edits;
        EditorText undone;
    } rows[] = {
        {"typing over the selected value, digit by digit",
         {{{u"0", 1}, {u"1", 1}}, {{u"1", 1}, {u"12", 2}}, {{u"12", 2}, {u"123", 3}}},
         {u"0", 1}},
        {"typing over a longer selected value: a run of its own, not a deletion",
         {{{u"12", 2}, {u"123", 3}},
          {{u"123", 3}, {u"1234", 4}},
          {{u"1234", 4}, {u"5", 1}},
          {{u"5", 1}, {u"56", 2}}},
         {u"1234", 4}},
        {"a paste after typing, where the typing left the caret",
         {{{u"5", 1}, {u"56", 2}}, {{u"56", 2}, {u"56789", 5}}},
         {u"5", 1}},
        {"Backspaces in a row",
         {{{u"1234", 4}, {u"123", 3}}, {{u"123", 3}, {u"12", 2}}},
         {u"1234", 4}},
        {"typing, then a Backspace: a deletion starts a run of its own",
         {{{u"12", 2}, {u"123", 3}}, {{u"123", 3}, {u"12", 2}}},
         {u"123", 3}},
        {"typing after the caret moved starts a run of its own",
         {{{u"12", 2}, {u"123", 3}}, {{u"123", 1}, {u"1423", 2}}},
         {u"123", 1}},
    };
    for (const auto& row : rows) {
        UndoBuffer buffer = AfterEdits(row.edits);
        const EditorText current = row.edits.back().after;
        EXPECT_EQ(buffer.Undo(current), std::optional<EditorText>(row.undone)) << row.what;
        // Undo is handed the text now shown and keeps it for the next call. The second call
        // therefore gives back the edited text, and the third shows that the buffer toggles
        // instead of reaching further back.
        EXPECT_EQ(buffer.Undo(row.undone), std::optional<EditorText>(current)) << row.what;
        EXPECT_EQ(buffer.Undo(current), std::optional<EditorText>(row.undone)) << row.what;
    }
}

TEST(UndoBuffer, WhatAnUndoPutsBackLiesBetweenTheCommonEnds) {
    const struct {
        std::u16string shown;
        std::u16string undone;
        int start;
        int length;
    } rows[] = {
        {u"194", u"1234", 1, 2}, {u"56", u"1234", 0, 4}, {u"1234", u"0", 0, 1},
        {u"12", u"123", 2, 1},   {u"123", u"12", 2, 0},  {u"11", u"111", 2, 1},
        {u"", u"7", 0, 1},
    };
    // For "194" and "1234" the common start "1" and common end "4" leave "23", so start 1 and
    // length 2. For "11" and "111" the common start is matched first and uses up both characters,
    // so the end may not count them again: start 2, length 1.
    for (const auto& row : rows) {
        const PutBack putBack = PutBackByUndo(row.shown, row.undone);
        EXPECT_EQ(putBack.start, row.start) << std::string(row.undone.begin(), row.undone.end());
        EXPECT_EQ(putBack.length, row.length) << std::string(row.undone.begin(), row.undone.end());
    }
}

TEST(UndoBuffer, TextTheProgramSetsLeavesNothingToUndo) {
    UndoBuffer buffer = AfterEdits({{{u"0", 1}, {u"7", 1}}});
    ASSERT_TRUE(buffer.CanUndo());
    buffer.Forget();
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_EQ(buffer.Undo({u"7", 1}), std::nullopt);
    EXPECT_EQ(UndoBuffer().Undo({u"0", 0}), std::nullopt);
}

TEST(UndoBuffer, AnEditAfterAnUndoStartsARunFromTheUndoneText) {
    UndoBuffer buffer = AfterEdits({{{u"0", 1}, {u"4", 1}}, {{u"4", 1}, {u"42", 2}}});
    ASSERT_EQ(buffer.Undo({u"42", 2}), std::optional<EditorText>({u"0", 1}));
    // After the undo the buffer holds "42" for a redo. This edit has to replace it with "0", or
    // the next Undo would bring "42" back.
    buffer.Edited({u"0", 1}, {u"9", 1});
    EXPECT_EQ(buffer.Undo({u"9", 1}), std::optional<EditorText>({u"0", 1}));
}

} // namespace
} // namespace pic::form
