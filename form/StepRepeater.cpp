/*
 * Tracks one held press: PointerAt pauses the steps Tick makes, and Release ends them.
 */
#include "StepRepeater.h"

namespace pic::form {

int StepRepeater::Press(int y, int height) {
    pressedHalf_ = HalfAt(y, height);
    onPressedHalf_ = true;
    ticked_ = false;
    return pressedHalf_;
}

void StepRepeater::PointerAt(bool onPair, int y, int height) {
    if (Held()) {
        onPressedHalf_ = onPair && HalfAt(y, height) == pressedHalf_;
    }
}

int StepRepeater::Tick() {
    // Set even off the half, so the first delay is never repeated.
    ticked_ = true;
    return Held() && onPressedHalf_ ? pressedHalf_ : 0;
}

void StepRepeater::Release() {
    pressedHalf_ = 0;
    onPressedHalf_ = false;
}

} // namespace pic::form
