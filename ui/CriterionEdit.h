#pragma once

#include "EditMenu.h"
#include "LineEditUndo.h"
#include "form/MainFormView.h"
#include "form/MinimumEditorFlow.h"

#include <QLineEdit>
#include <cstdint>

namespace pic::ui {

class ButtonPair;

// A spin editor for whole numbers: a text field with a classic up/down button
// pair. Whatever is typed, pasted or stepped, the text is rewritten at once as
// a whole number at or above the minimum, in plain digits (the rules are
// form/MinimumField.h); text that does not read as a number becomes the
// minimum. There is no upper limit.
class CriterionEdit : public QLineEdit, public form::CriterionEditor {
    Q_OBJECT
public:
    explicit CriterionEdit(QWidget* parent = nullptr);

    // The number the text reads as at this moment (the locale's thousands
    // separators ignored, 0 when it reads as none); reading changes nothing.
    std::int32_t Value() const override;
    // The component name: the feature's key.
    std::string Name() const override { return objectName().toStdString(); }

    void setMinValue(std::int32_t minimum);
    // Turning the check on re-applies the current value.
    void setCheckMinValue(bool check);
    // A plain assignment: the text is not touched.
    void setIncrement(std::int32_t step) {
        increment_ = step;
        flow_.SetIncrement(step);
    }
    std::int32_t Increment() const { return increment_; }
    // The least value the text stands for (the lowest number without the check).
    std::int32_t MinimumValue() const;
    // One step up (+1) or down (-1), as a press on the pair's half.
    void StepOnce(int direction) { StepBy(direction); }

signals:
    // A typed character was refused (and the system beep sounded).
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    EditMenuActions MenuActions();
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The clipboard's text up to its first line break, in place of the selection.
    void PasteLine();
    // Does what the flow answered; whether the event is consumed.
    bool Follow(const form::MinimumEditorFlow::Answer& answer);
    // The beep, and the report.
    void Refuse();
    // A press on the button pair: the focus comes in, as a focus of the pair's.
    void PairPressed();
    void StepBy(int direction);
    void TextChanged();
    void KeepTextInRange();
    // The program's text, which leaves nothing to undo.
    void Show(const form::EditorText& shown);
    void UndoOnce();
    form::EditorText Current() const;
    void ApplyMinimum();
    void PlaceButtons();

    ButtonPair* buttons_;
    std::int32_t minValue_ = 0;
    std::int32_t increment_ = 1;
    bool checkMinValue_ = false;
    bool pressFocusPending_ = false; // focused by a click not yet delivered
    form::MinimumEditorFlow flow_;
    LineEditUndo undo_{*this};
    bool settingText_ = false;
};

} // namespace pic::ui
