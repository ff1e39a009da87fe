/*
 * Checks which lines of a device text count as its info block, and what is thrown when the file
 * cannot be opened. The marker rules are tried on texts in memory, through the line cutter and the
 * locator alone. Line breaks, reuse and open failures go through InfoBlockReader, on real files in
 * a temporary folder or on a fake layer that fails with a chosen system text.
 */
#include "core/block/InfoBlock.h"

#include "core/block/LineCutter.h"
#include "core/files/Error.h"
#include "support/FakeFileLayer.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pic {
namespace {

using namespace std::string_literals;

// The lines are copied into strings before the return, because the LineList they were located in
// ends with this function.
std::vector<std::string> BlockOf(const std::string& text) {
    LineList lines;
    CutLines(text, lines);
    const InfoBlock block = LocateInfoBlock(lines.lines()).block;
    return {block.begin(), block.end()};
}

// An empty block stands both for markers with nothing between them and for a missing end marker:
// BlockOf drops the location's problem, so these cases cannot tell the two apart.
struct BlockCase {
    std::string name;
    std::string text;
    std::vector<std::string> block;
};

TEST(FindInfoBlock, TakesTheLinesBetweenTheFirstMarkers) {
    // The s suffix keeps the NULs in a text; a plain literal would stop at the first one. The
    // 16-bit text is thus cut down to the single line "[", which is no marker.
    const BlockCase cases[] = {
        {"plain", ";h\n[INFOSTART]\nA=1\nB=2\n[INFOEND]\nbody", {"A=1", "B=2"}},
        {"markers in any letter case", "[InfoStart]\nA=1\n[infoend]", {"A=1"}},
        {"no start marker: block from the top", "A=1\nB=2\n[INFOEND]\nC=3", {"A=1", "B=2"}},
        {"no end marker: empty", "[INFOSTART]\nA=1\n", {}},
        {"end directly after start: empty", "x\n[INFOSTART]\n[INFOEND]\nA=1", {}},
        {"end above start: empty, later end ignored", "[INFOEND]\n[INFOSTART]\nA=1\n[INFOEND]", {}},
        {"blank before marker: ordinary line",
         " [INFOSTART]\nA=1\n[INFOEND]",
         {" [INFOSTART]", "A=1"}},
        {"blank after end marker: ordinary line",
         "[INFOSTART]\nA=1\n[INFOEND] \nB=2\n[INFOEND]",
         {"A=1", "[INFOEND] ", "B=2"}},
        {"added character: ordinary line", "[INFOSTART]1\nA=1\n[INFOEND]", {"[INFOSTART]1", "A=1"}},
        {"second start marker inside block is a line",
         "[INFOSTART]\nA=1\n[infostart]\nB=2\n[INFOEND]",
         {"A=1", "[infostart]", "B=2"}},
        {"byte-order mark spoils the start marker",
         "\xEF\xBB\xBF[INFOSTART]\nA=1\n[INFOEND]",
         {"\xEF\xBB\xBF[INFOSTART]", "A=1"}},
        {"NUL above the end marker: no end marker", "[INFOSTART]\nA=1\n\0\n[INFOEND]"s, {}},
        {"16-bit text ends at its second byte", "[\0I\0N\0F\0O\0E\0N\0D\0]\0"s, {}},
        {"empty text", "", {}},
    };
    for (const BlockCase& c : cases) {
        EXPECT_EQ(BlockOf(c.text), c.block) << c.name;
    }
}

// The empty line inside the block makes a miscounted break visible: if CR LF were taken as two
// breaks, further empty lines would appear between the expected ones. Blanks and comments must
// come back untouched.
TEST(ReadInfoBlock, SameBlockWhateverTheLineBreaks) {
    test::TempFolder folder;
    InfoBlockReader reader(SystemFileLayer());
    const std::vector<std::string> expected = {"MAXRAM=768;c", "", "PORTS=  3  ; c"};
    for (const char* brk : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& line : {";header"s, "[INFOSTART]"s, expected[0], expected[1],
                                        expected[2], "[INFOEND]"s, "body"s}) {
            text += line + brk;
        }
        const std::string path = folder.Write("P16F84.KDI", text).string();
        const InfoBlock block = reader.ReadInfoBlock(path);
        EXPECT_EQ(std::vector<std::string>(block.begin(), block.end()), expected);
    }
}

TEST(ReadInfoBlock, ReusedReaderReplacesTheWholeBlock) {
    test::TempFolder folder;
    InfoBlockReader reader(SystemFileLayer());
    const std::string big =
        folder
            .Write("BIG.KDI", "[INFOSTART]\n" + std::string(5000, 'x') + "\nA=1\nB=2\n[INFOEND]\n")
            .string();
    const std::string small = folder.Write("SMALL.KDI", "[INFOSTART]\nC=3\n[INFOEND]").string();
    // The larger file goes first, so that its 5000-byte line and its two further lines would show
    // in the second block if anything of them were left over.
    EXPECT_EQ(reader.ReadInfoBlock(big).size(), 3u);
    const InfoBlock block = reader.ReadInfoBlock(small);
    EXPECT_EQ(std::vector<std::string>(block.begin(), block.end()),
              std::vector<std::string>{"C=3"});
}

struct OpenFailureCase {
    std::string systemText;
    std::string reason;
};

// Blanks, line breaks and full stops go from the end in any mix: "file. . \t" loses its tab, both
// stops and the blanks between. An empty system text still leaves the blank that follows the
// path's full stop.
TEST(ReadInfoBlock, OpenFailureNamesPathAndTrimmedSystemText) {
    const OpenFailureCase cases[] = {
        {"Access is denied.\r\n", "Access is denied"},
        {"Is a directory", "Is a directory"},
        {"The process cannot access the file. . \t", "The process cannot access the file"},
        {"", ""},
    };
    for (const OpenFailureCase& c : cases) {
        test::FakeFileLayer files;
        files.entries = {{"X.KDI", "", c.systemText}};
        InfoBlockReader reader(files);
        try {
            reader.ReadInfoBlock("DIR/X.KDI");
            // This records the failure without leaving the loop, so the later cases still run.
            ADD_FAILURE() << "no error for " << c.systemText;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"DIR/X.KDI\". " + c.reason);
        }
    }
}

// The wording depends on the system, so the expected reasons come from helpers, which must give
// them already trimmed as the reader trims them.
TEST(ReadInfoBlock, RealOpenFailuresCarryTheSystemText) {
    test::TempFolder folder;
    folder.MakeFolder("SUB.KDI");
    InfoBlockReader reader(SystemFileLayer());
    const std::pair<std::string, std::string> cases[] = {
        {folder.str() + test::Separator() + "SUB.KDI", test::SystemTextForFolder()},
        {folder.str() + test::Separator() + "GONE.KDI", test::SystemTextForMissingFile()},
    };
    for (const auto& [path, reason] : cases) {
        try {
            reader.ReadInfoBlock(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". " + reason);
        }
    }
}

} // namespace
} // namespace pic
