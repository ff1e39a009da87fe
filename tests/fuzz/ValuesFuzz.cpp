// SplitInfoLine and InfoValueToInt: the conversion agrees with a plain
// reference on every input, and every 32-bit number written in each of its
// accepted forms converts back to the number it stands for.
#include "core/block/InfoLine.h"
#include "core/files/Error.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Aborts instead of using assert, so the check also holds in builds with NDEBUG and the fuzzer
// sees a crash.
void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The accepted forms, read another way: std::from_chars on the digits, with
// the range rules applied to the whole number.
std::optional<std::int32_t> Reference(std::string_view text) {
    // The cast matters where char is signed: without it, bytes from 128 up would be negative and
    // count as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    // Takes one sign at most; in "--5" the second '-' stays behind and fails the digit check.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view digits;
    bool hex = true;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        digits = text.substr(2);
    } else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
        digits = text.substr(1);
    } else {
        hex = false;
        digits = text;
    }
    // A bare prefix or sign, such as "0x" or "-", ends here, as does text of blanks alone.
    if (digits.empty()) {
        return std::nullopt;
    }
    // Checks the characters first, because from_chars would stop quietly at a wrong one and its
    // result is not looked at below.
    for (char c : digits) {
        if (hex ? !IsHexDigit(c) : (c < '0' || c > '9')) {
            return std::nullopt;
        }
    }
    // Leading zeros must not count towards the length limits; one digit is kept so that "000"
    // still reads as 0.
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    if (hex) {
        if (digits.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
        // Hex covers the full 32 bits and wraps: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
        // Negating the unsigned value keeps this free of signed overflow.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // Ten digits always fit in 64 bits, so the exact range can be tested after the sign is
    // applied: "-2147483648" passes and "2147483648" does not.
    if (digits.size() > 10) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    number = negative ? -number : number;
    if (number > INT32_MAX || number < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<std::int32_t> Converted(std::string_view text) {
    try {
        return pic::InfoValueToInt(text);
    } catch (const pic::Error& e) {
        // what() ends at a NUL; the program's values never hold one, since
        // the text of a file ends at its first NUL.
        const std::string_view value = pic::TrimInfoValue(text);
        const std::string message = e.what();
        const std::string expected = "'" + std::string(value) + "' is not a valid integer value";
        if (std::all_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            Require(message == expected.substr(0, expected.find('\0')));
        } else {
            // 8-bit text is quoted as UTF-8: nothing but whole sequences (a
            // lone surrogate's three-byte form among them) up to the end.
            Require(message.starts_with('\''));
            if (value.find('\0') == std::string_view::npos) {
                Require(message.ends_with("' is not a valid integer value"));
            }
            for (std::string_view rest = message; !rest.empty();) {
                std::size_t length = pic::Utf8SequenceLength(rest);
                if (length == 0 && rest.size() >= 3 &&
                    static_cast<unsigned char>(rest[0]) == 0xED) {
                    length = 3; // a lone surrogate, kept as the file's bytes made it
                }
                Require(length > 0);
                rest.remove_prefix(length);
            }
        }
        return std::nullopt;
    }
}

void RequireReadsAs(const std::string& text, std::int32_t number) {
    const std::optional<std::int32_t> read = Converted(text);
    Require(read.has_value() && *read == number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Require(Converted(text) == Reference(text));

    const pic::InfoLine line = pic::SplitInfoLine(text);
    Require(line.key.find('=') == std::string_view::npos);
    Require(line.value.find(';') == std::string_view::npos);
    // Bounds the sum, so a non-empty line handed back whole as both key and value would fail.
    Require(line.key.size() + line.value.size() <= size);
    (void)Converted(line.value);

    if (size >= 4) {
        std::uint32_t bits = 0;
        // Copied bytewise because the input need not be aligned for a 32-bit read.
        std::memcpy(&bits, data, 4);
        const auto x = static_cast<std::int32_t>(bits);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", bits);
        RequireReadsAs(std::to_string(x), x);
        RequireReadsAs(" \t" + std::to_string(x) + "\r\n", x);
        RequireReadsAs(std::string("$") + hex, x);
        RequireReadsAs(std::string("0x") + hex, x);
        RequireReadsAs(std::string("X") + hex, x);
        RequireReadsAs(std::string("-$") + hex, static_cast<std::int32_t>(0u - bits));
        // With eight hex digits this makes eleven after the prefix, which is accepted only if
        // leading zeros are left out of the count.
        RequireReadsAs(std::string("+0x000") + hex, x);
        // A negative x already brings its own '-', and a second sign is refused; the guard also
        // keeps -x from overflowing at INT32_MIN.
        if (x >= 0) {
            RequireReadsAs("-" + std::to_string(x), -x);
            RequireReadsAs("+" + std::to_string(x), x);
        }
    }
    return 0;
}
