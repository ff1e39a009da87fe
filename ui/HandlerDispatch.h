#pragma once

#include "UserBoxes.h"

#include <exception>

namespace pic::ui {

// Runs an event handler the way the event dispatch does: an error that
// leaves it ends the handler and is shown in the error box; the program goes
// on. Every handler is connected through this, so no exception crosses Qt.
template <typename Handler> void DispatchEvent(UserBoxes& boxes, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        boxes.ShowError(e.what());
    }
}

} // namespace pic::ui
