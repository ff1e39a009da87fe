/*
 * Builds one table of options that serves both the lookups of the command line and the help text,
 * so the two cannot disagree on names. The feature options are generated from FeatureTable, and
 * the rest are written out by hand. The table is made on first use and does not change afterwards,
 * which keeps the pointers the lookups return valid.
 */
#include "Options.h"

#include "core/criteria/FeatureTable.h"

#include <algorithm>
#include <array>

namespace pic::cli {

namespace {

// What each feature's key stands for, in FeatureTable's order.
constexpr std::array<std::string_view, kFeatureCount> kFeatureWords = {
    "RAM",         "program memory", "I/O ports", "A/D channels", "A/D resolution",
    "data EEPROM", "UARTs",          "USB ports", "MSSP modules", "hardware PWM"};

// The option of a feature is its key in lower case: MAXRAM gives --maxram.
std::string FeatureOption(std::string_view key) {
    // The shift is applied to every character unchecked, so a key must consist of the capitals A
    // to Z; a '0' would come out as 'P'.
    std::string option = "--";
    for (char c : key) {
        option += static_cast<char>(c - 'A' + 'a');
    }
    return option;
}

// The order here is the order of the help. The features have to stay together and in index order,
// because HelpText adds a note after the last of them.
std::vector<OptionSpec> MakeOptions() {
    using K = OptionKind;
    std::vector<OptionSpec> options = {
        {K::Folder, "--folder", 0, "DIR",
         "search DIR, used as given, instead of the installation's"},
        {K::Series, "--series", 0, "S",
         "one series: all or 0 (the default), 18 or 1, 16 or 2, 10-12 or 3"},
    };
    for (std::size_t f = 0; f < kFeatureCount; ++f) {
        const std::string key(FeatureTable[f].key);
        // The trailing `f` ties the option to its feature; the parser uses it as the index into
        // the minimums.
        options.push_back({K::Minimum, FeatureOption(key), 0, "N",
                           key + " (" + std::string(kFeatureWords[f]) + ") at least N", f});
    }
    // In the third field a plain 0 means no short name, while the character '0' makes -0 the short
    // form of --null.
    const OptionSpec more[] = {
        {K::Explain, "--explain", 0, "", "list every entry with why it is listed or not"},
        {K::Csv, "--csv", 0, "", "add each device's ten values, as CSV"},
        {K::Json, "--json", 0, "", "add each device's ten values, as JSON Lines"},
        {K::FullPath, "--full-path", 0, "", "print each device as its full path"},
        {K::Null, "--null", '0', "", "end each line with a NUL instead of a line break"},
        {K::LineBuffered, "--line-buffered", 0, "", "write each line out as it is found"},
        {K::Help, "--help", 'h', "", "print this help and exit"},
        {K::Version, "--version", 'V', "", "print the version and exit"},
    };
    options.insert(options.end(), std::begin(more), std::end(more));
    return options;
}

constexpr std::size_t kColumns = 80;
constexpr std::size_t kMeaningColumn = 24;

// `words` after `lead` (padded to the meaning's column), wrapped at the
// last blank that keeps a line within the columns; later lines indented two more.
std::string HelpRow(std::string lead, std::string_view words) {
    std::string rows;
    std::size_t indent = kMeaningColumn;
    while (!words.empty()) {
        // Pads to the meaning's column, or adds a single blank when the lead already reaches it. A
        // lead must stay well under 80 characters, as the room left is an unsigned difference.
        lead.resize(std::max(lead.size() + 1, indent), ' ');
        const std::size_t room = kColumns - lead.size();
        std::size_t cut = words.size();
        if (cut > room) {
            // A blank at index `room` itself still counts, giving a line of exactly 80 columns.
            // The loop relies on finding one. For --series the room is 56 and the text 64 long:
            // the last usable blank is at 53, so "10-12 or 3" moves to the next line.
            cut = words.rfind(' ', room);
        }
        rows += lead + std::string(words.substr(0, cut)) + "\n";
        // Drops the blank at the break as well. On the last piece `cut` is the whole length, and
        // the minimum keeps the removal within the text.
        words.remove_prefix(std::min(words.size(), cut + 1));
        lead.clear();
        indent = kMeaningColumn + 2;
    }
    return rows;
}

} // namespace

const std::vector<OptionSpec>& Options() {
    static const std::vector<OptionSpec> options = MakeOptions();
    return options;
}

const OptionSpec* LongOption(std::string_view name) {
    const auto& options = Options();
    // The whole name must match; an abbreviation such as --vers is not found.
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionSpec& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

const OptionSpec* ShortOption(char c) {
    const auto& options = Options();
    const auto found = std::find_if(options.begin(), options.end(), [&](const OptionSpec& option) {
        return option.shortName == c;
    });
    // Options without a short name store 0, so a search for 0 would find --folder; it is answered
    // with nullptr instead.
    return c == 0 || found == options.end() ? nullptr : &*found;
}

std::string HelpText() {
    std::string help =
        "Usage: pic-search [OPTION]...\n"
        "List the device include files (*.KDI) of a folder that offer at least every\n"
        "given minimum. Without --folder, the folder is the installation's includes/KDI\n"
        "folder, found from the compiler's registry entry (the Wine prefix's user.reg).\n"
        "\n";
    for (const OptionSpec& option : Options()) {
        // "  -h, --help" or six blanks and the long name. Written in place:
        // GCC 12 at -O3 takes the chain of temporaries for an overlapping copy.
        std::string lead(6, ' ');
        // Fills positions 2 to 4 of the six blanks, so the long names line up with or without a
        // short one.
        if (option.shortName != 0) {
            lead[2] = '-';
            lead[3] = option.shortName;
            lead[4] = ',';
        }
        lead += option.name;
        if (!option.value.empty()) {
            lead += ' ';
            lead += option.value;
        }
        help += HelpRow(lead, option.meaning);
        // Printed once, under the last feature's row; the empty lead puts the note in the
        // meaning's column.
        if (option.kind == OptionKind::Minimum && option.feature + 1 == kFeatureCount) {
            help += HelpRow("", "N: 0 to 2147483647; a minimum not given is 0 (any value)");
        }
    }
    help += "\n"
            "Exit status:\n"
            "  0  the search ran, whether or not any device matched\n"
            "  1  a search error, no such folder or one that may not be listed, or a\n"
            "     failed write\n"
            "  2  bad usage, a bad PIC_SEARCH_WORKERS, or no compiler entry\n"
            "As find does, 0 means the search ran, not that something was found: a script\n"
            "tells that from the output.\n";
    return help;
}

} // namespace pic::cli
