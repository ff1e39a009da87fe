#pragma once

#include <QLineEdit>
#include <cstdint>

namespace pic::ui {

// A spin editor for whole numbers: a text field whose text always reads as a
// number at or above its minimum.
class NumericSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class ButtonKind { Diagonal, Classic };

    explicit NumericSpinEdit(QWidget* parent = nullptr);

    // The number the text reads as at this moment; reading changes nothing.
    std::int32_t Value() const;

    void setButtonKind(ButtonKind kind) { buttonKind_ = kind; }
    ButtonKind buttonKind() const { return buttonKind_; }
    void setMinValue(std::int32_t minimum) { minValue_ = minimum; }
    std::int32_t minValue() const { return minValue_; }
    // Turning the check on re-applies the current value.
    void setCheckMinValue(bool check);
    bool checkMinValue() const { return checkMinValue_; }
    void setIncrement(std::int32_t step) { increment_ = step; }
    std::int32_t increment() const { return increment_; }

private:
    ButtonKind buttonKind_ = ButtonKind::Diagonal;
    std::int32_t minValue_ = 0;
    bool checkMinValue_ = false;
    std::int32_t increment_ = 1;
};

} // namespace pic::ui
