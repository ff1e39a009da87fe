#include "JsonText.h"

#include <nlohmann/json.hpp>

namespace pic::cli {

namespace {

// The length of the valid UTF-8 sequence at the start of `text` (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF); 0 when none.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto in = [&](std::size_t i, unsigned low, unsigned high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return in(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return in(1, low, high) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(1, low, high) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string literal = "\"";
    std::size_t run = 0; // the start of the valid run not written yet
    const auto flush = [&](std::size_t end) {
        if (end > run) {
            const std::string escaped =
                nlohmann::json(std::string(text.substr(run, end - run))).dump();
            literal.append(escaped, 1, escaped.size() - 2);
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        flush(at);
        const auto byte = static_cast<unsigned char>(text[at]);
        constexpr char kHex[] = "0123456789abcdef";
        literal += "\\udc";
        literal += kHex[byte >> 4];
        literal += kHex[byte & 0xF];
        run = ++at;
    }
    flush(text.size());
    literal += '"';
    return literal;
}

} // namespace pic::cli
