#pragma once

#include "form/MainFormView.h"

#include <QStringList>

class QListWidget;

namespace pic::ui {

// The result list box as the search's result list: the names found are
// inserted together when the search ends, before the window draws again.
class ListBoxResults final : public form::ResultsView {
public:
    explicit ListBoxResults(QListWidget& list) : list_(list) {}
    void Clear() override;
    void Append(const DeviceMatch& match) override;
    void Show() override;

private:
    QListWidget& list_;
    QStringList pending_;
};

} // namespace pic::ui
