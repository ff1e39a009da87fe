/*
 * Presents the editor and its button pair to assistive tools through Qt's accessibility
 * interfaces. Factory makes one interface per editor, which answers value, text and selection
 * queries straight from the live widget and keeps no copy of them. Its two children stand for
 * halves of one painted widget, so they are made here and registered with Qt, and the ids returned
 * are how they are later looked up and deleted. Pressing a child goes to the editor's StepOnce,
 * the same path as a click's step.
 */
#include "CriterionEditAccessible.h"

#include "ButtonPair.h"
#include "CriterionEdit.h"

#include <QLineEdit>
#include <limits>

namespace pic::ui {

namespace {

// One half of an editor's button pair: a button whose press steps the value,
// as a click on it does.
class PairButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PairButtonAccessible(CriterionEdit* editor, int direction)
        : editor_(editor), direction_(direction) {}

    // The QPointer turns null when the editor is destroyed, so a client still holding this
    // interface finds it invalid instead of reaching a dead widget.
    bool isValid() const override { return !editor_.isNull(); }
    // A half is only a painted area with no QObject of its own; window and parent are therefore
    // answered through the editor.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return editor_ ? editor_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(editor_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !editor_) {
            return {};
        }
        return editor_->accessibleName() +
               (direction_ > 0 ? QStringLiteral(" up") : QStringLiteral(" down"));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const ButtonPair* pair = editor_ ? editor_->findChild<ButtonPair*>() : nullptr;
        if (pair == nullptr) {
            return {};
        }
        // Must split the height as ButtonPair::paintEvent does, or the reported area would differ
        // from the button drawn: a pair 20 high gives 11 rows to up and 9 to down.
        const int half = pair->height() / 2;
        const QRect local = direction_ > 0
                                ? QRect(0, 0, pair->width(), half + 1)
                                : QRect(0, half + 1, pair->width(), pair->height() - half - 1);
        // Accessibility rectangles are in screen coordinates, hence the mapping.
        return QRect(pair->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // With the editor gone, the button reports itself both invisible and disabled.
        state.invisible = !editor_ || !editor_->isVisible();
        state.disabled = !editor_ || !editor_->isEnabled();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Other action names are ignored, as is a press after the editor has gone.
        if (name == pressAction() && editor_) {
            editor_->StepOnce(direction_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<CriterionEdit> editor_;
    int direction_;
};

} // namespace

CriterionEditAccessible::CriterionEditAccessible(CriterionEdit* editor)
    : QAccessibleWidget(editor, QAccessible::SpinBox) {
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the up half and index 1 the down half; child and indexOfChild rely on this
        // order. Registering hands the object to Qt, so only its id is kept.
        buttons_[i] = QAccessible::registerAccessibleInterface(
            new PairButtonAccessible(editor, i == 0 ? +1 : -1));
    }
}

CriterionEditAccessible::~CriterionEditAccessible() {
    for (const QAccessible::Id id : buttons_) {
        // Qt would keep the registered halves after this object goes, so they are deleted by id
        // here.
        QAccessible::deleteAccessibleInterface(id);
    }
}

// Returning null for other objects lets Qt go on to its other factories, so the rest of the
// widgets keep their usual interfaces.
QAccessibleInterface* CriterionEditAccessible::Factory(const QString&, QObject* object) {
    auto* editor = qobject_cast<CriterionEdit*>(object);
    return editor != nullptr ? new CriterionEditAccessible(editor) : nullptr;
}

CriterionEdit* CriterionEditAccessible::Editor() const {
    // The cast holds because the constructor accepts only a CriterionEdit.
    return static_cast<CriterionEdit*>(widget());
}

// The result is a void pointer that Qt casts back to the requested interface. Each base sits at
// its own address within the object, so the static_cast to the exact base is needed; returning
// plain this would give the wrong address.
void* CriterionEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::State CriterionEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Added to the widget's general state so that the spin box is also announced as a field whose
    // text can be edited and selected.
    state.editable = true;
    state.selectableText = true;
    return state;
}

// The two buttons stand for the pair's widget, which is no child of its own.
int CriterionEditAccessible::childCount() const {
    return 2;
}

QAccessibleInterface* CriterionEditAccessible::child(int index) const {
    // An index other than 0 or 1 gives null before the array is touched.
    return index == 0 || index == 1 ? QAccessible::accessibleInterface(buttons_[index]) : nullptr;
}

int CriterionEditAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < 2; ++i) {
        if (QAccessible::accessibleInterface(buttons_[i]) == child) {
            return i;
        }
    }
    return -1;
}

QAccessibleInterface* CriterionEditAccessible::childAt(int x, int y) const {
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* button = child(i);
        // Takes screen coordinates, as rect returns them; a point over the text belongs to neither
        // half and gives null.
        if (button != nullptr && button->rect().contains(x, y)) {
            return button;
        }
    }
    return nullptr;
}

QVariant CriterionEditAccessible::currentValue() const {
    return Editor()->Value();
}

// As if typed: the change check keeps it at or above the minimum.
void CriterionEditAccessible::setCurrentValue(const QVariant& value) {
    // Passing through 64 bits keeps a number too large for 32 from being cut before the editor
    // reads it.
    Editor()->setText(QString::number(value.toLongLong()));
}

QVariant CriterionEditAccessible::maximumValue() const {
    // The editor sets no upper limit, so the bound is the largest number its 32-bit value can
    // hold.
    return std::numeric_limits<std::int32_t>::max();
}

QVariant CriterionEditAccessible::minimumValue() const {
    return Editor()->MinimumValue();
}

QVariant CriterionEditAccessible::minimumStepSize() const {
    return Editor()->Increment();
}

void CriterionEditAccessible::selection(int selectionIndex, int* startOffset,
                                        int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QLineEdit* edit = Editor();
    // A line edit has at most one selection, numbered 0; any other index, or no selection, leaves
    // both offsets at 0.
    if (selectionIndex == 0 && edit->hasSelectedText()) {
        *startOffset = edit->selectionStart();
        *endOffset = edit->selectionEnd();
    }
}

int CriterionEditAccessible::selectionCount() const {
    return Editor()->hasSelectedText() ? 1 : 0;
}

void CriterionEditAccessible::addSelection(int startOffset, int endOffset) {
    // With room for only one selection, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void CriterionEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Editor()->deselect();
    }
}

void CriterionEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // QLineEdit wants a start and a length, not an end: offsets 2 and 5 become start 2, length
        // 3.
        Editor()->setSelection(startOffset, endOffset - startOffset);
    }
}

int CriterionEditAccessible::cursorPosition() const {
    return Editor()->cursorPosition();
}

void CriterionEditAccessible::setCursorPosition(int position) {
    Editor()->setCursorPosition(position);
}

QString CriterionEditAccessible::text(QAccessible::Text type) const {
    // The value is read out as the text stands in the field, not as the parsed number.
    return type == QAccessible::Value ? Editor()->text() : QAccessibleWidget::text(type);
}

QString CriterionEditAccessible::text(int startOffset, int endOffset) const {
    // The end offset is exclusive: 1 and 3 in "1234" give "23".
    return Editor()->text().mid(startOffset, endOffset - startOffset);
}

int CriterionEditAccessible::characterCount() const {
    return static_cast<int>(Editor()->text().size());
}

QRect CriterionEditAccessible::characterRect(int offset) const {
    const QLineEdit* edit = Editor();
    const QFontMetrics metrics = edit->fontMetrics();
    const QRect contents = edit->contentsRect();
    // The left edge is the width of the text before the offset, measured in the editor's font; the
    // height is that of the whole contents area.
    const QPoint at(contents.x() + metrics.horizontalAdvance(edit->text().left(offset)),
                    contents.y());
    return QRect(edit->mapToGlobal(at),
                 QSize(metrics.horizontalAdvance(edit->text().mid(offset, 1)), contents.height()));
}

int CriterionEditAccessible::offsetAtPoint(const QPoint& point) const {
    // The point comes in screen coordinates and must be made local before the editor can find the
    // nearest caret position.
    return Editor()->cursorPositionAt(Editor()->mapFromGlobal(point));
}

void CriterionEditAccessible::scrollToSubstring(int startIndex, int) {
    // A line edit scrolls to keep its caret in view, so moving the caret does the scrolling; it
    // also drops any selection.
    Editor()->setCursorPosition(startIndex);
}

QString CriterionEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    // No formatting is reported, and the range is empty at the offset asked about.
    return {};
}

} // namespace pic::ui
