#pragma once

#include <windows.h>

namespace pic::win32ui {

// A control's notification (WM_COMMAND), sent back to the control itself, so
// each control's own code handles it whichever panel it sits on.
inline constexpr UINT kReflectedCommand = WM_APP + 1;

// Sends a WM_COMMAND that came from a control back to it; false for one from
// a menu or accelerator.
bool ReflectCommand(WPARAM wParam, LPARAM lParam);

enum class Bevel { None, Raised };

// A panel: a plain child window in the button-face colour, with a raised
// one-pixel bevel or none, that holds other controls.
HWND CreatePanel(HWND parent, Bevel bevel);

} // namespace pic::win32ui
