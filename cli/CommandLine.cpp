#include "CommandLine.h"

#include "core/FeatureTable.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace pic::cli {

namespace {

// The option of a feature is its key in lower case: MAXRAM gives --maxram.
std::string FeatureOption(std::string_view key) {
    std::string option = "--";
    for (char c : key) {
        option += static_cast<char>(c - 'A' + 'a');
    }
    return option;
}

SeriesChoice ParseSeries(std::string_view text) {
    if (const std::optional<SeriesChoice> series = SeriesNamed(text)) {
        return *series;
    }
    throw UsageError("--series: '" + std::string(text) +
                     "' is not a series (0-3, all, 18, 16 or 10-12)");
}

// Plain decimal digits only: unlike the window's editors, a command line
// refuses what it cannot read rather than taking it as 0.
std::int32_t ParseMinimum(std::string_view option, std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size()) {
        throw UsageError(std::string(option) + ": '" + std::string(text) +
                         "' is not a whole number from 0 to 2147483647");
    }
    return value;
}

} // namespace

SearchRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    SearchRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // The end of the options (POSIX guideline 10); no operand may follow.
        if (argument == "--") {
            if (i + 1 < arguments.size()) {
                throw UsageError("unexpected argument '" + arguments[i + 1] + "'");
            }
            break;
        }
        if (argument == "--help" || argument == "-h") {
            request.action = SearchRequest::Action::Help;
            return request;
        }
        if (argument == "--version") {
            request.action = SearchRequest::Action::Version;
            return request;
        }
        if (bool* flag = argument == "--csv"             ? &request.csv
                         : argument == "--json"          ? &request.json
                         : argument == "--explain"       ? &request.explain
                         : argument == "--line-buffered" ? &request.lineBuffered
                                                         : nullptr) {
            *flag = true;
            continue;
        }

        std::string_view option = argument;
        std::optional<std::string_view> value;
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            option = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (value) {
                return *value;
            }
            if (i + 1 >= arguments.size()) {
                throw UsageError(std::string(option) + ": missing value");
            }
            return arguments[++i];
        };

        if (option == "--csv" || option == "--json" || option == "--explain" ||
            option == "--line-buffered") {
            throw UsageError(std::string(option) + ": takes no value");
        }
        if (option == "--folder") {
            request.folder = std::string(takeValue());
            continue;
        }
        if (option == "--series") {
            request.series = ParseSeries(takeValue());
            continue;
        }
        bool known = false;
        for (std::size_t f = 0; f < kFeatureCount && !known; ++f) {
            if (option == FeatureOption(FeatureTable[f].key)) {
                request.minimums[f] = ParseMinimum(option, takeValue());
                known = true;
            }
        }
        if (!known) {
            throw UsageError(option.starts_with("-")
                                 ? "unknown option '" + std::string(option) + "'"
                                 : "unexpected argument '" + std::string(argument) + "'");
        }
    }
    if (request.csv && request.json) {
        throw UsageError("--csv and --json: choose one");
    }
    return request;
}

std::string UsageText() {
    std::string usage = "usage: pic-search [--folder DIR] [--series S]";
    for (const Feature& feature : FeatureTable) {
        usage += " [" + FeatureOption(feature.key) + " N]";
    }
    usage += "\n                  [--explain] [--csv | --json] [--line-buffered]\n"
             "       pic-search --help | --version\n"
             "Lists the device include files (*.KDI) in DIR that offer at least the given\n"
             "minimums. Without --folder, DIR is the installation's includes/KDI folder,\n"
             "found from the compiler's registry entry (the Wine prefix's user.reg).\n"
             "S: 0-3, all, 18, 16 or 10-12. N: 0 to 2147483647 (default 0).\n"
             "--csv and --json (JSON Lines) add the value of each feature. --explain lists\n"
             "every entry with why it is listed or not. --line-buffered writes each line\n"
             "out as it is found (as on a terminal). Exit: 0 done, 1 search error or no\n"
             "such folder or write error, 2 usage or no compiler entry.\n";
    return usage;
}

} // namespace pic::cli
