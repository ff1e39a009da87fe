#pragma once

#include "form/MainFormView.h"

#include <QStringList>

class QListWidget;

namespace pic::ui {

// The search's results gathered for the result list box: the names found are
// inserted together when the search ends, before the window draws again.
class ResultBatch final : public form::ResultsView {
public:
    explicit ResultBatch(QListWidget& list) : list_(list) {}
    void Clear() override;
    void Append(const DeviceMatch& match) override;
    void Show() override;

private:
    QListWidget& list_;
    QStringList pending_;
};

} // namespace pic::ui
