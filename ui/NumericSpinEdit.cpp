#include "NumericSpinEdit.h"

#include "EditorValue.h"
#include "SpinButtonPair.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <algorithm>

namespace pic::ui {

namespace {

constexpr int kMaxButtonWidth = 15;

// Only printable characters count as typed: the texts of keys such as
// Delete ("\x7f" on X11) and of the clipboard shortcuts are not.
bool IsRefusedCharacter(QChar c) {
    const bool digitOrSign = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('+') || c == QLatin1Char('-');
    return c.isPrint() && !digitOrSign;
}

} // namespace

NumericSpinEdit::NumericSpinEdit(QWidget* parent)
    : QLineEdit(QStringLiteral("0"), parent), buttons_(new SpinButtonPair(this)) {
    connect(this, &QLineEdit::textChanged, this, &NumericSpinEdit::KeepTextInRange);
    connect(buttons_, &SpinButtonPair::pressed, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(buttons_, &SpinButtonPair::stepRequested, this, &NumericSpinEdit::StepBy);
    PlaceButtons();
}

std::int32_t NumericSpinEdit::Value() const {
    const QLocale locale = QLocale::system();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    return ReadEditorValue(text(), group.isEmpty() ? QChar() : group.front(),
                           decimal.isEmpty() ? QChar() : decimal.front());
}

void NumericSpinEdit::setCheckMinValue(bool check) {
    checkMinValue_ = check;
    KeepTextInRange();
}

// The step rewrites the text; the caret stays at its index, as after any
// other change.
void NumericSpinEdit::StepBy(int direction) {
    const int caret = cursorPosition();
    std::int64_t value = std::int64_t{Value()} + std::int64_t{direction} * increment_;
    if (checkMinValue_) {
        value = std::max<std::int64_t>(value, minValue_);
    }
    // A result above the 32-bit range is written as it is; the change check
    // then finds a text that reads as no number.
    const QString stepped = QString::number(value);
    if (stepped == text()) {
        return;
    }
    setText(stepped);
    setCursorPosition(std::min(caret, static_cast<int>(text().size())));
}

// Rewrites the text as the number it reads as, raised to the minimum, and
// puts the caret back where the change left it.
void NumericSpinEdit::KeepTextInRange() {
    std::int32_t value = Value();
    if (checkMinValue_) {
        value = std::max(value, minValue_);
    }
    const QString rewritten = QString::number(value);
    if (rewritten == text()) {
        return;
    }
    const int caret = cursorPosition();
    setText(rewritten);
    setCursorPosition(std::min(caret, static_cast<int>(rewritten.size())));
}

void NumericSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        StepBy(+1);
        event->accept();
        return;
    case Qt::Key_Down:
        StepBy(-1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // the window has no default button: nothing happens
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
        std::any_of(typed.begin(), typed.end(), IsRefusedCharacter)) {
        QApplication::beep();
        emit keyRefused();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Focus that comes back from the editor's own context menu or from another
// window finds the text as it was left: selecting all there would make the
// menu's action, or the next key, act on the whole value.
void NumericSpinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        break;
    default:
        selectAll();
        break;
    }
}

void NumericSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    KeepTextInRange();
}

void NumericSpinEdit::wheelEvent(QWheelEvent* event) {
    if (!hasFocus() || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    StepBy(event->angleDelta().y() > 0 ? +1 : -1);
    event->accept();
}

void NumericSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButtons();
}

// Inside the right end of the border, as tall as the interior and as wide as
// a vertical scroll bar but at most 15 px; the text ends to its left.
void NumericSpinEdit::PlaceButtons() {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int width =
        std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), kMaxButtonWidth);
    buttons_->setGeometry(this->width() - frame - width, frame, width, height() - 2 * frame);
    setTextMargins(0, 0, width, 0);
}

} // namespace pic::ui
