#include "form/StepRepeater.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic::form {
namespace {

constexpr int kHeight = 21; // the button pair of a 23-pixel editor
constexpr int kUpper = 2;
constexpr int kLower = 18;

TEST(StepRepeater, HalvesSplitAtHalfTheHeightRemainderDropped) {
    EXPECT_EQ(StepRepeater::HalfAt(0, kHeight), +1);
    EXPECT_EQ(StepRepeater::HalfAt(10, kHeight), +1);
    EXPECT_EQ(StepRepeater::HalfAt(11, kHeight), -1);
    EXPECT_EQ(StepRepeater::HalfAt(10, 20), +1);
    EXPECT_EQ(StepRepeater::HalfAt(11, 20), -1);
}

// A script of what the pointer and the timer do, and the steps it gives:
// 'u'/'d' press on the upper/lower half, 't' a timer tick, 'o' pointer off
// the pair, 'O' onto the other half, 'b' back on the pressed half, 'r' release.
struct Script {
    const char* name;
    std::string events;
    std::vector<int> steps;     // per event, 0 for none
    std::vector<int> intervals; // the timer's interval after each event
};

TEST(StepRepeater, StepsOnThePressThenAt400ThenEvery100WhileOnThePressedHalf) {
    // The system's delays, stated here and not taken from the repeater, so a
    // change of them fails this test.
    const int F = 400;
    const int R = 100;
    const Script scripts[] = {
        {"a press and one second held: 1 + 1 + 6 steps",
         "uttttttt",
         {1, 1, 1, 1, 1, 1, 1, 1},
         {F, R, R, R, R, R, R, R}},
        {"the lower half steps down", "dtt", {-1, -1, -1}, {F, R, R}},
        {"off the pair: paused, resumed without a new delay",
         "utotbt",
         {1, 1, 0, 0, 0, 1},
         {F, R, R, R, R, R}},
        {"onto the other half: paused too", "uOttbt", {1, 0, 0, 0, 0, 1}, {F, F, R, R, R, R}},
        {"released: no more steps", "uttrt", {1, 1, 1, 0, 0}, {F, R, R, R, R}},
        {"a new press starts the delay again", "uttrd", {1, 1, 1, 0, -1}, {F, R, R, R, F}},
    };
    for (const Script& script : scripts) {
        StepRepeater repeater;
        std::vector<int> steps;
        std::vector<int> intervals;
        for (const char event : script.events) {
            int step = 0;
            switch (event) {
            case 'u':
                step = repeater.Press(kUpper, kHeight);
                break;
            case 'd':
                step = repeater.Press(kLower, kHeight);
                break;
            case 't':
                step = repeater.Tick();
                break;
            case 'o':
                repeater.PointerAt(false, kUpper, kHeight);
                break;
            case 'O':
                repeater.PointerAt(true, repeater.PressedHalf() > 0 ? kLower : kUpper, kHeight);
                break;
            case 'b':
                repeater.PointerAt(true, repeater.PressedHalf() > 0 ? kUpper : kLower, kHeight);
                break;
            case 'r':
                repeater.Release();
                break;
            }
            steps.push_back(step);
            intervals.push_back(repeater.Interval());
        }
        EXPECT_EQ(steps, script.steps) << script.name;
        EXPECT_EQ(intervals, script.intervals) << script.name;
    }
}

TEST(StepRepeater, ShowsThePressedHalfOnlyWhileThePointerIsOnIt) {
    StepRepeater repeater;
    EXPECT_FALSE(repeater.PointerOnPressedHalf());
    repeater.Press(kLower, kHeight);
    EXPECT_TRUE(repeater.PointerOnPressedHalf());
    EXPECT_EQ(repeater.PressedHalf(), -1);
    repeater.PointerAt(false, kLower, kHeight);
    EXPECT_FALSE(repeater.PointerOnPressedHalf());
    repeater.PointerAt(true, kLower, kHeight);
    EXPECT_TRUE(repeater.PointerOnPressedHalf());
    repeater.Release();
    EXPECT_FALSE(repeater.Held());
    EXPECT_FALSE(repeater.PointerOnPressedHalf());
}

} // namespace
} // namespace pic::form
