// Wildcard matching, the error box's full stop, the criteria set and the
// series table.
#include "core/criteria/Criteria.h"
#include "core/criteria/SeriesTable.h"
#include "core/files/ErrorBoxText.h"
#include "core/files/ReadToEnd.h"
#include "core/files/Wildcard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace pic {
namespace {

// A star also takes no characters at all, so *.KDI fits .KDI, and mask and name must end together,
// so A.KDIX fails. In A.KDI.KDI the first .KDI fits but is not the end: the star has to widen to
// A.KDI.
TEST(WildcardMatchNoCase, MatchesLikeTheWindowsPattern) {
    // The byte C4 is the letter D, 44, with its top bit set: case folding must not take one for
    // the other.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"*.KDI", "P18F452.KDI", true}, {"*.KDI", "p18f452.kdi", true},
        {"*.KDI", ".KDI", true},        {"*.KDI", "A.KDI.KDI", true},
        {"*.KDI", "A.KDIX", false},     {"*.KDI", "A.KD", false},
        {"*.KDI", "KDI", false},        {"*.KDI", "", false},
        {"*.KDI", "A.K\xC4I", false},   {"?.KDI", "A.KDI", true},
        {"?.KDI", "AB.KDI", false},     {"*", "", true},
        {"a*b*c", "aXbYbZc", true},     {"a*b*c", "aXbYbZ", false},
    };
    for (const auto& [mask, name, expected] : cases) {
        EXPECT_EQ(WildcardMatchNoCase(mask, name), expected) << mask << " vs " << name;
    }
}

// A position outside 0 to 3 still gives a choice, None, while an unknown name gives no value at
// all.
TEST(SeriesTable, PositionsAndCommandLineNamesGiveTheChoice) {
    const std::pair<int, SeriesChoice> positions[] = {
        {0, SeriesChoice::All},        {1, SeriesChoice::Pic18}, {2, SeriesChoice::Pic16},
        {3, SeriesChoice::Pic10And12}, {-1, SeriesChoice::None}, {4, SeriesChoice::None},
    };
    for (const auto& [position, choice] : positions) {
        EXPECT_EQ(SeriesAtPosition(position), choice) << position;
    }
    // Names are matched exactly: all is known and ALL is not. A series goes by its position or its
    // number, so 1 and 18 both give Pic18.
    const std::pair<std::string, std::optional<SeriesChoice>> names[] = {
        {"0", SeriesChoice::All},
        {"all", SeriesChoice::All},
        {"1", SeriesChoice::Pic18},
        {"18", SeriesChoice::Pic18},
        {"2", SeriesChoice::Pic16},
        {"16", SeriesChoice::Pic16},
        {"3", SeriesChoice::Pic10And12},
        {"10-12", SeriesChoice::Pic10And12},
        {"ALL", std::nullopt},
        {"-1", std::nullopt},
        {"4", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, choice] : names) {
        EXPECT_EQ(SeriesNamed(name), choice) << name;
    }
    // Ties the order of the rows to the values of the enumerators: moving either alone fails here.
    for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(SeriesTable[i].choice), i) << "row i is position i";
    }
}

// A file that kept the size fstat gave is read with one read; one that grew
// is read no further than that size, one that shrank to its end.
TEST(ReadToEnd, OneReadWhenTheExpectedSizeIsMetAndNoFurtherThanIt) {
    struct Row {
        const char* name;
        std::size_t expected;
        std::size_t actual;
        std::size_t chunk; // the most one read gives
        int reads;
        std::size_t length;
    };
    // Grown and read in pieces, 400 + 400 + 200 characters reach the expected 1000 in three reads,
    // and the other 500 are left. The shrunk file gives 600, then 0, and that empty read shows its
    // end. With 0 expected, nothing is read.
    const Row rows[] = {
        {"kept its size", 1000, 1000, 1 << 20, 1, 1000},
        {"empty", 0, 0, 1 << 20, 0, 0},
        {"grew", 1000, 1500, 1 << 20, 1, 1000},
        {"grew, read in pieces", 1000, 1500, 400, 3, 1000},
        {"shrank", 1000, 600, 1 << 20, 2, 600},
        {"read in pieces", 1000, 1000, 400, 3, 1000},
    };
    for (const Row& row : rows) {
        const std::string file(row.actual, 'x');
        std::size_t offset = 0;
        int reads = 0;
        std::vector<char> buffer;
        const std::size_t length =
            ReadToEnd(buffer, row.expected, [&](char* where, std::size_t room) {
                ++reads;
                // Like a system read, gives no more than the room, the chunk or the rest of the
                // file, and 0 at the end.
                const std::size_t got = std::min({room, row.chunk, file.size() - offset});
                std::copy_n(file.data() + offset, got, where);
                offset += got;
                return got;
            });
        EXPECT_EQ(length, row.length) << row.name;
        EXPECT_EQ(std::string(buffer.data(), length), file.substr(0, row.length)) << row.name;
        EXPECT_EQ(reads, row.reads) << row.name;
        EXPECT_LE(buffer.size(), row.expected) << row.name << ": room beyond the size when opened";
    }
}

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
    // The last character decides: a stop is added when its code is above 2E, the full stop's own.
    // The slash, 2F, gets one and the comma, 2C, does not. E9 gets one too, so codes must be
    // compared unsigned: as a signed char it would be negative.
    const std::pair<std::string, std::string> cases[] = {
        {"'12K' is not a valid integer value", "'12K' is not a valid integer value."},
        {"Invalid data type for 'Path'", "Invalid data type for 'Path'"},
        {"Cannot open file \"D/X.KDI\". Is a directory",
         "Cannot open file \"D/X.KDI\". Is a directory."},
        {"ends in digit 7", "ends in digit 7."},
        {"colon:", "colon:."},
        {"question?", "question?."},
        {"stop.", "stop."},
        {"quote\"", "quote\""},
        {"paren)", "paren)"},
        {"bang!", "bang!"},
        {"comma,", "comma,"},
        {"blank ", "blank "},
        {"slash/", "slash/."},
        {"\xE9", "\xE9."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
    }
}

TEST(MakeCriteriaSet, PairsTableKeysWithMinimumsInOrder) {
    // The minimums go by position alone: 96 is the sixth, so it belongs to EEPROM, the sixth key.
    const CriteriaSet criteria = MakeCriteriaSet({384, 768, 3, 0, 0, 96, 0, 0, 0, 7});
    const char* keys[] = {"MAXRAM", "MAXCODE", "PORTS", "ADC",  "ADRES",
                          "EEPROM", "UART",    "USB",   "MSSP", "HPWM"};
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        EXPECT_EQ(criteria[i].key, keys[i]);
    }
    EXPECT_EQ(criteria[0].minimum, 384);
    EXPECT_EQ(criteria[5].minimum, 96);
    EXPECT_EQ(criteria[9].minimum, 7);
    // Called with no minimums, the set still has its ADC row, with 0.
    EXPECT_EQ(MakeCriteriaSet()[3].minimum, 0);
}

} // namespace
} // namespace pic
