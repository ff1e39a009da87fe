/*
 * Checks the rules of a number editor as tables of inputs and expected results. Text is read into
 * a 32-bit value, a change check rewrites it as that value's plain digits, and a step adds an
 * increment. The two meet at the top of the range: a step may write a number too big to read,
 * which the change check turns to 0.
 */
#include "form/MinimumField.h"

#include "form/PastedLine.h"

#include <gtest/gtest.h>
#include <string>

namespace pic::form {
namespace {

// The thousands separator stands first, the decimal one second: 1,234,567 reads whole under
// kEnglish, while 1,5 under kGerman is a fraction and gives 0.
const Separators kEnglish{u',', u'.'};
const Separators kGerman{u'.', u','};
const Separators kSame{u'.', u'.'};

// Cuts each UTF-16 unit to a char, which is enough for the ASCII texts these failure messages
// print.
std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// Text that is no number gives 0 just as a real zero does, so a caller cannot tell them apart.
// Spaces may lead but not trail, and a value past the 32-bit range gives 0, not the nearest limit.
TEST(MinimumField, ReadsWholeNumbersWithTheSystemsSeparators) {
    struct Row {
        std::u16string text;
        Separators separators;
        std::int32_t value;
    };
    const Row rows[] = {
        {u"384", kEnglish, 384},
        {u"1,234,567", kEnglish, 1234567},
        {u"1.234", kGerman, 1234},
        {u"1,5", kGerman, 0},  // a fraction
        {u"1.5", kEnglish, 0}, // a fraction
        {u"1.234", kSame, 0},  // separators alike: none removed
        {u"  42", kEnglish, 42},
        {u"+12", kEnglish, 12},
        {u"-5", kEnglish, -5},
        {u"42 ", kEnglish, 0},
        {u"", kEnglish, 0},
        {u"-", kEnglish, 0},
        {u"12ab", kEnglish, 0},
        {u"2147483647", kEnglish, 2147483647},
        {u"2147483648", kEnglish, 0},
        {u"-2147483648", kEnglish, INT32_MIN},
        {u"99999999999", kEnglish, 0},
        {u"007", kEnglish, 7},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ReadMinimum(row.text, row.separators), row.value) << Narrow(row.text);
    }
}

// An empty optional means the text already has its plain form and stays untouched. After a rewrite
// the caret keeps its index, cut to the new length: 3 in 007 becomes 1 in 7.
TEST(MinimumField, ChangeCheckRewritesAndPutsTheCaretBack) {
    struct Row {
        EditorText changed;
        std::optional<EditorText> checked;
    };
    const Row rows[] = {
        {{u"384", 3}, std::nullopt},
        {{u"007", 3}, EditorText{u"7", 1}},
        {{u"", 0}, EditorText{u"0", 0}},    // everything deleted: "0", caret before it
        {{u"-5", 2}, EditorText{u"0", 1}},  // raised to the minimum
        {{u"1x2", 2}, EditorText{u"0", 1}}, // reads as no number
        {{u"+123", 1}, EditorText{u"123", 1}},
        {{u"1,234", 5}, EditorText{u"1234", 4}},
        {{u"2147483648", 10}, EditorText{u"0", 1}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CheckedText(row.changed, kEnglish, 0), row.checked) << Narrow(row.changed.text);
    }
    EXPECT_EQ(CheckedText({u"-5", 2}, kEnglish, std::nullopt), std::nullopt)
        << "no minimum checked: -5 stays";
    EXPECT_EQ(CheckedText({u"3", 1}, kEnglish, 10), (EditorText{u"10", 1}));
}

// A sum below the minimum becomes the minimum: 100 - 128 is -28, hence 0, while 0 - 1 ends at 0
// again and counts as no change. The sum needs more than 32 bits, since 2147483600 + 128 must come
// out as 2147483728.
TEST(MinimumField, StepsAddTheIncrementWithoutAligningAndKeepTheCaret) {
    struct Row {
        EditorText current;
        int direction;
        std::int32_t increment;
        std::optional<EditorText> stepped;
    };
    const Row rows[] = {
        {{u"0", 1}, +1, 128, EditorText{u"128", 1}},
        {{u"0", 1}, +1, 256, EditorText{u"256", 1}},
        {{u"0", 1}, +1, 32, EditorText{u"32", 1}},
        {{u"256", 3}, +1, 128, EditorText{u"384", 3}},
        {{u"100", 3}, +1, 128, EditorText{u"228", 3}},
        {{u"100", 3}, -1, 128, EditorText{u"0", 1}},
        {{u"0", 1}, -1, 1, std::nullopt},              // at the minimum: no change
        {{u"384", 0}, +1, 128, EditorText{u"512", 0}}, // the caret stays at the start
        {{u"5", 1}, -1, 1, EditorText{u"4", 1}},
        {{u"2147483646", 10}, +1, 1, EditorText{u"2147483647", 10}},
        // Beyond the 32-bit range: written, for the change check to turn to 0.
        {{u"2147483600", 10}, +1, 128, EditorText{u"2147483728", 10}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SteppedText(row.current, row.direction, row.increment, kEnglish, 0), row.stepped)
            << Narrow(row.current.text) << " by " << row.direction * row.increment;
    }
    EXPECT_EQ(SteppedText({u"0", 1}, -1, 1, kEnglish, std::nullopt), (EditorText{u"-1", 1}));
    EXPECT_EQ(CheckedText({u"2147483728", 10}, kEnglish, 0), (EditorText{u"0", 1}));
}

// Control codes such as backspace pass even without Ctrl. Separators are refused as typing
// although ReadMinimum accepts them in a text.
TEST(MinimumField, RefusesPrintableCharactersOtherThanDigitsAndSignsTypedWithoutCtrl) {
    const struct {
        std::u16string text;
        bool control;
        bool refused;
    } rows[] = {
        {u"7", false, false},     {u"+", false, false},    {u"-", false, false},
        {u"", false, false},      {u"\x7f", false, false}, {u"\b", false, false},
        {u"\x16", false, false},  {u"\x18", false, false}, {u"a", false, true},
        {u" ", false, true},      {u".", false, true},     {u",", false, true},
        {u"\u00e9", false, true}, {u"12a", false, true},   {u"a", true, false},
        {u"z", true, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RefusesTyped({row.text, row.control}), row.refused)
            << static_cast<int>(row.text.empty() ? 0 : row.text[0]) << " control " << row.control;
    }
}

// Either \r or \n ends the line, so a leading break leaves nothing; the space in "1 234" is kept,
// not filtered.
TEST(PastedLine, TakesTheTextUpToItsFirstLineBreak) {
    const std::pair<std::u16string, std::u16string> rows[] = {
        {u"12\r\n", u"12"}, {u"12\n", u"12"}, {u"12\r\n34\r\n", u"12"},
        {u"12\r34", u"12"}, {u"\n12", u""},   {u"1 234", u"1 234"},
        {u"", u""},
    };
    for (const auto& [clipboard, line] : rows) {
        EXPECT_EQ(PastedLine(clipboard), line);
    }
}

} // namespace
} // namespace pic::form
