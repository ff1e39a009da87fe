#include "form/InstructionFit.h"

#include <gtest/gtest.h>

namespace pic::form {
namespace {

TEST(InstructionFit, TheLayoutGrowsByTheLinesBeyondTheDesignsTwo) {
    const struct {
        int textHeight;
        int lineHeight;
        int grown;
    } rows[] = {
        {26, 13, 0},                // two lines of the design's font
        {13, 13, 0},                // one line, in a narrower font: the design stays
        {39, 13, 13},               // a third line, as Wine's Tahoma wraps it
        {52, 13, 26}, {48, 16, 16}, // a fourth line; a third of a larger font
    };
    for (const auto& row : rows) {
        EXPECT_EQ(InstructionOverflow(row.textHeight, row.lineHeight, 2 * row.lineHeight),
                  row.grown)
            << row.textHeight << " in lines of " << row.lineHeight;
    }
}

TEST(InstructionFit, LinesStandAsFarApartAsTheLabelPutsTwoLinesAndNotOneLinesHeight) {
    // A font whose lines are 15 apart, 13 of them ink: two lines are 28 high.
    EXPECT_EQ(InstructionOverflow(28, 13, 28), 0);
    EXPECT_EQ(InstructionOverflow(43, 13, 28), 13);
}

TEST(InstructionFit, TheLabelIsAsHighAsItsTextAndStandsWholeInsideThePanel) {
    const InstructionRoom design{9, 25, 41}; // the label's bottom 7 above the panel's
    const struct {
        int textHeight, oneLine, twoLines;
        InstructionLayout laidOut;
    } rows[] = {
        {25, 12, 25, {25, 0}},  // two lines of the design's font
        {12, 12, 25, {25, 0}},  // one line: the design's height stays
        {28, 13, 28, {28, 0}},  // lines 15 apart: the label takes the panel's margin
        {33, 16, 33, {33, 2}},  // lines 17 apart: the panel grows clear of its bevel
        {50, 16, 33, {50, 19}}, // three of them
        {38, 12, 25, {38, 12}}, // three lines of the design's font
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LayOutInstruction(row.textHeight, row.oneLine, row.twoLines, design), row.laidOut)
            << row.textHeight << " high, lines " << row.twoLines - row.oneLine << " apart";
    }
}

} // namespace
} // namespace pic::form
