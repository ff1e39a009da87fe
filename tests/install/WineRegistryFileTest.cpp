/*
 * Checks how the text of a Wine user.reg is parsed, on strings built in memory, with no file read.
 * Each case hands a text and a key path to FindWineKey, which gives the key or nothing, and then
 * asks that key for a value by name. A missing key, a key without the value and a value with its
 * type and data are thus three separate results. Strings are expected as UTF-8 with the NUL they
 * are stored with, other types as raw bytes.
 */
#include "install/WineRegistryFile.h"

#include <gtest/gtest.h>
#include <string>

namespace pic {
namespace {

using namespace std::string_literals;

const std::string kKey = "Software\\Farlowe\\KestrelIDE\\Compiler";

// A user.reg with the compiler's key holding the given value lines.
std::string UserReg(const std::string& valueLines) {
    // The keys before and after hold a Path of their own, so a parser that loses track of its
    // section returns "wrong key" or "also wrong" instead of passing. A line break is added after
    // the given lines, so they need none at their end.
    return "WINE REGISTRY Version 2\n"
           ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
           "\n"
           "#arch=win64\n"
           "\n"
           "[Software\\\\Farlowe\\\\KestrelIDE] 1700000000\n"
           "#time=1d9f0c1b2a3e4f5\n"
           "\"Path\"=\"wrong key\"\n"
           "\n"
           "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1700000001\n"
           "#time=1d9f0c1b2a3e4f6\n" +
           valueLines +
           "\n"
           "[Software\\\\Wine] 1700000002\n"
           "\"Path\"=\"also wrong\"\n";
}

// The data is what should come out, closing NUL included wherever the value has one.
struct ValueCase {
    std::string name;
    std::string lines;
    std::uint32_t type;
    std::string data;
};

TEST(FindWineKey, ReadsEveryValueForm) {
    // An octal escape takes at most three digits, so \1012 is "A" and "2"; a hex one takes at most
    // four, so \x20acd is the euro sign and "d". Strings in quotes gain a NUL, but hex lists do
    // not: hex(1) with 43,00,3a,00,4f gives "C:" without one, and the odd last byte is dropped.
    // The pair D83C DFFF is U+1F3FF, or F0 9F 8F BF. Each invalid UTF-8 byte turns into one "?".
    const ValueCase cases[] = {
        {"string", "\"Path\"=\"C:\\\\Orbis\"", 1, "C:\\Orbis\0"s},
        {"only the NUL", "\"Path\"=\"\"", 1, "\0"s},
        {"zero-byte hex", "\"Path\"=hex:", 3, ""},
        {"binary", "\"Path\"=hex:01,ff,7A", 3, "\x01\xff\x7a"s},
        {"binary continued", "\"Path\"=hex:01,02,\\\n  03,04", 3, "\x01\x02\x03\x04"s},
        {"dword", "\"Path\"=dword:0000000a", 4, "\x0a\0\0\0"s},
        {"expandable string taken literally", "\"Path\"=str(2):\"%ORBIS%\\\\bin\"", 2,
         "%ORBIS%\\bin\0"s},
        {"other string type", "\"Path\"=str(7):\"a\"", 7, "a\0"s},
        {"multi-string as UTF-16LE bytes", "\"Path\"=hex(7):41,00,00,00,42,00,00,00,00,00", 7,
         "A\0B\0\0"s},
        {"expandable string as UTF-16LE bytes", "\"Path\"=hex(2):43,00,3a,00,e9,00,00,00", 2,
         "C:\xc3\xa9\0"s},
        {"raw bytes of another type", "\"Path\"=hex(b):01,02", 0xb, "\x01\x02"s},
        {"NUL inside", "\"Path\"=\"C:\\\\A\\0B\"", 1, "C:\\A\0B\0"s},
        {"escapes", "\"Path\"=\"\\\"q\\\" \\a\\b\\t\\n\\v\\f\\r\\e\"", 1,
         "\"q\" \a\b\t\n\v\f\r\x1b\0"s},
        {"octal", "\"Path\"=\"\\101\\1012\\7\"", 1, "AA2\x07\0"s},
        {"hex code units", "\"Path\"=\"\\x41\\xe9\\x20ac\\x20acd\"", 1,
         "A\xc3\xa9\xe2\x82\xac\xe2\x82\xac"
         "d\0"s},
        {"surrogate pair", "\"Path\"=\"\\xd83d\\xde00\"", 1, "\xf0\x9f\x98\x80\0"s},
        {"surrogate pair at the top of its range", "\"Path\"=\"C:\\\\\\xd83c\\xdfff\"", 1,
         "C:\\\xf0\x9f\x8f\xbf\0"s},
        {"string as UTF-16LE bytes, an odd last byte no character",
         "\"Path\"=hex(1):43,00,3a,00,4f", 1, "C:"s},
        {"lone surrogate, in its three-byte form", "\"Path\"=\"\\xd83d!\"", 1, "\xed\xa0\xbd!\0"s},
        {"raw UTF-8 text",
         "\"Path\"=\"C:\\\\\xc3\x9c"
         "ber\"",
         1,
         "C:\\\xc3\x9c"
         "ber\0"s},
        {"invalid UTF-8 bytes", "\"Path\"=\"\xff\xb8\xb8\"", 1, "???\0"s},
        {"name in other letter case", "\"pATH\"=\"x\"", 1, "x\0"s},
        {"later line of the same name wins", "\"Path\"=\"one\"\n\"PATH\"=\"two\"", 1, "two\0"s},
        {"malformed lines skipped", "\"Path\"=\"unterminated\n\"Path\"=bogus:1\n\"Path\"=\"ok\"", 1,
         "ok\0"s},
        {"CR LF line ends", "\"Path\"=\"crlf\"\r\n", 1, "crlf\0"s},
    };
    for (const ValueCase& c : cases) {
        const std::optional<WineKey> key = FindWineKey(UserReg(c.lines), kKey);
        ASSERT_TRUE(key.has_value()) << c.name;
        const RegistryValue* value = key->Find("Path");
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(value->type, c.type) << c.name;
        // Built from the whole range, so a missing or extra NUL shows as a difference.
        EXPECT_EQ(std::string(value->data.begin(), value->data.end()), c.data) << c.name;
    }
}

// A user.reg written with CR LF line ends throughout, the header and the
// continued hex lists included, reads as the same file with LF.
TEST(FindWineKey, CrLfFileReadsAsTheLfFile) {
    // The continued rows matter most: there the backslash is followed by CR and not directly by
    // the line break, and the list must still go on to the next line.
    const std::string rows[] = {
        "\"Path\"=\"C:\\\\Orbis\"",       "\"Path\"=hex:01,ff,7A",
        "\"Path\"=hex:01,02,\\\n  03,04", "\"Path\"=hex(2):43,00,3a,00,\\\n  00,00",
        "\"Path\"=dword:0000000a",        "\"Path\"=hex:",
    };
    for (const std::string& lines : rows) {
        const std::string lf = UserReg(lines);
        std::string crlf;
        for (const char c : lf) {
            // Converts the complete text and not just the value lines, so the header and the key
            // lines get CR LF too.
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        // The LF reading is the yardstick, so the rows need no expected data. The checks for null
        // below keep two failed readings from passing as equal.
        const std::optional<WineKey> expected = FindWineKey(lf, kKey);
        const std::optional<WineKey> read = FindWineKey(crlf, kKey);
        ASSERT_TRUE(expected.has_value()) << lines;
        ASSERT_TRUE(read.has_value()) << lines;
        const RegistryValue* want = expected->Find("Path");
        const RegistryValue* got = read->Find("Path");
        ASSERT_NE(want, nullptr) << lines;
        ASSERT_NE(got, nullptr) << lines;
        EXPECT_EQ(got->type, want->type) << lines;
        EXPECT_EQ(got->data, want->data) << lines;
    }
}

TEST(FindWineKey, DefaultValueHasTheEmptyName) {
    const std::optional<WineKey> key = FindWineKey(UserReg("@=\"default\""), kKey);
    ASSERT_TRUE(key.has_value());
    // The "@" line is found under the empty name, and the Path lines of the neighbouring keys must
    // not appear in this one.
    ASSERT_NE(key->Find(""), nullptr);
    EXPECT_EQ(key->Find("Path"), nullptr);
}

TEST(FindWineKey, KeysCompareWithoutLetterCaseAndExistThroughKeysBelow) {
    const std::string header = "WINE REGISTRY Version 2\n";
    // A key below makes its parent exist, but "CompilerX" merely shares the beginning of the name
    // and is no key below it. The parent's header does not make the child exist either. With
    // "Version 1" in the first line the file is refused although the key is listed. The \x7f
    // stands in a literal of its own because the "E" after it would be read as a hex digit.
    const std::pair<std::string, bool> cases[] = {
        {header + "[software\\\\FARLOWE\\\\kestrelide\\\\compiler] 1\n", true},
        {header + "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler\\\\Options] 1\n", true},
        {header + "[Software\\\\Farlowe\\\\KestrelIDE\\\\CompilerX] 1\n", false},
        {header + "[Software\\\\Farlowe\\\\KestrelIDE] 1\n", false},
        {header + "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler\n", false}, // unterminated
        {header, false},
        {"", false},
        {"WINE REGISTRY Version 1\n[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler]\n", false},
        {"\x7f"
         "ELF\x02\x01\x01garbage\0\xff"s,
         false},
    };
    for (const auto& [text, exists] : cases) {
        EXPECT_EQ(FindWineKey(text, kKey).has_value(), exists) << text;
    }
}

TEST(FindWineKey, TakesOnlyTheValuesOfItsOwnKey) {
    // The key below comes first and the unrelated one last, so a Path taken from either side would
    // show. The comment and time lines between the header and Version must be passed over without
    // ending the key.
    const std::string text = "WINE REGISTRY Version 2\n"
                             "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler\\\\Sub] 1\n"
                             "\"Path\"=\"below\"\n"
                             "[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1\n"
                             "; a comment line\n"
                             "#time=1d9f0c1b2a3e4f6\n"
                             "\"Version\"=\"3\"\n"
                             "[Software\\\\Other] 1\n"
                             "\"Path\"=\"other\"\n";
    const std::optional<WineKey> key = FindWineKey(text, kKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Find("Path"), nullptr);
    EXPECT_NE(key->Find("Version"), nullptr);
}

// A string whose closing quote is escaped never ends on its line: it is no
// value, and the next line is a value of its own.
TEST(FindWineKey, AStringThatNeverEndsIsNoValue) {
    // In the file the line reads "Path"="C:\\Orbis\" : the first two backslashes make one, and the
    // last one escapes the quote, which leaves the string open.
    const std::optional<WineKey> key =
        FindWineKey(UserReg("\"Path\"=\"C:\\\\Orbis\\\"\n\"Version\"=\"1\""), kKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Find("Path"), nullptr);
    const RegistryValue* version = key->Find("Version");
    // Had the open string run on over the line break, it would have swallowed this value.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version->data.begin(), version->data.end()), "1\0"s);
}

TEST(FindWineKey, TruncatedFileKeepsWhatParsed) {
    const std::string whole = UserReg("\"Version\"=\"3\"\n\"Path\"=\"C:\\\\Orbis\"");
    // The cut falls inside the Path string, right after its escaped backslash. Version stands on a
    // complete line before it and must survive, while the half-written Path is dropped and not
    // returned in part.
    const std::string truncated = whole.substr(0, whole.find("Orbis"));
    const std::optional<WineKey> key = FindWineKey(truncated, kKey);
    ASSERT_TRUE(key.has_value());
    EXPECT_NE(key->Find("Version"), nullptr);
    EXPECT_EQ(key->Find("Path"), nullptr);
}

} // namespace
} // namespace pic
