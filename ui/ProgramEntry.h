#pragma once

#include "TfmMain.h"

namespace pic::ui {

// The system's registry, path mapping, file system and the real boxes.
form::FormServices SystemServices();

// Start-up, run and end: creates the main window (which runs FormCreate);
// unless that ended the program, shows the window and runs the event loop
// until it is closed. A QApplication must exist.
void RunProgram(const form::FormServices& services);

} // namespace pic::ui
