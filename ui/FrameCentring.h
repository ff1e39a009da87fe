#pragma once

#include <QObject>

class QWidget;

namespace pic::ui {

// Centres a top-level window's frame, title bar and borders included, on the
// primary screen's available area when it is first shown. The window
// manager adds the frame only after the window is mapped, so the window is
// centred again at its first paint, by then framed, and from then on left
// where the user puts it.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();

    QWidget* window_;
    bool shown_ = false;
    bool done_ = false;
};

} // namespace pic::ui
