#include "CriterionEdit.h"

#include "ButtonPair.h"
#include "CriterionEditAccessible.h"
#include "EditMenu.h"
#include "QtKeys.h"
#include "form/WindowDesign.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <utility>

namespace pic::ui {

namespace {

// The system's separators, as the reading rule honours them.
form::Separators SystemSeparators() {
    const QLocale locale = QLocale::system();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    return {group.isEmpty() ? char16_t{} : group.front().unicode(),
            decimal.isEmpty() ? char16_t{} : decimal.front().unicode()};
}

} // namespace

CriterionEdit::CriterionEdit(QWidget* parent)
    : QLineEdit(QStringLiteral("0"), parent), buttons_(new ButtonPair(this)),
      flow_(SystemSeparators) {
    static const bool readable =
        (QAccessible::installFactory(CriterionEditAccessible::Factory), true);
    Q_UNUSED(readable);
    connect(this, &QLineEdit::textChanged, this, &CriterionEdit::TextChanged);
    connect(buttons_, &ButtonPair::pressed, this, &CriterionEdit::PairPressed);
    connect(buttons_, &ButtonPair::stepRequested, this, &CriterionEdit::StepBy);
    PlaceButtons();
}

std::int32_t CriterionEdit::Value() const {
    return flow_.Value(text().toStdU16String());
}

std::int32_t CriterionEdit::MinimumValue() const {
    return checkMinValue_ ? minValue_ : std::numeric_limits<std::int32_t>::min();
}

void CriterionEdit::setMinValue(std::int32_t minimum) {
    minValue_ = minimum;
    ApplyMinimum();
}

void CriterionEdit::setCheckMinValue(bool check) {
    checkMinValue_ = check;
    ApplyMinimum();
    KeepTextInRange();
}

void CriterionEdit::ApplyMinimum() {
    flow_.SetMinimum(checkMinValue_ ? std::optional<std::int32_t>(minValue_) : std::nullopt);
}

form::EditorText CriterionEdit::Current() const {
    return {text().toStdU16String(), cursorPosition()};
}

void CriterionEdit::Show(const form::EditorText& shown) {
    settingText_ = true;
    setText(QString::fromStdU16String(shown.text));
    setCursorPosition(std::min(shown.caret, static_cast<int>(text().size())));
    settingText_ = false;
    undo_.Forget(); // as the system's edit forgets when the program sets its text
}

void CriterionEdit::TextChanged() {
    if (!settingText_ && !undo_.Undoing()) {
        undo_.Edited();
    }
    KeepTextInRange();
    undo_.Follow();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, Value());
        QAccessible::updateAccessibility(&changed);
    }
}

void CriterionEdit::UndoOnce() {
    undo_.Undo();
}

void CriterionEdit::StepBy(int direction) {
    Follow({.show = flow_.Stepped(Current(), direction)});
}

void CriterionEdit::KeepTextInRange() {
    Follow({.show = flow_.Checked(Current())});
}

bool CriterionEdit::Follow(const form::MinimumEditorFlow::Answer& answer) {
    if (answer.beep) {
        Refuse();
    }
    if (answer.undoes) {
        UndoOnce();
    }
    if (answer.show) {
        Show(*answer.show); // a change like any other: the change check follows
    }
    return answer.consumed;
}

void CriterionEdit::keyPressEvent(QKeyEvent* event) {
    if (OpensEditMenu(*event)) {
        ShowEditMenu(*this, CaretOnScreen(*this), MenuActions());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteLine();
        event->accept();
        return;
    }
    const std::u16string text = event->text().toStdU16String();
    if (Follow(flow_.KeyPressed(KeyOf(*event), Current())) ||
        Follow(flow_.Typed(TypedTextOf(*event, text))) || IsCharacterWithMeta(*event) ||
        IsUnboundCtrlLetter(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// What the input method composed (a dead key and a letter, the Compose key
// and two more) is typing like a key's text, refused the same way.
void CriterionEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (Follow(flow_.Typed({event->commitString().toStdU16String()}))) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void CriterionEdit::Refuse() {
    QApplication::beep();
    emit keyRefused();
}

void CriterionEdit::PasteLine() {
    const std::u16string clipboard = QApplication::clipboard()->text().toStdU16String();
    insert(QString::fromStdU16String(std::u16string(form::MinimumEditorFlow::Pasted(clipboard))));
}

EditMenuActions CriterionEdit::MenuActions() {
    return {.paste = [this] { PasteLine(); },
            .undo = [this] { UndoOnce(); },
            .canUndo = undo_.CanUndo()};
}

void CriterionEdit::contextMenuEvent(QContextMenuEvent* event) {
    ShowEditMenu(*this, event->globalPos(), MenuActions());
}

namespace {

// Qt's focus reasons, as the rules name them. The button pair gives the
// editor the focus with OtherFocusReason.
form::FocusCause CauseOf(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
        return form::FocusCause::MouseInText;
    case Qt::PopupFocusReason:
        return form::FocusCause::PopupClosed;
    case Qt::ActiveWindowFocusReason:
        return form::FocusCause::WindowRegained;
    case Qt::OtherFocusReason:
        return form::FocusCause::ButtonPair;
    default:
        return form::FocusCause::Keyboard;
    }
}

} // namespace

void CriterionEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Qt gives a click's focus before the press reaches the widget pressed:
    // whether it fell in the text or on the pair is known only then.
    pressFocusPending_ = event->reason() == Qt::MouseFocusReason;
    if (form::SelectsAllOnFocus(CauseOf(event->reason()))) {
        selectAll();
    }
}

void CriterionEdit::mousePressEvent(QMouseEvent* event) {
    pressFocusPending_ = false; // a press in the text: the caret goes there
    QLineEdit::mousePressEvent(event);
}

void CriterionEdit::PairPressed() {
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    } else if (std::exchange(pressFocusPending_, false) &&
               form::SelectsAllOnFocus(form::FocusCause::ButtonPair)) {
        selectAll();
    }
}

void CriterionEdit::focusOutEvent(QFocusEvent* event) {
    pressFocusPending_ = false;
    QLineEdit::focusOutEvent(event);
    KeepTextInRange();
}

void CriterionEdit::wheelEvent(QWheelEvent* event) {
    event->setAccepted(Follow(flow_.Wheeled(hasFocus(), event->angleDelta().y(), Current())));
}

void CriterionEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButtons();
}

// Inside the right end of the border, as tall as the interior and as wide as
// a vertical scroll bar but at most 15 px; the text ends to its left.
void CriterionEdit::PlaceButtons() {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int width = std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                               form::design::kButtonPairMaxWidth);
    buttons_->setGeometry(this->width() - frame - width, frame, width, height() - 2 * frame);
    setTextMargins(0, 0, width, 0);
}

} // namespace pic::ui
