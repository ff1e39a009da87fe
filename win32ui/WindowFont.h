#pragma once

#include <windows.h>

namespace pic::win32ui {

// The window's font: Tahoma, 8 points, at the given density; the system's
// message font where Tahoma is not installed. The caller deletes it.
HFONT CreateWindowFont(UINT dpi);

// Gives a window and all its descendants the font.
void SetFontOfTree(HWND root, HFONT font);

} // namespace pic::win32ui
