#pragma once

#include "WindowDesign.h"

#include <algorithm>
#include <string_view>

namespace pic::form {

// The instruction at the window's top is designed as two lines of the
// window's font in its label (design::kInstructionLabel). A font wider than
// the design's Tahoma (another system's, or Wine's) can wrap it to more
// lines: the top panel then grows by the lines beyond the two, and the
// panels below it, the result list and the window grow with it, so the
// whole text stays readable. Where the text fits in two lines, the design
// stands as it is.
inline constexpr int kInstructionDesignLines = 2;

// The texts both views measure, in the label at its width, for how far
// apart its lines are: one line, and two lines of the same word.
inline constexpr std::u16string_view kOneLineSample = u"Pick";
inline constexpr std::u16string_view kTwoLinesSample = u"Pick\nPick";

// How many pixels the layout grows for an instruction `textHeight` high, in
// a label that lays out kOneLineSample `oneLine` high and kTwoLinesSample
// `twoLines` high: its lines stand `twoLines - oneLine` apart.
inline int InstructionOverflow(int textHeight, int oneLine, int twoLines) {
    const int lineSpacing = twoLines - oneLine;
    return std::max(0, textHeight - kInstructionDesignLines * lineSpacing);
}

} // namespace pic::form
