#pragma once

#include "form/MainFormView.h"

class QListWidget;

namespace pic::ui {

// The result list box as the search's result list: each match's name is
// appended, and shown, the moment it is found.
class ListBoxResults final : public form::ResultListBox {
public:
    explicit ListBoxResults(QListWidget& list) : list_(list) {}
    void Clear() override;
    void Append(const DeviceMatch& match) override;

private:
    QListWidget& list_;
};

} // namespace pic::ui
