// pic-search-tool.exe: the window. It reads no arguments and always exits with 0.
#include "win32ui/ProgramEntry.h"
#include "win32ui/Win32UserBoxes.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    pic::win32ui::Win32UserBoxes boxes;
    pic::win32ui::RunProgram(pic::win32ui::SystemServices(boxes), boxes);
    return 0;
}
