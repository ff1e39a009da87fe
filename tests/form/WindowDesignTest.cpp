/*
 * Pins the window's texts, sizes and places to literal values, so a changed constant in the design
 * fails here.
 */
#include "form/WindowDesign.h"

#include <gtest/gtest.h>
#include <string>

namespace pic::form::design {
namespace {

// Gives a place as "left,top widthxheight", so a failed comparison prints the whole rectangle.
std::string Shown(const Place& place) {
    return std::to_string(place.left) + "," + std::to_string(place.top) + " " +
           std::to_string(place.width) + "x" + std::to_string(place.height);
}

// The design's numbers and texts, written out once: the views' layout tests
// check the built windows against the table.
TEST(WindowDesign, HoldsTheDesignedTextsAndPlaces) {
    // The two escaped bytes are the registered sign in UTF-8; the space after them also ends the
    // hex escape.
    EXPECT_EQ(kCaption, "Find a PIC\xc2\xae supported by Orbis");
    EXPECT_EQ(kInstruction, "Pick all the features required then click Search.  A value of 0 is "
                            "taken as Don't Care. ");
    EXPECT_EQ(kSearchCaption, "Search");
    EXPECT_EQ(kBoxTitle, "Orbis PIC Search Tool");
    EXPECT_EQ(kClientWidth, 250);
    EXPECT_EQ(kClientHeight, 394);
    // The panels tile the client area: heights 41 + 353 make 394, and widths 131 + 119 make 250.
    const std::pair<const char*, Place> places[] = {
        {"0,0 250x41", kTopPanel},       {"8,9 230x25", kInstructionLabel},
        {"0,41 131x353", kLeftPanel},    {"131,41 119x353", kResultList},
        {"5,6 114x21", kSeriesField},    {"0,33 131x288", kRowsPanel},
        {"1,327 129x25", kSearchButton}, {"60,10 60x23", kRowEditor},
    };
    for (const auto& [expected, place] : places) {
        EXPECT_EQ(Shown(place), expected);
    }
    EXPECT_EQ(kRowPitch, 25);
    EXPECT_EQ(kRowLabelLeft, 8);
    EXPECT_EQ(kRowLabelTop, 13);
    EXPECT_EQ(kButtonPairMaxWidth, 15);
}

} // namespace
} // namespace pic::form::design
