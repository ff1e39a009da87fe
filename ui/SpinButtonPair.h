#pragma once

#include <QWidget>

class QTimer;

namespace pic::ui {

// The classic up/down button pair of a spin editor, up above down. A left
// press steps at once; held on the same half, the step repeats 400 ms after
// the press and then every 100 ms, skipping the ticks while the pointer is
// off that half (the delay is not restarted when it comes back).
class SpinButtonPair : public QWidget {
    Q_OBJECT
public:
    explicit SpinButtonPair(QWidget* parent);

signals:
    void pressed();                    // before the first step: the editor takes the focus
    void stepRequested(int direction); // +1 up, -1 down

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    // One tick of the repeat timer.
    void Repeat();

private:
    // +1 on the upper half (at or above half the height, remainder dropped), -1 below.
    int HalfAt(int y) const;

    QTimer* repeat_;
    int pressedHalf_ = 0; // 0 while no press is held
    bool pointerOnPressedHalf_ = false;
};

} // namespace pic::ui
