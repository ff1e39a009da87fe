/*
 * Chooses and creates the window's font for a density, and hands a font to a whole tree of
 * windows. The choice rests on asking the system whether the preferred face exists.
 */
#include "WindowFont.h"

#include <cwchar>

namespace pic::win32ui {

namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

bool FontInstalled(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters; the zeroed structure supplies the terminator.
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

HFONT CreateWindowFont(UINT dpi) {
    LOGFONTW font{};
    if (FontInstalled(L"Tahoma")) {
        // A negative height measures the characters without internal leading: 8 points give -11 at
        // 96 dpi (10.67 rounded) and -16 at 144.
        font.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        wcscpy(font.lfFaceName, L"Tahoma");
    } else {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
        font = metrics.lfMessageFont;
    }
    return CreateFontIndirectW(&font);
}

namespace {

BOOL CALLBACK SetFontOfChild(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

void SetFontOfTree(HWND root, HFONT font) {
    SendMessageW(root, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The enumeration also reaches children of children, so the callback needs no recursion.
    EnumChildWindows(root, SetFontOfChild, reinterpret_cast<LPARAM>(font));
}

} // namespace pic::win32ui
