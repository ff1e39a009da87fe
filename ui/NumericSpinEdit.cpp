#include "NumericSpinEdit.h"

#include "EditorValue.h"

#include <QLocale>

namespace pic::ui {

NumericSpinEdit::NumericSpinEdit(QWidget* parent) : QLineEdit(QStringLiteral("0"), parent) {}

std::int32_t NumericSpinEdit::Value() const {
    const QLocale locale = QLocale::system();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    return ReadEditorValue(text(), group.isEmpty() ? QChar() : group.front(),
                           decimal.isEmpty() ? QChar() : decimal.front());
}

void NumericSpinEdit::setCheckMinValue(bool check) {
    checkMinValue_ = check;
    if (check && Value() < minValue_) {
        setText(QString::number(minValue_));
    }
}

} // namespace pic::ui
