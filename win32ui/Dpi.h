#pragma once

#include <windows.h>

namespace pic::win32ui {

// The layout is drawn at 96 dots per inch and scaled to the display's.
inline constexpr UINT kDesignDpi = 96;

inline int Scaled(int designPixels, UINT dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

inline RECT ScaledRect(int left, int top, int width, int height, UINT dpi) {
    const int l = Scaled(left, dpi);
    const int t = Scaled(top, dpi);
    return {l, t, l + Scaled(width, dpi), t + Scaled(height, dpi)};
}

// Moves a child window to a rectangle of its parent's client area.
inline void Place(HWND window, const RECT& at) {
    MoveWindow(window, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

} // namespace pic::win32ui
