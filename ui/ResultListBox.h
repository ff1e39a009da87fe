#pragma once

#include <QListWidget>

namespace pic::ui {

// The result list, taking the arrow keys as the system's list box does:
// with no item selected, Up or Down selects the item the caret is on (the
// first, after a search) rather than the one beside it. Ctrl+C copies the
// selected name.
class ResultListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pic::ui
