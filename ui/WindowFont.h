#pragma once

#include <QFont>

namespace pic::ui {

// The window's font: Tahoma, 11 pixels high (8 points at 96 dpi), where the
// system has it, and the system's sans-serif at that size otherwise.
QFont WindowFont();

} // namespace pic::ui
