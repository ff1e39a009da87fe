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

} // namespace
} // namespace pic::form
