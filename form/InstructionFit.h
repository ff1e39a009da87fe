#pragma once

#include "WindowDesign.h"

#include <algorithm>

namespace pic::form {

// The instruction at the window's top is designed as two lines of the
// window's font in its label (design::kInstructionLabel). A font wider than
// the design's Tahoma (another system's, or Wine's) can wrap it to more
// lines: the top panel then grows by the lines beyond the two, and the
// panels below it, the result list and the window grow with it, so the
// whole text stays readable. Where the text fits in two lines, the design
// stands as it is.
inline constexpr int kInstructionDesignLines = 2;

// How many pixels the layout grows for an instruction `textHeight` high in
// a font whose lines are `lineHeight` apart.
inline int InstructionOverflow(int textHeight, int lineHeight) {
    return std::max(0, textHeight - kInstructionDesignLines * lineHeight);
}

} // namespace pic::form
