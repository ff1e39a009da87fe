// The text format Wine keeps a hive in:
//   WINE REGISTRY Version 2
//   [Software\\Farlowe\\KestrelIDE\\Compiler] 1700000000
//   #time=1d9f0c1b2a3e4f5
//   "Path"="C:\\Orbis"
//   @=str(2):"%ORBIS%\\bin"
//   "Flags"=dword:0000000a
//   "Blob"=hex:01,02,03     (a trailing backslash continues a list on the next line)
#include "WineRegistryFile.h"

#include "core/block/HexDigit.h"
#include "core/text/AsciiCase.h"
#include "core/text/Utf16.h"

#include <algorithm>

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

// A byte of the file's own text (UTF-8) that starts no valid sequence gives
// "?", as the 8-bit calls show a character they cannot convert, and so a
// value never holds more bytes than the file.
std::u16string QuestionMarks(std::string_view bytes) {
    return std::u16string(bytes.size(), u'?');
}

// Up to `maxDigits` digits of `base` (8 or 16) as one UTF-16 unit; nothing
// when no digit follows.
std::optional<char16_t> TakeUnit(std::string_view& text, int base, int maxDigits) {
    char16_t unit = 0;
    int digits = 0;
    for (; digits < maxDigits && !text.empty(); ++digits) {
        const int value = HexDigitValue(text.front());
        if (value < 0 || value >= base) {
            break;
        }
        unit = static_cast<char16_t>(unit * base + value);
        text.remove_prefix(1);
    }
    return digits == 0 ? std::nullopt : std::optional<char16_t>(unit);
}

// The unit an escape stands for, its backslash already taken: up to three
// octal digits, \x and up to four hexadecimal digits, a C escape, or any
// other character as itself.
char16_t TakeEscape(std::string_view& text) {
    if (const auto octal = TakeUnit(text, 8, 3)) {
        return *octal;
    }
    const char escape = text.front();
    text.remove_prefix(1);
    switch (escape) {
    case 'a':
        return u'\a';
    case 'b':
        return u'\b';
    case 'e':
        return u'\x1b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'v':
        return u'\v';
    case 'x':
        return TakeUnit(text, 16, 4).value_or(u'x');
    default:
        return static_cast<char16_t>(static_cast<unsigned char>(escape));
    }
}

// An escaped string up to its unescaped terminator, which is consumed.
// Nothing when the line ends first.
std::optional<std::u16string> TakeEscaped(std::string_view& text, char terminator) {
    std::u16string out;
    while (!text.empty()) {
        const std::size_t plain = std::min(text.find('\\'), text.find(terminator));
        out += Utf16FromUtf8(text.substr(0, plain), QuestionMarks);
        if (plain == std::string_view::npos) {
            return std::nullopt;
        }
        const char stop = text[plain];
        text.remove_prefix(plain + 1);
        if (stop == terminator) {
            return out;
        }
        if (text.empty()) {
            return std::nullopt;
        }
        out += TakeEscape(text);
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
    const std::string text = Utf8FromUtf16(units);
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
        Utf8FromUtf16(Utf16FromLittleEndian(std::string_view(bytes.data(), bytes.size())));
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
        name = Utf8FromUtf16(*units);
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
                units ? Relation(Utf8FromUtf16(*units), keyPath) : KeyRelation::Other;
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
