/*
 * Cuts block lines into a key and a value, and turns value text into signed 32-bit numbers. The
 * conversion trims first, then takes off a sign and a base prefix, and hands the remaining digits
 * to the hexadecimal or the decimal reader. Both readers also get the whole trimmed text, so that
 * an error quotes the value with its sign and prefix.
 */
#include "InfoLine.h"

#include "HexDigit.h"
#include "core/files/Error.h"
#include "core/text/DeviceText.h"

#include <string>

namespace pic {

namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view text) {
    throw Error("'" + Utf8FromDeviceText(text) + "' is not a valid integer value");
}

bool IsBlankOrControl(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and would be
    // trimmed as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

// Both readers stop with an error one digit before the value could overflow
// their accumulator, so only the final range check decides the rest.
std::uint32_t ReadHexDigits(std::string_view digits, std::string_view whole) {
    if (digits.empty()) {
        ThrowNotAnInteger(whole);
    }
    std::uint32_t bits = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        // Tested before the shift: above 0x0FFFFFFF the top four bits are in use and another digit
        // would push them out. Leading zeros never count, so "$00000000FF" is 255.
        if (digit < 0 || bits > 0x0FFFFFFFu) {
            ThrowNotAnInteger(whole);
        }
        bits = (bits << 4) | static_cast<std::uint32_t>(digit);
    }
    return bits;
}

std::int64_t ReadDecimalDigits(std::string_view digits, std::string_view whole) {
    if (digits.empty()) {
        ThrowNotAnInteger(whole);
    }
    std::int64_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9' || number > 214748364) {
            ThrowNotAnInteger(whole);
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

InfoLine SplitInfoLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    std::string_view value = line.substr(equals + 1);
    // Without a ";" the find gives npos and the value stays whole. A ";" before the "=" stays in
    // the key: "A;B=1;c" gives "A;B" and "1".
    value = value.substr(0, value.find(';'));
    return {line.substr(0, equals), value};
}

std::string_view TrimInfoValue(std::string_view value) {
    while (!value.empty() && IsBlankOrControl(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && IsBlankOrControl(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

std::int32_t InfoValueToInt(std::string_view value) {
    const std::string_view whole = TrimInfoValue(value);
    std::string_view rest = whole;
    if (rest.empty()) {
        ThrowNotAnInteger(whole);
    }
    const bool negative = rest.front() == '-';
    if (negative || rest.front() == '+') {
        rest.remove_prefix(1);
    }

    std::string_view hexDigits;
    bool hex = false;
    if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        hex = true;
        hexDigits = rest.substr(1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hex = true;
        hexDigits = rest.substr(2);
    }

    if (hex) {
        // Negation wraps in 32 bits: -$FFFFFFFF is 1, -$80000000 stays itself.
        std::uint32_t bits = ReadHexDigits(hexDigits, whole);
        if (negative) {
            bits = 0u - bits;
        }
        return static_cast<std::int32_t>(bits);
    }

    // 64 bits hold 2147483648, which is accepted after a "-" and refused without one.
    const std::int64_t magnitude = ReadDecimalDigits(rest, whole);
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number > INT32_MAX || number < INT32_MIN) {
        ThrowNotAnInteger(whole);
    }
    return static_cast<std::int32_t>(number);
}

} // namespace pic
