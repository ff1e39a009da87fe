// The text format Wine keeps a hive in:
//   WINE REGISTRY Version 2
//   [Software\\Farlowe\\KestrelIDE\\Compiler] 1700000000
//   #time=1d9f0c1b2a3e4f5
//   "Path"="C:\\Orbis"
//   @=str(2):"%ORBIS%\\bin"
//   "Flags"=dword:0000000a
//   "Blob"=hex:01,02,03     (a trailing backslash continues a list on the next line)
#include "WineRegistryFile.h"

#include "core/AsciiCase.h"
#include "core/HexDigit.h"
#include "core/Utf16.h"

namespace pic {

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    // The next line without its line break (LF, CR LF); nothing at the end.
    std::optional<std::string_view> Next() {
        if (rest_.empty()) {
            return std::nullopt;
        }
        const std::size_t lf = rest_.find('\n');
        std::string_view line = rest_.substr(0, lf);
        rest_ = lf == std::string_view::npos ? std::string_view() : rest_.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view rest_;
};

// UTF-16 to the system's 8-bit text, as the registry's 8-bit calls convert
// it; an unpaired surrogate becomes U+FFFD.
std::string ToEightBit(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    if (lead >= 0xF0 && lead < 0xF5) {
        return 4;
    }
    return 0;
}

// One character of the file's own text (UTF-8), as UTF-16 units. A byte that
// starts no valid sequence gives "?", as the 8-bit calls show a character
// they cannot convert, and so a value never holds more bytes than the file.
void TakeFileCharacter(std::string_view& text, std::u16string& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = SequenceLength(lead);
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = length != 0 && length <= text.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (byte(i) & 0xC0) == 0x80;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    valid = valid && !(length == 3 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) &&
            !(length == 4 && (c < 0x10000 || c > 0x10FFFF));
    if (!valid) {
        out += u'?';
        text.remove_prefix(1);
        return;
    }
    text.remove_prefix(length);
    if (c >= 0x10000) {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

// An escaped string up to its unescaped terminator, which is consumed.
// Nothing when the line ends first.
std::optional<std::u16string> TakeEscaped(std::string_view& text, char terminator) {
    std::u16string out;
    while (!text.empty()) {
        const char c = text.front();
        if (c == terminator) {
            text.remove_prefix(1);
            return out;
        }
        if (c != '\\') {
            TakeFileCharacter(text, out);
            continue;
        }
        text.remove_prefix(1);
        if (text.empty()) {
            return std::nullopt;
        }
        const char e = text.front();
        text.remove_prefix(1);
        switch (e) {
        case 'a':
            out += u'\a';
            break;
        case 'b':
            out += u'\b';
            break;
        case 'e':
            out += u'\x1b';
            break;
        case 'f':
            out += u'\f';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case 'v':
            out += u'\v';
            break;
        case 'x': {
            char16_t unit = 0;
            int digits = 0;
            while (digits < 4 && !text.empty() && HexDigitValue(text.front()) >= 0) {
                unit = static_cast<char16_t>(unit * 16 + HexDigitValue(text.front()));
                text.remove_prefix(1);
                ++digits;
            }
            if (digits == 0) {
                out += u'x';
            } else {
                out += unit;
            }
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                char16_t unit = static_cast<char16_t>(e - '0');
                for (int more = 0;
                     more < 2 && !text.empty() && text.front() >= '0' && text.front() <= '7';
                     ++more) {
                    unit = static_cast<char16_t>(unit * 8 + (text.front() - '0'));
                    text.remove_prefix(1);
                }
                out += unit;
            } else {
                out += static_cast<char16_t>(static_cast<unsigned char>(e));
            }
        }
    }
    return std::nullopt;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// Hexadecimal digits up to `terminator` (consumed): the type of "str(N):"
// and "hex(N):".
std::optional<std::uint32_t> TakeHexNumber(std::string_view& text, std::string_view terminator,
                                           int maxDigits) {
    std::uint32_t number = 0;
    int digits = 0;
    while (!text.empty() && HexDigitValue(text.front()) >= 0) {
        if (++digits > maxDigits) {
            return std::nullopt;
        }
        number = number * 16 + static_cast<std::uint32_t>(HexDigitValue(text.front()));
        text.remove_prefix(1);
    }
    if (digits == 0 || !TakePrefix(text, terminator)) {
        return std::nullopt;
    }
    return number;
}

std::vector<char> StringData(const std::u16string& units) {
    const std::string text = ToEightBit(units);
    std::vector<char> data(text.begin(), text.end());
    data.push_back('\0');
    return data;
}

// "01,02,\" continued on the next lines. Nothing when malformed.
std::optional<std::vector<char>> TakeHexBytes(std::string_view text, Lines& lines) {
    std::vector<char> bytes;
    for (;;) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        }
        if (text.empty()) {
            return bytes;
        }
        if (text.front() == '\\') {
            const std::optional<std::string_view> next = lines.Next();
            if (!next) {
                return std::nullopt;
            }
            text = *next;
            continue;
        }
        if (text.size() < 2 || HexDigitValue(text[0]) < 0 || HexDigitValue(text[1]) < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(HexDigitValue(text[0]) * 16 + HexDigitValue(text[1])));
        text.remove_prefix(2);
        if (!text.empty() && text.front() == ',') {
            text.remove_prefix(1);
        }
    }
}

// String types stored as bytes are UTF-16LE; the 8-bit calls convert them.
std::vector<char> HexData(std::uint32_t type, std::vector<char> bytes) {
    if (!reg::IsStringType(type)) {
        return bytes;
    }
    const std::string text =
        ToEightBit(Utf16FromLittleEndian(std::string_view(bytes.data(), bytes.size())));
    return {text.begin(), text.end()};
}

std::optional<RegistryValue> TakeValueData(std::string_view text, Lines& lines) {
    if (text.starts_with('"')) {
        text.remove_prefix(1);
        const auto units = TakeEscaped(text, '"');
        if (!units) {
            return std::nullopt;
        }
        return RegistryValue{reg::kSz, StringData(*units)};
    }
    if (TakePrefix(text, "str(")) {
        const auto type = TakeHexNumber(text, "):\"", 8);
        const auto units = type ? TakeEscaped(text, '"') : std::nullopt;
        if (!units) {
            return std::nullopt;
        }
        return RegistryValue{*type, StringData(*units)};
    }
    if (TakePrefix(text, "dword:")) {
        const auto number = TakeHexNumber(text, "", 8);
        if (!number) {
            return std::nullopt;
        }
        std::vector<char> data(4);
        for (int i = 0; i < 4; ++i) {
            data[static_cast<std::size_t>(i)] = static_cast<char>((*number >> (8 * i)) & 0xFF);
        }
        return RegistryValue{reg::kDword, data};
    }
    std::optional<std::uint32_t> type;
    if (TakePrefix(text, "hex:")) {
        type = reg::kBinary;
    } else if (TakePrefix(text, "hex(")) {
        type = TakeHexNumber(text, "):", 8);
    }
    if (!type) {
        return std::nullopt;
    }
    auto bytes = TakeHexBytes(text, lines);
    if (!bytes) {
        return std::nullopt;
    }
    return RegistryValue{*type, HexData(*type, std::move(*bytes))};
}

// `"Name"=data` or `@=data` (the default value, whose name is empty).
void TakeValueLine(std::string_view line, Lines& lines, WineKey& key) {
    std::string name;
    if (TakePrefix(line, "@=")) {
        // the default value
    } else if (TakePrefix(line, "\"")) {
        const auto units = TakeEscaped(line, '"');
        if (!units || !TakePrefix(line, "=")) {
            return;
        }
        name = ToEightBit(*units);
    } else {
        return;
    }
    std::optional<RegistryValue> value = TakeValueData(line, lines);
    if (!value) {
        return;
    }
    for (auto& [existing, old] : key.values) {
        if (AsciiEqualNoCase(existing, name)) {
            old = std::move(*value);
            return;
        }
    }
    key.values.emplace_back(std::move(name), std::move(*value));
}

enum class KeyRelation { Other, Same, Below };

KeyRelation Relation(std::string_view written, std::string_view wanted) {
    if (AsciiEqualNoCase(written, wanted)) {
        return KeyRelation::Same;
    }
    if (written.size() > wanted.size() && written[wanted.size()] == '\\' &&
        AsciiStartsWithNoCase(written, wanted)) {
        return KeyRelation::Below;
    }
    return KeyRelation::Other;
}

} // namespace

const RegistryValue* WineKey::Find(std::string_view name) const {
    for (const auto& [existing, value] : values) {
        if (AsciiEqualNoCase(existing, name)) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<WineKey> FindWineKey(std::string_view fileText, std::string_view keyPath) {
    Lines lines(fileText);
    if (lines.Next() != kHeader) {
        return std::nullopt;
    }
    std::optional<WineKey> found;
    bool inWantedKey = false;
    while (const std::optional<std::string_view> next = lines.Next()) {
        std::string_view line = *next;
        if (TakePrefix(line, "[")) {
            const auto units = TakeEscaped(line, ']');
            const KeyRelation relation =
                units ? Relation(ToEightBit(*units), keyPath) : KeyRelation::Other;
            inWantedKey = relation == KeyRelation::Same;
            if (relation != KeyRelation::Other && !found) {
                found.emplace();
            }
        } else if (inWantedKey) {
            TakeValueLine(line, lines, *found);
        }
    }
    return found;
}

} // namespace pic
