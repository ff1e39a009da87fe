/*
 * Turns left-button mouse input into step signals and draws two stacked arrow buttons. A press
 * records which half was hit, steps at once and starts the timer; its ticks step again while that
 * half is held under the pointer. Moves, ticks and painting share the same two fields: the held
 * half and whether the pointer is on it.
 */
#include "SpinButtonPair.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace pic::ui {

namespace {

constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;

} // namespace

SpinButtonPair::SpinButtonPair(QWidget* parent) : QWidget(parent), repeat_(new QTimer(this)) {
    setObjectName(QStringLiteral("SpinButtons"));
    setCursor(Qt::ArrowCursor);
    repeat_->setObjectName(QStringLiteral("SpinRepeat"));
    connect(repeat_, &QTimer::timeout, this, &SpinButtonPair::Repeat);
}

int SpinButtonPair::HalfAt(int y) const {
    // The middle row counts as up: with a height of 21, rows 0 to 10 give +1 and rows 11 to 20
    // give -1, the same split that paintEvent draws.
    return y <= height() / 2 ? +1 : -1;
}

void SpinButtonPair::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    emit pressed();
    pressedHalf_ = HalfAt(event->position().toPoint().y());
    pointerOnPressedHalf_ = true;
    update();
    emit stepRequested(pressedHalf_);
    repeat_->start(kFirstRepeatMs);
}

void SpinButtonPair::mouseMoveEvent(QMouseEvent* event) {
    if (pressedHalf_ == 0) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const bool onHalf = rect().contains(at) && HalfAt(at.y()) == pressedHalf_;
    if (onHalf != pointerOnPressedHalf_) {
        pointerOnPressedHalf_ = onHalf;
        update();
    }
}

void SpinButtonPair::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        repeat_->stop();
        // Zero ends the hold: it matches neither button in paintEvent, so pointerOnPressedHalf_
        // can stay as it was.
        pressedHalf_ = 0;
        update();
    }
}

void SpinButtonPair::Repeat() {
    // The first tick comes after the longer initial delay; from then on the short interval holds,
    // even through ticks that emit nothing.
    repeat_->setInterval(kRepeatMs);
    if (pressedHalf_ != 0 && pointerOnPressedHalf_) {
        emit stepRequested(pressedHalf_);
    }
}

void SpinButtonPair::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[] = {QRect(0, 0, width(), half + 1),
                            QRect(0, half + 1, width(), height() - half - 1)};
    const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp,
                                               QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool down = pointerOnPressedHalf_ && pressedHalf_ == (i == 0 ? +1 : -1);
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

} // namespace pic::ui
