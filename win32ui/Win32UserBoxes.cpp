/*
 * Shows UTF-8 text in system message boxes; both kinds go through Box, which returns once the user
 * has dismissed the box.
 */
#include "Win32UserBoxes.h"

#include "WideText.h"
#include "core/files/ErrorBoxText.h"
#include "core/text/Win32Text.h"
#include "form/WindowDesign.h"

namespace pic::win32ui {

void Win32UserBoxes::Show(const std::string& message) {
    Box(message, 0);
}

void Win32UserBoxes::ShowError(const std::string& message) {
    Box(ErrorBoxText(message), MB_ICONERROR);
}

void Win32UserBoxes::Box(const std::string& text, UINT icon) {
    const bool owned = owner_ != nullptr && IsWindowVisible(owner_);
    // Without an owner to disable, MB_TASKMODAL is what keeps the thread's other top-level windows
    // from taking input.
    const UINT modality = owned ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(owned ? owner_ : nullptr, WideFromUtf8(text).c_str(),
                WideFromUtf8(form::design::kBoxTitle).c_str(),
                MB_OK | icon | modality | MB_SETFOREGROUND);
}

} // namespace pic::win32ui
