#pragma once

#include "form/MainForm.h"

namespace pic::win32ui {

class Win32UserBoxes;

// The system's registry, paths, files and message boxes.
form::FormServices SystemServices(Win32UserBoxes& boxes);

// The program after the application's start-up: the main window, created
// hidden (FormCreate runs), shown centred unless the lookup ended the
// program, and the event loop until it is closed.
void RunProgram(const form::FormServices& services, Win32UserBoxes& boxes);

} // namespace pic::win32ui
