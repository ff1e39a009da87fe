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

// The instruction label's room on the top panel, at the window's scale.
struct InstructionRoom {
    int labelTop;
    int labelHeight; // the design's, for two lines of its font
    int panelHeight;
};

// What the instruction takes: the label as high as its text (never below
// the design's height), and how far the layout grows for it.
struct InstructionLayout {
    int labelHeight;
    int grown;
    bool operator==(const InstructionLayout&) const = default;
};

// The layout grows by the lines beyond the design's two and, for a font
// whose lines are taller than the design's, by as much as the label would
// otherwise reach into the panel's bevel (its bottom pixel), so every line
// stands whole inside the panel.
inline InstructionLayout LayOutInstruction(int textHeight, int oneLine, int twoLines,
                                           const InstructionRoom& room) {
    constexpr int kPanelBevel = 1;
    const int labelHeight = std::max(room.labelHeight, textHeight);
    const int intoBevel = room.labelTop + labelHeight + kPanelBevel - room.panelHeight;
    return {labelHeight, std::max(InstructionOverflow(textHeight, oneLine, twoLines), intoBevel)};
}

} // namespace pic::form
