#include "MinimumField.h"

#include "TextCase.h"

#include <algorithm>

namespace pic::form {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Takes 64 bits because a step can pass the 32-bit range.
std::u16string Decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The text as `rewritten`, the caret at its index or at the new end.
std::optional<EditorText> Rewritten(const EditorText& current, std::u16string rewritten) {
    if (rewritten == current.text) {
        return std::nullopt;
    }
    // With the caret at 5, "1,234" rewritten as "1234" puts it at 4, the new end.
    const int caret = std::min(current.caret, static_cast<int>(rewritten.size()));
    return EditorText{std::move(rewritten), caret};
}

} // namespace

bool RefusesTyped(const TypedText& typed) {
    // One refused character refuses the whole text, so "1a" types nothing.
    return !typed.TypesNothing() &&
           std::any_of(typed.text.begin(), typed.text.end(), [](char16_t c) {
               return IsPrintable(c) && !IsDigit(c) && c != u'+' && c != u'-';
           });
}

std::int32_t ReadMinimum(std::u16string_view text, Separators separators) {
    std::u16string digits(text);
    // When both separators are the same character it stays in, and the digit loop then makes the
    // text read as 0.
    if (separators.thousands != separators.decimal) {
        std::erase(digits, separators.thousands);
    }
    std::size_t i = 0;
    while (i < digits.size() && digits[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < digits.size() && (digits[i] == u'+' || digits[i] == u'-')) {
        negative = digits[i] == u'-';
        ++i;
    }
    // Empty text, blanks or a lone sign end here, so CheckedText turns them into "0" or the
    // minimum.
    if (i == digits.size()) {
        return 0;
    }
    std::int64_t number = 0;
    for (; i < digits.size(); ++i) {
        if (!IsDigit(digits[i])) {
            return 0;
        }
        number = number * 10 + (digits[i] - u'0');
        // The bound lets 2147483648 through, which "-2147483648" needs before its sign is applied;
        // without the sign, the last line turns it into 0. Stopping here also keeps a long run of
        // digits from overflowing `number`.
        if (number > std::int64_t{INT32_MAX} + 1) {
            return 0;
        }
    }
    number = negative ? -number : number;
    return number > INT32_MAX || number < INT32_MIN ? 0 : static_cast<std::int32_t>(number);
}

std::optional<EditorText> CheckedText(const EditorText& changed, Separators separators,
                                      std::optional<std::int32_t> minimum) {
    std::int32_t value = ReadMinimum(changed.text, separators);
    if (minimum) {
        value = std::max(value, *minimum);
    }
    return Rewritten(changed, Decimal(value));
}

std::optional<EditorText> SteppedText(const EditorText& current, int direction,
                                      std::int32_t increment, Separators separators,
                                      std::optional<std::int32_t> minimum) {
    // Widened before adding, so 2147483647 plus 1 gives 2147483648 instead of overflowing.
    std::int64_t value =
        std::int64_t{ReadMinimum(current.text, separators)} + std::int64_t{direction} * increment;
    if (minimum) {
        value = std::max<std::int64_t>(value, *minimum);
    }
    return Rewritten(current, Decimal(value));
}

} // namespace pic::form
