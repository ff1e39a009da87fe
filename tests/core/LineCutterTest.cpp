/*
 * Checks how CutLines splits a text, with a table of hand-written cases, one set of lines under
 * three break styles, and random texts compared with a reference cutter. The first two go through
 * Cut, which turns the views into strings. The others use a LineList directly, to reuse it and to
 * see where its views point.
 */
#include "core/block/LineCutter.h"

#include "support/ReferenceCut.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace pic {
namespace {

struct CutCase {
    std::string name;
    std::string text;
    std::vector<std::string> lines;
};

// Returns copies, so the result stays valid after text is gone, which the views would not.
std::vector<std::string> Cut(const std::string& text) {
    LineList views;
    CutLines(text, views);
    return {views.lines().begin(), views.lines().end()};
}

TEST(CutLines, FollowsTheLineBreakRules) {
    using namespace std::string_literals;
    // Texts holding a NUL need the s suffix: without it the string would end at the first NUL, and
    // "a\nb\0c\nd" would arrive as "a\nb". In the second 4 KiB case, 2 + 8189 characters put the
    // CR at offset 8191 and its LF at 8192.
    const CutCase cases[] = {
        {"empty", "", {}},
        {"leading NUL", "\0abc\n"s, {}},
        {"one line, no break", "abc", {"abc"}},
        {"break at end adds no line", "abc\n", {"abc"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two breaks", "a\r\r\nb", {"a", "", "b"}},
        {"only a break", "\n", {""}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"text ends at NUL", "a\nb\0c\nd"s, {"a", "b"}},
        {"NUL right after a break", "a\n\0b"s, {"a"}},
        {"blanks and tabs kept", " a\t \n\tb ", {" a\t ", "\tb "}},
        {"BOM is text", "\xEF\xBB\xBF[INFOSTART]\n", {"\xEF\xBB\xBF[INFOSTART]"}},
        {"long line",
         std::string(100, 'x') + "\r\n" + std::string(33, 'y'),
         {std::string(100, 'x'), std::string(33, 'y')}},
        // A CR LF whose CR ends a 64-byte stretch or a 4 KiB chunk is one break.
        {"CR LF across a 64-byte edge",
         std::string(63, 'x') + "\r\ny\r\n",
         {std::string(63, 'x'), "y"}},
        {"CR LF across a 4 KiB edge",
         std::string(4095, 'x') + "\r\ny",
         {std::string(4095, 'x'), "y"}},
        {"CR LF across the second 4 KiB edge",
         "a\n" + std::string(8189, 'x') + "\r\ny",
         {"a", std::string(8189, 'x'), "y"}},
        {"CR at a 64-byte edge, LF CR after it",
         std::string(63, 'x') + "\r\n\ry",
         {std::string(63, 'x'), "", "y"}},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(Cut(c.text), c.lines) << c.name;
    }
}

TEST(CutLines, LineBreakStylesGiveTheSameLines) {
    const std::vector<std::string> expected = {";h", "[INFOSTART]", "MAXRAM=768", "[INFOEND]"};
    for (const char* brk : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& line : expected) {
            text += line + brk;
        }
        // For the one-character breaks brk[1] is the terminating NUL, which tells CR from CR LF.
        EXPECT_EQ(Cut(text), expected) << "break "
                                       << (brk[0] == '\n' ? "LF"
                                           : brk[1]       ? "CRLF"
                                                          : "CR");
    }
}

TEST(CutLines, AgreesWithTheCharacterByCharacterAlgorithm) {
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(20261216);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\0', '\t', ' '};
    LineList reused; // one list for every text, as the search uses it
    for (int round = 0; round < 3100; ++round) {
        // Mostly printable runs, so that lines span several blocks; the last
        // rounds are long enough to cross the cutter's 4 KB chunks.
        const std::size_t length = round < 3000 ? random() % 300 : 4000 + random() % 9000;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            // Picks 0 to 6 take a character of the alphabet, NUL included; 7 to 39 give 'x'.
            const auto pick = static_cast<unsigned>(random() % 40);
            text += pick < sizeof alphabet ? alphabet[pick] : 'x';
        }
        // The list still holds views into the last round's destroyed text, so this call must
        // replace them before anything reads it.
        CutLines(text, reused);
        EXPECT_EQ(std::vector<std::string>(reused.lines().begin(), reused.lines().end()),
                  test::ReferenceCut(text))
            << "round " << round;
    }
}

TEST(CutLines, LinesAreViewsIntoTheText) {
    const std::string text = "one\ntwo";
    LineList lines;
    CutLines(text, lines);
    ASSERT_EQ(lines.size(), 2u);
    // "one\n" takes four bytes, so the second line starts at offset 4; the same address proves it
    // was not copied.
    EXPECT_EQ(lines.lines()[1].data(), text.data() + 4);
}

} // namespace
} // namespace pic
