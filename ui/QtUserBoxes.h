#pragma once

#include "form/UserBoxes.h"

namespace pic::ui {

// The boxes as Qt message boxes, captioned with the application title.
class QtUserBoxes final : public form::UserBoxes {
public:
    void Show(const std::string& message) override;
    void ShowError(const std::string& message) override;
};

} // namespace pic::ui
