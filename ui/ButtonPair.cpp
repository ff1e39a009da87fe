/*
 * Turns mouse presses on an up/down pair into step signals and paints the pair. The repeater holds
 * which half is pressed and whether the pointer is on it; mouse events and timer ticks feed it,
 * and painting reads it back. The timer runs from a left press to its release.
 */
#include "ButtonPair.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace pic::ui {

ButtonPair::ButtonPair(QWidget* parent) : QWidget(parent), repeat_(new QTimer(this)) {
    setObjectName(QStringLiteral("SpinButtons"));
    setCursor(Qt::ArrowCursor);
    repeat_->setObjectName(QStringLiteral("SpinRepeat"));
    connect(repeat_, &QTimer::timeout, this, &ButtonPair::Repeat);
}

void ButtonPair::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Sent ahead of the step, so the receiver can take the focus before its value changes.
    emit pressed();
    const int step = repeater_.Press(event->position().toPoint().y(), height());
    update();
    emit stepRequested(step);
    // Asked for only after Press, which begins the repeater's new hold.
    repeat_->start(repeater_.Interval());
}

void ButtonPair::mouseMoveEvent(QMouseEvent* event) {
    const bool wasShownPressed = repeater_.PointerOnPressedHalf();
    const QPoint at = event->position().toPoint();
    repeater_.PointerAt(rect().contains(at), at.y(), height());
    // Repaints only when the pressed look changes, not on each move.
    if (repeater_.PointerOnPressedHalf() != wasShownPressed) {
        update();
    }
}

void ButtonPair::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        repeat_->stop();
        repeater_.Release();
        update();
    }
}

void ButtonPair::Repeat() {
    const int step = repeater_.Tick();
    // The interval is read again after each tick, so the repeater can change the pace during a
    // hold; a step of 0 sends nothing but leaves the timer running.
    repeat_->setInterval(repeater_.Interval());
    if (step != 0) {
        emit stepRequested(step);
    }
}

void ButtonPair::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    // The upper half takes the extra row: at height 21, half is 10, so up covers rows 0 to 10 and
    // down rows 11 to 20.
    const QRect halves[] = {QRect(0, 0, width(), half + 1),
                            QRect(0, half + 1, width(), height() - half - 1)};
    const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp,
                                               QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool down =
            repeater_.PointerOnPressedHalf() && repeater_.PressedHalf() == (i == 0 ? +1 : -1);
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

} // namespace pic::ui
