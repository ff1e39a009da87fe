#pragma once

#include "form/UserBoxes.h"

#include <functional>
#include <string>
#include <vector>

namespace pic::test {

// The boxes answered at once: what they said is kept, in order.
class RecordingBoxes final : public form::UserBoxes {
public:
    std::vector<std::string> messages; // the plain box
    std::vector<std::string> errors;   // the error box
    std::function<void()> onMessage;   // called as the plain box shows

    void Show(const std::string& message) override {
        if (onMessage) {
            onMessage();
        }
        messages.push_back(message);
    }
    void ShowError(const std::string& message) override { errors.push_back(message); }
};

} // namespace pic::test
