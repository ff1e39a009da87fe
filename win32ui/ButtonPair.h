#pragma once

#include "form/StepRepeater.h"

#include <functional>
#include <windows.h>

namespace pic::win32ui {

// The classic up/down button pair over an editor's right end. A left press
// steps at once, holding it repeats the step (form::StepRepeater on a
// window timer), and the pressed half shows pressed while the pointer is on it.
class ButtonPair {
public:
    // A child of `parent`. `pressed` runs first on a left press (the editor
    // takes the focus), then `step` with +1 or -1 for each step.
    // `wheeled` takes the wheel's turns over the pair (WM_MOUSEWHEEL's
    // wParam and lParam): the pair is part of its editor.
    ButtonPair(HWND parent, std::function<void()> pressed, std::function<void(int)> step,
               std::function<void(WPARAM, LPARAM)> wheeled);

    HWND Handle() const { return window_; }
    bool Held() const { return repeater_.Held(); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Press(int y);
    void PointerAt(int x, int y);
    void Repeat();
    void Release();
    void Paint();
    int Height() const;

    HWND window_ = nullptr;
    std::function<void()> pressed_;
    std::function<void(int)> step_;
    std::function<void(WPARAM, LPARAM)> wheeled_;
    form::StepRepeater repeater_;
};

} // namespace pic::win32ui
