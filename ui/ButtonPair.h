#pragma once

#include "form/StepRepeater.h"

#include <QWidget>

class QTimer;

namespace pic::ui {

// The classic up/down button pair of a spin editor, up above down. A left
// press steps at once; held, it repeats as form::StepRepeater decides, on
// the ticks of a timer of its own.
class ButtonPair : public QWidget {
    Q_OBJECT
public:
    explicit ButtonPair(QWidget* parent);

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
    QTimer* repeat_;
    form::StepRepeater repeater_;
};

} // namespace pic::ui
