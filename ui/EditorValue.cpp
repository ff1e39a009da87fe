/*
 * Parses a copy of the text in one left-to-right pass, giving up with 0 at the first character
 * that does not fit.
 */
#include "EditorValue.h"

#include <cstdint>

namespace pic::ui {

std::int32_t ReadEditorValue(const QString& text, QChar thousands, QChar decimal) {
    QString digits = text;
    if (thousands != decimal) {
        digits.remove(thousands);
    }
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < digits.size() && (digits[i] == QLatin1Char('+') || digits[i] == QLatin1Char('-'))) {
        negative = digits[i] == QLatin1Char('-');
        ++i;
    }
    if (i == digits.size()) {
        return 0;
    }
    std::int64_t number = 0;
    for (; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        if (c < u'0' || c > u'9') {
            return 0;
        }
        number = number * 10 + (c - u'0');
        // Checked after each digit, so the 64-bit total cannot overflow. 2147483648 must pass here
        // because "-2147483648" is valid; without the minus, the final range check turns it into
        // 0.
        if (number > std::int64_t{INT32_MAX} + 1) {
            return 0;
        }
    }
    number = negative ? -number : number;
    return number > INT32_MAX || number < INT32_MIN ? 0 : static_cast<std::int32_t>(number);
}

} // namespace pic::ui
