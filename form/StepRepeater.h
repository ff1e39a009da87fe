#pragma once

namespace pic::form {

// When a held button pair steps. A left press on a half steps at once; held,
// the step repeats 400 ms after the press and then every 100 ms, skipping
// the ticks while the pointer is off the pressed half (the delay is not
// restarted when it comes back). The view runs a timer at Interval() and
// calls Tick() when it fires.
class StepRepeater {
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    // The half at `y` of a pair `height` high: +1 (up) at or above half the
    // height, remainder dropped, -1 (down) below.
    static int HalfAt(int y, int height) { return y <= height / 2 ? +1 : -1; }

    // A press at `y`: returns the step it makes (+1 or -1); the timer starts at Interval().
    int Press(int y, int height);
    // The pointer moved while the button is held.
    void PointerAt(bool onPair, int y, int height);
    // A tick of the timer: the step it makes, 0 for none; the timer goes on at Interval().
    int Tick();
    // The button went up: no more steps; the timer stops.
    void Release();

    int Interval() const { return ticked_ ? kRepeatMs : kFirstRepeatMs; }
    bool Held() const { return pressedHalf_ != 0; }
    int PressedHalf() const { return pressedHalf_; }
    // Whether the pressed half shows pressed: held and the pointer on it.
    bool PointerOnPressedHalf() const { return Held() && onPressedHalf_; }

private:
    int pressedHalf_ = 0; // 0 while no press is held
    bool onPressedHalf_ = false;
    bool ticked_ = false;
};

} // namespace pic::form
