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
        EXPECT_EQ(InstructionOverflow(row.textHeight, row.lineHeight), row.grown)
            << row.textHeight << " in lines of " << row.lineHeight;
    }
}

} // namespace
} // namespace pic::form
