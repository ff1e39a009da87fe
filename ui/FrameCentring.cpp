#include "FrameCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pic::ui {

FrameCentring::FrameCentring(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && !done_) {
        switch (event->type()) {
        case QEvent::Show:
            shown_ = true;
            Centre();
            break;
        case QEvent::Resize: // a box settles its size as it shows
            if (shown_) {
                Centre();
            }
            break;
        case QEvent::Paint: // by the first paint the window manager has framed the window
            done_ = true;
            Centre();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// move() places the frame's top-left corner.
void FrameCentring::Centre() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize frame = window_->frameGeometry().size();
        const QPoint centre = screen->availableGeometry().center();
        window_->move(centre.x() - (frame.width() - 1) / 2, centre.y() - (frame.height() - 1) / 2);
    }
}

} // namespace pic::ui
