/*
 * Checks how ScanInfoBlock decides whether a block of KEY=value lines meets ten minimums. The keys
 * are sought in one fixed order, and a line that is not the key being waited for is passed over. A
 * value is converted to a number only when its minimum is above 0, so bad text raises an error
 * only if it is compared. Most tests go through Matches, which reduces a scan to met or not met;
 * the last one looks at the value texts.
 */
#include "core/block/MatchInfoBlock.h"

#include "core/files/Error.h"
#include "support/DeviceText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic {
namespace {

// The worked example: every line of the block of a device that meets
// MAXRAM 768, MAXCODE 512, PORTS 3, ADC 13, ADRES 10, EEPROM 256, UART 1,
// USB 0, MSSP 1, HPWM 2.
const std::vector<std::string> kWorkedExample = {
    "MAXRAM=768;comment",
    "MAXCODE=$200",
    "",
    "OTHER=5",
    "PORTS=  3  ; comment",
    "ADC=13",
    "ADRES=10",
    "EEPROM=256",
    "UART=1",
    "USB=0",
    "MSSP=1",
    "HPWM=2",
};
// In the order of the keys, with no slot for OTHER. Each number equals the block's value ($200 is
// 512), so raising any one of them loses the match.
constexpr Minimums kWorkedMaximums = {768, 512, 3, 13, 10, 256, 1, 0, 1, 2};

enum class Outcome { Match, NoMatch };

struct MatchCase {
    std::string name;
    std::vector<std::string> block;
    // A shorter list leaves the rest at 0: {1536} asks only for MAXRAM.
    Minimums minimums;
    Outcome outcome;
};

bool Matches(const std::vector<std::string>& lines, const Minimums& minimums) {
    // The views point into the caller's strings, which outlive the scan; only a bool leaves this
    // function.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return ScanInfoBlock(views, MakeCriteriaSet(minimums)).outcome == BlockMatch::Outcome::Met;
}

// Works on its own copy of the lines; `at` must be an existing index, since it is not checked.
std::vector<std::string> With(std::vector<std::string> lines, std::size_t at,
                              const std::string& line) {
    lines[at] = line;
    return lines;
}

TEST(MatchInfoBlock, MeetsEveryMinimumOrNot) {
    Minimums usbOne = kWorkedMaximums;
    // Slot 7 is USB, which the block gives as 0.
    usbOne[7] = 1;
    Minimums oneAbove = kWorkedMaximums;
    oneAbove[0] = 769;
    // After MAXRAM the scan waits for MAXCODE and so passes over PORTS; no later PORTS line comes,
    // so even zero minimums fail.
    const std::vector<std::string> portsFirst = {"MAXRAM=1", "PORTS=1",  "MAXCODE=1", "ADC=1",
                                                 "ADRES=1",  "EEPROM=1", "UART=1",    "USB=1",
                                                 "MSSP=1",   "HPWM=1"};
    std::vector<std::string> missingHpwm = test::PlainKeyLines();
    missingHpwm.pop_back();
    // A minimum of 0 accepts any text, even "4K" or none, but its key must still be there.
    const MatchCase cases[] = {
        {"worked example at its maximums", kWorkedExample, kWorkedMaximums, Outcome::Match},
        {"worked example, USB minimum 1", kWorkedExample, usbOne, Outcome::NoMatch},
        {"one above the value", kWorkedExample, oneAbove, Outcome::NoMatch},
        {"all zero: values need not be numbers",
         test::KeyLines({"x", "", "=", "4K", ";", " ", "1.5", "-", "$", "?"}),
         {},
         Outcome::Match},
        {"PORTS before MAXCODE never matches", portsFirst, {}, Outcome::NoMatch},
        {"missing key never matches", missingHpwm, {}, Outcome::NoMatch},
        {"key in lower case is another key",
         With(test::PlainKeyLines(), 0, "maxram=1"),
         {},
         Outcome::NoMatch},
        {"blank before the = is another key",
         With(test::PlainKeyLines(), 0, "MAXRAM =1"),
         {},
         Outcome::NoMatch},
        {"blank before the key is another key",
         With(test::PlainKeyLines(), 0, " MAXRAM=1"),
         {},
         Outcome::NoMatch},
        {"equal is enough",
         test::KeyLines({"1536", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         {1536},
         Outcome::Match},
        {"one short is not",
         test::KeyLines({"1536", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         {1537},
         Outcome::NoMatch},
        {"negative never meets a minimum above 0",
         test::KeyLines({"-1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         {1},
         Outcome::NoMatch},
        {"hex value compared as a number",
         test::KeyLines({"$600", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         {1536},
         Outcome::Match},
        {"empty block", {}, {}, Outcome::NoMatch},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(Matches(c.block, c.minimums), c.outcome == Outcome::Match) << c.name;
    }
}

TEST(MatchInfoBlock, FirstLineOfAKeyCountsAndLaterOnesArePassedOver) {
    std::vector<std::string> lines = test::PlainKeyLines();
    lines.insert(lines.begin() + 1, "MAXRAM=900"); // a second MAXRAM line
    lines[0] = "MAXRAM=100";
    // The first line decides: 100 is below 500, and the 900 after it does not help.
    EXPECT_FALSE(Matches(lines, {500}));
    // Once MAXRAM is met the scan waits for MAXCODE: the second line is not read.
    lines[1] = "MAXRAM=not a number";
    EXPECT_TRUE(Matches(lines, {100, 1}));
}

TEST(MatchInfoBlock, ConvertsOnlyTheValuesItCompares) {
    const std::vector<std::string> lines =
        test::KeyLines({"100", "512", "12K", "1", "1", "1", "1", "1", "1", "1"});
    // PORTS minimum 0: its value is never read.
    EXPECT_TRUE(Matches(lines, {0, 0, 0}));
    // MAXRAM not met: the scan ends before PORTS.
    EXPECT_FALSE(Matches(lines, {200, 0, 1}));
    // PORTS compared: its value is not a number.
    try {
        // 100 and 512 just meet their minimums, so the scan goes on to PORTS and has to convert
        // 12K.
        Matches(lines, {100, 512, 1});
        FAIL() << "no error for 12K";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'12K' is not a valid integer value");
    }
}

TEST(MatchInfoBlock, StopsReadingAfterTheTenthKey) {
    std::vector<std::string> lines = test::PlainKeyLines();
    lines.push_back("HPWM=not a number"); // never reached
    // Minimums of 1 make every value compared, so a second HPWM line would throw if it were read.
    EXPECT_TRUE(Matches(lines, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(MatchInfoBlock, GivesTheTrimmedValueTextsOfTheMatchedLines) {
    const std::vector<std::string_view> views(kWorkedExample.begin(), kWorkedExample.end());
    const BlockMatch match = ScanInfoBlock(views, MakeCriteriaSet());
    ASSERT_EQ(match.outcome, BlockMatch::Outcome::Met);
    EXPECT_EQ(match.values[0], "768");
    // The text stays as written, not turned into 512.
    EXPECT_EQ(match.values[1], "$200");
    EXPECT_EQ(match.values[2], "3"); // trimmed where it is made, for every printer
    EXPECT_EQ(match.values[9], "2");
}

} // namespace
} // namespace pic
