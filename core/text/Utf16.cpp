/*
 * Converts between UTF-8 and UTF-16, letting lone surrogates through as three-byte sequences.
 * Towards UTF-16, the input is split into sequences that decode and runs that do not; each run
 * goes whole to the caller's function, which may be one of the two defined here. Towards UTF-8,
 * surrogate pairs are joined first and each code point is then written in one to four bytes. The
 * functions share no state.
 */
#include "Utf16.h"

#include "Utf8.h"

namespace pic {

namespace {

// The length of the sequence at the start of `text` that Utf16FromUtf8
// decodes: valid UTF-8, or a lone surrogate's three bytes (ED A0..BF 80..BF).
std::size_t DecodableLength(std::string_view text) {
    // The strict UTF-8 check goes first; it gives 0 for surrogates, which is why they are tested
    // separately below.
    if (const std::size_t length = Utf8SequenceLength(text); length != 0) {
        return length;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const bool surrogate = text.size() >= 3 && byte(0) == 0xED && byte(1) >= 0xA0 &&
                           byte(1) <= 0xBF && byte(2) >= 0x80 && byte(2) <= 0xBF;
    return surrogate ? 3 : 0;
}

char32_t DecodeSequence(std::string_view sequence) {
    // Indexed by the sequence's length, the mask keeps the lead byte's payload bits. The length
    // must be 1 to 4, as DecodableLength returns. E2 82 AC goes 0x2, 0x82, 0x20AC.
    constexpr unsigned kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
    for (std::size_t k = 1; k < sequence.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    }
    return code;
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
    } else {
        // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its low ten, 0x200,
        // give DE00.
        out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // Only a lead directly followed by a trail is joined; any other surrogate falls to the
        // else branch and is written alone.
        if (IsLeadSurrogate(unit) && i + 1 < units.size() && IsTrailSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf16FromLittleEndian(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended, which
        // would fill the high byte with ones.
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return units;
}

std::u16string ReplacementCharacters(std::string_view bytes) {
    return std::u16string(bytes.size(), u'\uFFFD');
}

std::u16string Windows1252Characters(std::string_view bytes) {
    static constexpr char16_t kFrom0x80[32] = {
        u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
        u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
        u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
        u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};
    std::u16string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Only 0x80 to 0x9F go through the table; 0x93 becomes U+201C, while 0xE9 stays U+00E9.
        out.push_back(value >= 0x80 && value < 0xA0 ? kFrom0x80[value - 0x80]
                                                    : static_cast<char16_t>(value));
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text, UndecodableBytes undecodable) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t run = 0; // where the current run of undecodable bytes began
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodableLength(text.substr(i));
        if (length == 0) {
            // The index moves on but `run` stays, so adjacent undecodable bytes gather into one
            // run. A code page with two-byte characters needs them together.
            ++i;
            continue;
        }
        // The pending run goes out before the decoded character, which keeps the text's order. For
        // 61 FF FE 62, the run FF FE is passed on when 62 decodes at index 3.
        if (run < i) {
            out += undecodable(text.substr(run, i - run));
        }
        AppendUtf16(out, DecodeSequence(text.substr(i, length)));
        i += length;
        run = i;
    }
    // A run that reaches the end has no decodable sequence after it to flush it.
    if (run < text.size()) {
        out += undecodable(text.substr(run));
    }
    return out;
}

std::size_t CharacterStartBefore(std::u16string_view text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    // `at` must not exceed the text's size. The test for 2 comes first so that text[at - 2] is not
    // read before the start.
    return at >= 2 && IsTrailSurrogate(text[at - 1]) && IsLeadSurrogate(text[at - 2]) ? at - 2
                                                                                      : at - 1;
}

} // namespace pic
