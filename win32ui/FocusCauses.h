#pragma once

#include "form/EditorKeys.h"

namespace pic::win32ui {

// Win32 does not say why a control got the focus; whoever moves it says so
// here first, and the control that receives it takes the cause.
class FocusCauses {
public:
    void Next(form::FocusCause cause) { next_ = cause; }
    form::FocusCause Take() {
        const form::FocusCause cause = next_;
        next_ = form::FocusCause::Keyboard;
        return cause;
    }

private:
    form::FocusCause next_ = form::FocusCause::Keyboard;
};

} // namespace pic::win32ui
