#include "core/text/Utf16.h"

#include "core/text/CaretStops.h"

#include <gtest/gtest.h>

namespace pic {
namespace {

// Latin-1 as a stand-in for the system's 8-bit code page; the run's bounds
// are marked so that a test sees how the bytes were grouped.
std::u16string BracketedLatin1(std::string_view bytes) {
    std::u16string out = u"[";
    for (char c : bytes) {
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return out + u"]";
}

TEST(Utf16FromUtf8, DecodesValidSequencesAndReplacesOtherBytes) {
    const std::pair<std::string, std::u16string> rows[] = {
        {"All PIC\xc2\xae series", u"All PIC\u00ae series"},
        {"\xe2\x82\xac", u"\u20ac"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
        {"a\xff"
         "b",
         u"a\ufffd"
         "b"},
        {"\xc3", u"\ufffd"},           // cut short
        {"\xc0\xae", u"\ufffd\ufffd"}, // overlong
        {"\xed\xa0\xbd", u"\xd83d"},   // a lone surrogate's three bytes
    };
    for (const auto& [utf8, utf16] : rows) {
        EXPECT_EQ(Utf16FromUtf8(utf8), utf16) << utf8;
    }
}

TEST(Utf16FromUtf8, RunsOfOtherBytesGoToTheFallbackWhole) {
    const std::pair<std::string, std::u16string> rows[] = {
        {"12\xb5", u"12[\u00b5]"},
        {"J\xfcrgen", u"J[\u00fc]rgen"},
        {"\xe4\xf6\xfc-\xc3\xa4", u"[\u00e4\u00f6\u00fc]-\u00e4"},
        {"\xc3\xc3\xa9", u"[\u00c3]\u00e9"}, // a lead byte cut short, then a whole sequence
        {"\xf0\x9f\x98", u"[\u00f0\u009f\u0098]"},
        {"plain", u"plain"},
        {"", u""},
    };
    for (const auto& [bytes, utf16] : rows) {
        EXPECT_EQ(Utf16FromUtf8(bytes, BracketedLatin1), utf16) << bytes;
    }
}

TEST(Windows1252Characters, ReadsTheWindowsPrintablesAtEightyToNinetyFAndLatin1Above) {
    const std::pair<std::string, std::u16string> rows[] = {
        {"12\xb5", u"12\u00b5"},
        {"\x80\x8a\x99\x9f", u"\u20ac\u0160\u2122\u0178"},
        {"\x81\x8d\x8f\x90\x9d", u"\u0081\u008d\u008f\u0090\u009d"}, // undefined: as Windows
        {"\xa0\xff\x7f", u"\u00a0\u00ff\u007f"},
    };
    for (const auto& [bytes, utf16] : rows) {
        EXPECT_EQ(Windows1252Characters(bytes), utf16) << bytes;
    }
    EXPECT_EQ(Utf16FromUtf8("'12\xb5' \xc2\xb5", Windows1252Characters), u"'12\u00b5' \u00b5");
}

// All of 0x80 to 0x9F, as Windows shows them: the 27 printables, written
// here as the characters themselves, and the 5 it leaves undefined.
TEST(Windows1252Characters, ReadsEveryByteFromEightyToNinetyF) {
    std::string bytes;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        bytes += static_cast<char>(byte);
    }
    const std::u16string shown = u"€\u0081‚ƒ„…†‡"
                                 u"ˆ‰Š‹Œ\u008dŽ\u008f"
                                 u"\u0090‘’“”•–—"
                                 u"˜™š›œ\u009džŸ";
    ASSERT_EQ(shown.size(), 32u);
    EXPECT_EQ(Utf16FromUtf8(bytes, Windows1252Characters), shown);
}

TEST(Utf8FromUtf16, EncodesEveryUnitSoThatItComesBackTheSame) {
    const std::pair<std::u16string, std::string> rows[] = {
        {u"P18F_\u03a9.KDI", "P18F_\xce\xa9.KDI"},
        {u"\u4e2d\u6587", "\xe4\xb8\xad\xe6\x96\x87"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        {u"a\xd83d"
         "b",
         "a\xed\xa0\xbd"
         "b"},                                         // lead surrogate alone
        {u"\xdc00\xd800", "\xed\xb0\x80\xed\xa0\x80"}, // trail before lead: two lone units
        {u"", ""},
    };
    for (const auto& [utf16, utf8] : rows) {
        EXPECT_EQ(Utf8FromUtf16(utf16), utf8) << utf8;
        EXPECT_EQ(Utf16FromUtf8(utf8), utf16) << utf8;
    }
}

} // namespace
} // namespace pic

namespace pic {
namespace {

// A caret stops between characters: a surrogate pair is one, a combining
// mark goes with the letter before it (Backspace alone takes it apart).
TEST(CaretStops, GoOverWholeCharactersAndTheirMarks) {
    const struct {
        std::u16string text;
        std::size_t at;
        std::size_t before; // CharacterStartBefore
        std::size_t next;
        std::size_t previous;
    } rows[] = {
        {u"a\U0001F600b", 3, 1, 4, 1},
        {u"a\U0001F600b", 1, 0, 3, 0},
        {u"\U00020000", 2, 0, 2, 0},
        {u"e\u0301\u0302x", 3, 2, 4, 0},
        {u"xe\u0301", 1, 0, 3, 0},
        {u"\U0001F600\uFE0F", 3, 2, 3, 0},
        {u"a\xdc00", 2, 1, 2, 1},      // a lone trail unit is a character
        {u"\xd800\xd800", 1, 0, 2, 0}, // and so is a lone lead unit
        {u"ab", 2, 1, 2, 1},
        {u"a\uFE20", 0, 0, 2, 0},       // the first combining half mark
        {u"a\U000E01EF", 0, 0, 3, 0},   // the last variation selector
        {u"a\u036F\u0370", 0, 0, 2, 0}, // the diacritics' block ends at 36F
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CharacterStartBefore(row.text, row.at), row.before) << row.at;
        EXPECT_EQ(NextCaretStop(row.text, row.at), row.next) << row.at;
        EXPECT_EQ(PreviousCaretStop(row.text, row.at), row.previous) << row.at;
    }
    EXPECT_EQ(NextCaretStop(u"ab", 2), 2u);
    EXPECT_EQ(PreviousCaretStop(u"ab", 0), 0u);
}

} // namespace
} // namespace pic
