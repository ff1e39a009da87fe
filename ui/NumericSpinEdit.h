#pragma once

#include "form/MainFormView.h"
#include "form/MinimumField.h"
#include "form/UndoBuffer.h"

#include <QLineEdit>
#include <cstdint>
#include <optional>

namespace pic::ui {

class SpinButtonPair;

// A spin editor for whole numbers: a text field with a classic up/down button
// pair. Whatever is typed, pasted or stepped, the text is rewritten at once as
// a whole number at or above the minimum, in plain digits (the rules are
// form/MinimumField.h); text that does not read as a number becomes the
// minimum. There is no upper limit.
class NumericSpinEdit : public QLineEdit, public form::CriterionEditor {
    Q_OBJECT
public:
    enum class ButtonKind { Diagonal, Classic };

    explicit NumericSpinEdit(QWidget* parent = nullptr);

    // The number the text reads as at this moment (the locale's thousands
    // separators ignored, 0 when it reads as none); reading changes nothing.
    std::int32_t Value() const override;
    // The component name: the feature's key.
    std::string Name() const override { return objectName().toStdString(); }

    void setButtonKind(ButtonKind kind) { buttonKind_ = kind; }
    ButtonKind buttonKind() const { return buttonKind_; }
    void setMinValue(std::int32_t minimum) { minValue_ = minimum; }
    std::int32_t minValue() const { return minValue_; }
    // Turning the check on re-applies the current value.
    void setCheckMinValue(bool check);
    bool checkMinValue() const { return checkMinValue_; }
    // A plain assignment: the text is not touched.
    void setIncrement(std::int32_t step) { increment_ = step; }
    std::int32_t increment() const { return increment_; }

    // One step up (+1) or down (-1) from the value the text reads as.
    void StepBy(int direction);

signals:
    // A typed character was refused (and the system beep sounded).
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The clipboard's text up to its first line break, in place of the selection.
    void PasteLine();
    // A key the editor takes no typing from: the beep, and the report.
    void Refuse();
    // A press on the button pair: the focus comes in, as a focus of the pair's.
    void PairPressed();
    void TextChanged();
    void KeepTextInRange();
    // The program's text, which leaves nothing to undo.
    void Show(const form::EditorText& shown);
    void SetText(const form::EditorText& shown);
    void UndoOnce();
    form::EditorText Current() const;
    std::optional<std::int32_t> Minimum() const;
    void PlaceButtons();

    SpinButtonPair* buttons_;
    ButtonKind buttonKind_ = ButtonKind::Diagonal;
    std::int32_t minValue_ = 0;
    bool checkMinValue_ = false;
    bool pressFocusPending_ = false; // focused by a click not yet delivered
    form::UndoBuffer undo_;
    form::EditorText seen_; // the text and caret after the latest change
    bool settingText_ = false;
    std::int32_t increment_ = 1;
};

} // namespace pic::ui
