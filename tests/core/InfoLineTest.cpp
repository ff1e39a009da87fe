/*
 * Pins down how one `KEY=value;comment` line becomes a key and a number, using tables of input and
 * expected result. Splitting leaves blanks where they stand; trimming happens when the value is
 * read as an integer, so the split tables expect blanks that the number tables expect gone. A text
 * that is no integer must raise Error, whose message quotes the trimmed value.
 */
#include "core/block/InfoLine.h"

#include "core/files/Error.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace pic {
namespace {

struct SplitCase {
    std::string line;
    std::string key;
    std::string value;
};

TEST(SplitInfoLine, CutsAtFirstEqualsAndFirstSemicolonAfterIt) {
    // A semicolon counts only after the first equals sign: ";MAXRAM=5" keeps it in the key, while
    // "MAXRAM=1;2=3;4" is cut at the first "=" and the next ";", leaving "1". Without an equals
    // sign both parts are empty.
    const SplitCase cases[] = {
        {"MAXRAM=768;comment", "MAXRAM", "768"},
        {"PORTS=  3  ; comment", "PORTS", "  3  "},
        {"MAXCODE=$200", "MAXCODE", "$200"},
        {"", "", ""},
        {"no equals sign", "", ""},
        {"=5", "", "5"},
        {"USB=", "USB", ""},
        {"USB=;only a comment", "USB", ""},
        {";MAXRAM=5", ";MAXRAM", "5"},
        {"MAXRAM==768", "MAXRAM", "=768"},
        {"MAXRAM=1;2=3;4", "MAXRAM", "1"},
        {"MAXRAM =768", "MAXRAM ", "768"},
        {" MAXRAM=768", " MAXRAM", "768"},
        {"MAXRAM=\t768\t;x", "MAXRAM", "\t768\t"},
    };
    for (const SplitCase& c : cases) {
        const InfoLine info = SplitInfoLine(c.line);
        EXPECT_EQ(info.key, c.key) << "line: " << c.line;
        EXPECT_EQ(info.value, c.value) << "line: " << c.line;
    }
}

struct NumberCase {
    std::string text;
    std::int32_t number;
};

TEST(InfoValueToInt, ReadsDecimalAndHexadecimalForms) {
    // Hexadecimal covers all 32 bits and wraps into the signed range: $FFFFFFFF is -1, so its
    // negation is 1, and -$80000000 stays INT_MIN. Decimal does not wrap; 2147483648 is among the
    // refused texts below.
    const NumberCase cases[] = {
        {"768", 768},
        {"+768", 768},
        {"-5", -5},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"$1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"-$80000000", INT_MIN},
        {"$000000001", 1}, // leading zeros are not significant digits
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"00000000002147483647", INT_MAX},
        {"  768  ", 768},
        {"\t768\t", 768},
        {std::string("\x01\x1f 768\r\n", 8), 768},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(InfoValueToInt(c.text), c.number) << "value: " << c.text;
    }
}

TEST(InfoValueToInt, RefusesEverythingElseNamingTheTrimmedText) {
    // No entry begins or ends with a code up to 32, as trimming would shorten it and the message
    // built from the whole text would no longer match. "\x7f" is a literal of its own because the
    // escape would otherwise take in the 5.
    const std::string refused[] = {
        "2147483648",
        "-2147483649",
        "21474836470",
        "99999999999",
        "$100000000",
        "0x123456789",
        "1 536",
        "1,536",
        "1.5",
        "4K",
        "=5",
        "$",
        "x",
        "0x",
        "-",
        "+",
        "+-5",
        "--5",
        "- 5",
        "$1G",
        "",
        "0x-5",
        "$+5",
        "5-",
        "\x7f"
        "5",
        "0b101",
        "1e3",
    };
    for (const std::string& text : refused) {
        try {
            InfoValueToInt(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
    }
}

// A byte above 127 is no blank: the value is refused, its text quoted as
// UTF-8, each byte that is not UTF-8 read as Windows-1252.
TEST(InfoValueToInt, MessageQuotesEightBitTextAsUtf8) {
    // A lone A0 byte becomes C2 A0, whereas C2 B5 is already UTF-8 and must not be encoded a
    // second time.
    const std::pair<std::string, std::string> cases[] = {
        {"\xa0"
         "5",
         "'\xc2\xa0"
         "5' is not a valid integer value"},
        {"5\x81\x8d", "'5\xc2\x81\xc2\x8d' is not a valid integer value"}, // undefined ones
        {"\xc2\xb5", "'\xc2\xb5' is not a valid integer value"},
    };
    for (const auto& [text, message] : cases) {
        try {
            InfoValueToInt(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(InfoValueToInt, MessageCarriesTheValueWithoutItsBlanks) {
    try {
        InfoValueToInt("  4K \t");
        FAIL() << "accepted 4K";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'4K' is not a valid integer value");
    }
}

// Found by fuzzing: a value holding a NUL (which no line of a file can, as
// the text ends at its first NUL) is refused like any other text.
TEST(InfoValueToInt, RefusesAValueHoldingANul) {
    // The length is passed because a string built from the bare literal would stop at the NUL.
    EXPECT_THROW(InfoValueToInt(std::string("$\0\x80", 3)), Error);
    EXPECT_THROW(InfoValueToInt(std::string("1\0"
                                            "2",
                                            3)),
                 Error);
    EXPECT_EQ(InfoValueToInt(std::string("1\0", 2)), 1) << "a NUL at an end is trimmed";
}

TEST(TrimInfoValue, RemovesCodesUpTo32FromBothEndsOnly) {
    EXPECT_EQ(TrimInfoValue(" \t7 68\r "), "7 68");
    EXPECT_EQ(TrimInfoValue("   "), "");
    // Where char is signed these bytes are negative, so comparing them with 32 as plain chars
    // would strip them.
    EXPECT_EQ(TrimInfoValue("\xa0x\xa0"), "\xa0x\xa0"); // bytes above 127 are text
}

} // namespace
} // namespace pic
