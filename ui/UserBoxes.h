#pragma once

#include "install/PlainMessageBox.h"

#include <string>

namespace pic::ui {

// The two boxes in which the program speaks to the user. Both are modal and
// return once dismissed; tests stand in for them so nothing waits on a person.
class UserBoxes : public PlainMessageBox {
public:
    // The plain message box: the text unchanged, no icon, one "OK" button.
    void Show(const std::string& message) override = 0;

    // The application's error box: the error's message with the full stop
    // rule applied, the error icon, one OK button.
    virtual void ShowError(const std::string& message) = 0;
};

} // namespace pic::ui
