#pragma once

#include "form/UserBoxes.h"

#include <windows.h>

namespace pic::win32ui {

// The two boxes as the system's message boxes. While the main window is on
// screen it owns them, so it takes no input until they are dismissed and
// gets its focus back afterwards; before it is shown they stand alone,
// centred on the screen.
class Win32UserBoxes final : public form::UserBoxes {
public:
    void SetOwner(HWND owner) { owner_ = owner; }
    void Show(const std::string& message) override;
    void ShowError(const std::string& message) override;

private:
    void Box(const std::string& text, UINT icon);

    HWND owner_ = nullptr;
};

} // namespace pic::win32ui
