#pragma once

#include <string>

namespace pic::form {

// The two boxes in which the program speaks to the user. Both are modal and
// return once dismissed; tests stand in for them so nothing waits on a person.
class UserBoxes {
public:
    virtual ~UserBoxes() = default;

    // The plain message box: the text unchanged, no icon, one "OK" button.
    virtual void Show(const std::string& message) = 0;

    // The application's error box: the error's message with the full stop
    // rule applied (ErrorBoxText), the error icon, one OK button.
    virtual void ShowError(const std::string& message) = 0;
};

} // namespace pic::form
