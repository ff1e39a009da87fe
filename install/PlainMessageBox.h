#pragma once

#include <string>

namespace pic {

// The box in which the program tells the user something and waits until it
// is dismissed: a real dialog in the window, stderr on the command line.
class PlainMessageBox {
public:
    virtual ~PlainMessageBox() = default;
    virtual void Show(const std::string& message) = 0;
};

} // namespace pic
