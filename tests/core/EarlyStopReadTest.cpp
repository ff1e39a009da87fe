// The reader stops once nothing further can change a file's block: at every
// first-piece size, on every text, it must give what a whole read gives.
#include "core/block/InfoBlock.h"
#include "core/block/LineCutter.h"
#include "support/FakeFileLayer.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace pic {
namespace {

using namespace std::string_literals;

// What a reader gives for a file: the block's lines, where the block
// begins, and why there is none.
struct Reading {
    std::vector<std::string> block;
    std::size_t first;
    BlockLocation::Problem problem;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
    out << "first " << reading.first << ", problem " << static_cast<int>(reading.problem) << ":";
    for (const std::string& line : reading.block) {
        out << " [" << line << "]";
    }
    return out;
}

// The whole file, cut and searched.
Reading WholeRead(const std::string& text) {
    LineList lines;
    CutLines(text, lines);
    const BlockLocation location = LocateInfoBlock(lines.lines());
    return {{location.block.begin(), location.block.end()}, location.first, location.problem};
}

Reading EarlyStopRead(test::FakeFileLayer& files, std::size_t firstPiece) {
    InfoBlockReader reader(files, firstPiece);
    const InfoBlock block = reader.ReadInfoBlock("/d/X.KDI");
    const BlockLocation& location = reader.LastLocation();
    return {{block.begin(), block.end()}, location.first, location.problem};
}

struct Case {
    const char* name;
    std::string text;
    std::optional<std::size_t> sizeWhenOpened = std::nullopt;
};

TEST(EarlyStopRead, GivesWhatAWholeReadGivesAtEveryPieceSize) {
    const std::string keys = "MAXRAM=768\r\nMAXCODE=$200\r\n";
    const Case cases[] = {
        {"start then end", ";h\n[INFOSTART]\n" + keys + "[INFOEND]\nbody\nmore"},
        {"end above start: empty", "[INFOEND]\nA=1\n[INFOSTART]\n" + keys + "[INFOEND]\n"},
        {"end only: block from the top", keys + "[INFOEND]\nafter\n"},
        {"end, then a start further down", "A=1\n[INFOEND]\nB=2\nC=3\nD=4\n[InfoStart]\nE=5"},
        {"start only: no end", "[INFOSTART]\n" + keys + "tail"},
        {"neither marker", keys + keys},
        {"NUL above the end marker", "[INFOSTART]\nA=1\n\0B\n[INFOEND]\n"s},
        {"NUL below the end marker", "[INFOSTART]\nA=1\n[INFOEND]\n\0junk"s},
        {"NUL ends the start marker's line", "[INFOSTART]\0\nA=1\n[INFOEND]"s},
        {"lone CRs", "[INFOSTART]\rA=1\rB=2\r[INFOEND]\rC=3"},
        {"CR LF and LF CR", "x\r\n[INFOSTART]\n\rA=1\r\n[INFOEND]\r\ny"},
        {"end marker at the very end, no break", "[INFOSTART]\nA=1\n[INFOEND]"},
        {"start marker at the very end", "A=1\n[INFOEND]\n[INFOSTART]"},
        {"marker with more on its line", "[INFOSTART]\nA=1\n[INFOEND]X\nB=2\n[INFOEND]\nC"},
        {"marker with a blank", "[INFOSTART]\nA=1\n[INFOEND] \nB=2\n[infoend]"},
        {"markers in lower case", "[infostart]\na=1\n[infoend]\n"},
        {"adjacent markers", "[INFOSTART]\n[INFOEND]\nA=1"},
        {"empty file", ""},
        {"only a NUL", "\0[INFOSTART]\n"s},
        {"UTF-16 text", "[\0I\0N\0F\0O\0E\0N\0D\0]\0\n\0"s},
        {"told less than its first piece gave", "[INFOSTART]\nA=1\nB=2\n[INFOEND]\n", 12},
        {"told a size of 0, as /proc does", "A=1\n[INFOEND]\n[INFOSTART]\nB=2\n", 0},
        {"shrank after it was opened", "A=1\n[INFOEND]\nB=2", 400},
        {"shrank to within its block", "[INFOSTART]\nA=1\n", 40},
    };
    for (const Case& c : cases) {
        test::FakeFileLayer files;
        files.entries = {{"X.KDI", c.text, {}, c.sizeWhenOpened}};
        // The first piece reads what the file holds; past it the read goes no
        // further than the size the system then tells, unless that is less
        // than the first piece gave: then to the end.
        for (std::size_t piece = 1; piece <= c.text.size() + 1; ++piece) {
            const std::size_t firstPiece = std::min(piece, c.text.size());
            const std::size_t size = c.sizeWhenOpened.value_or(c.text.size());
            const std::size_t readTo = size < firstPiece ? c.text.size() : size;
            const Reading whole = WholeRead(c.text.substr(0, std::max(firstPiece, readTo)));
            EXPECT_EQ(EarlyStopRead(files, piece), whole) << c.name << ", first piece " << piece;
        }
    }
}

// Where the block stands and why there is none, written out, through the
// whole read and the early-stopping reader: a CR LF whose CR ends one of the
// line cutter's 64-byte stretches, its 4 KiB chunks or a read piece is one
// break, so the lines below it keep their numbers.
TEST(EarlyStopRead, FindsTheBlockWhereItStandsOnEveryPath) {
    const std::string block = "[INFOSTART]\r\nA=1\r\n[INFOEND]\r\n";
    const auto headerOf = [](std::size_t length) { return std::string(length, 'h') + "\r\n"; };
    using Problem = BlockLocation::Problem;
    const struct {
        const char* name;
        std::string text;
        Reading expected;
    } cases[] = {
        {"adjacent markers: an empty block", "[INFOSTART]\n[INFOEND]\nA=1", {{}, 1, Problem::None}},
        {"adjacent markers below a line",
         "x\r\n[INFOSTART]\r\n[INFOEND]\r\n",
         {{}, 2, Problem::None}},
        {"end above start", "[INFOEND]\n[INFOSTART]\nA=1\n", {{}, 2, Problem::EndNotBelow}},
        {"no end marker", "x\n[INFOSTART]\nA=1\n", {{}, 2, Problem::NoEndMarker}},
        {"no start marker", "A=1\n[INFOEND]\n", {{"A=1"}, 0, Problem::None}},
        {"CR LF across the first 64-byte edge", headerOf(63) + block, {{"A=1"}, 2, Problem::None}},
        {"CR LF across the second 64-byte edge",
         headerOf(127) + block,
         {{"A=1"}, 2, Problem::None}},
        {"CR LF across the first 4 KiB edge", headerOf(4095) + block, {{"A=1"}, 2, Problem::None}},
        {"CR LF across the second 4 KiB edge", headerOf(8191) + block, {{"A=1"}, 2, Problem::None}},
        {"CR LF across an edge inside the block",
         "[INFOSTART]\r\n" + std::string(50, 'k') + "\r\nA=1\r\n[INFOEND]\r\n",
         {{std::string(50, 'k'), "A=1"}, 1, Problem::None}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeRead(c.text), c.expected) << c.name << ", whole read";
        test::FakeFileLayer files;
        files.entries = {{"X.KDI", c.text, {}}};
        // Every piece size for short texts; around the edges for long ones.
        std::vector<std::size_t> pieces = {
            1, 2, 3, 63, 64, 65, 4095, 4096, 4097, c.text.size(), c.text.size() + 1};
        for (std::size_t piece = 4; c.text.size() < 200 && piece <= c.text.size(); ++piece) {
            pieces.push_back(piece);
        }
        for (const std::size_t piece : pieces) {
            EXPECT_EQ(EarlyStopRead(files, piece), c.expected)
                << c.name << ", first piece " << piece;
        }
    }
}

TEST(EarlyStopRead, GivesWhatAWholeReadGivesOnRandomTexts) {
    // Texts made of the pieces that decide where lines and blocks end.
    const std::string fragments[] = {"[INFOSTART]", "[INFOEND]", "[infoend]", "[INFOEND]x",
                                     "\r",          "\n",        "\r\n",      "\n\r",
                                     "\0"s,         "A=1",       "MAXRAM=5",  " "};
    std::mt19937 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, 16)(random);
        for (int i = 0; i < count; ++i) {
            text += fragments[std::uniform_int_distribution<std::size_t>(0, 11)(random)];
        }
        test::FakeFileLayer files;
        files.entries = {{"X.KDI", text, {}}};
        const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 24)(random);
        ASSERT_EQ(EarlyStopRead(files, piece), WholeRead(text))
            << "text of " << text.size() << " bytes, first piece " << piece << ": " << [&] {
                   std::string shown;
                   for (char c : text) {
                       shown += c == '\r'   ? "\\r"
                                : c == '\n' ? "\\n"
                                : c == '\0' ? "\\0"
                                            : std::string(1, c);
                   }
                   return shown;
               }();
    }
}

TEST(EarlyStopRead, ReadsNoFurtherThanTheBlockNeeds) {
    const std::string block = "[INFOSTART]\nA=1\n[INFOEND]\n";
    const std::string tail(100000, 'x');
    struct Row {
        const char* name;
        std::string text;
        std::size_t firstPiece;
        int reads;
    };
    const Row rows[] = {
        {"block in the first piece", block + tail, 4096, 1},
        {"whole file in the first piece", block, 4096, 1},
        {"block ends in the second piece", block + tail, 16, 2},
        // The first piece ends on the "]" of [INFOEND]: whether its line ends
        // there, the second piece tells.
        {"end marker's line cut after its \"]\"", block + tail, block.size() - 1, 2},
        {"block ends in the third piece (16, 32, 64 bytes)",
         std::string(40, 'y') + "\n" + block + tail, 16, 3},
        // Without an end marker every byte may matter: pieces of 4, 8, 16
        // and 32 KiB, then a fifth that comes short at the file's end.
        {"no end marker: read to the end", "[INFOSTART]\n" + tail, 4096, 5},
    };
    for (const Row& row : rows) {
        test::FakeFileLayer files;
        files.entries = {{"X.KDI", row.text, {}}};
        EarlyStopRead(files, row.firstPiece);
        EXPECT_EQ(files.reads, row.reads) << row.name;
    }
}

} // namespace
} // namespace pic
