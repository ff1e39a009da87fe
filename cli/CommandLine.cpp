/*
 * Turns the arguments into a SearchRequest in one pass from left to right, or throws UsageError at
 * the first fault. Each argument is looked up in the option table, then ends the parse, sets a
 * flag or takes a value. A repeated option overwrites the earlier value. Conflicts between options
 * are checked after the loop, so their order does not matter.
 */
#include "CommandLine.h"

#include "Options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace pic::cli {

namespace {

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
    // from_chars stops at the first character that is not a digit, so "12k" is caught by `end` and
    // 2147483648 by `error`. It would accept a minus sign, hence the separate test, which refuses
    // "-0" too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size()) {
        throw UsageError(std::string(option) + ": '" + std::string(text) +
                         "' is not a whole number from 0 to 2147483647");
    }
    return value;
}

// The flag an option without a value sets, or nullptr for one that takes a value.
bool* FlagOf(OptionKind kind, SearchRequest& request) {
    // An option without a value must have its case here; otherwise the parser would ask it for a
    // value and store that as a minimum.
    switch (kind) {
    case OptionKind::Explain:
        return &request.explain;
    case OptionKind::Csv:
        return &request.csv;
    case OptionKind::Json:
        return &request.json;
    case OptionKind::FullPath:
        return &request.fullPath;
    case OptionKind::Null:
        return &request.null;
    case OptionKind::LineBuffered:
        return &request.lineBuffered;
    default:
        return nullptr;
    }
}

} // namespace

SearchRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    SearchRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The end of the options (POSIX guideline 10); no operand may follow.
        if (argument == "--") {
            if (i + 1 < arguments.size()) {
                throw UsageError("unexpected argument '" + arguments[i + 1] + "'");
            }
            break;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Splits at the first equals sign, so --folder=a=b gives the value "a=b". "--folder="
        // gives an empty value, which is still a value and does not consume the next argument.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // A short option is exactly two characters: they cannot be bundled, nor carry a value in
        // the same argument.
        const OptionSpec* option = argument.starts_with("--") ? LongOption(name)
                                   : argument.size() == 2 && argument[0] == '-'
                                       ? ShortOption(argument[1])
                                       : nullptr;
        if (option == nullptr) {
            throw UsageError(argument.starts_with("-")
                                 ? "unknown option '" + std::string(name) + "'"
                                 : "unexpected argument '" + std::string(argument) + "'");
        }
        // Returns at once, so later arguments go unread and the conflict checks are skipped:
        // "--help --bad" asks for help, while "--bad --help" throws.
        if (option->kind == OptionKind::Help || option->kind == OptionKind::Version) {
            request.action = option->kind == OptionKind::Help ? SearchRequest::Action::Help
                                                              : SearchRequest::Action::Version;
            return request;
        }
        if (bool* flag = FlagOf(option->kind, request)) {
            if (value) {
                throw UsageError(option->name + ": takes no value");
            }
            *flag = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                throw UsageError(option->name + ": missing value");
            }
            // The next argument is taken whatever it looks like: "--folder --csv" names a folder
            // called "--csv". Advancing `i` keeps it from being read again as an option.
            value = arguments[++i];
        }
        switch (option->kind) {
        case OptionKind::Folder:
            request.folder = std::string(*value);
            break;
        case OptionKind::Series:
            request.series = ParseSeries(*value);
            break;
        default:
            // Only the minimums get this far, as flags, help and version were dealt with above;
            // `feature` is the index of the minimum to set.
            request.minimums[option->feature] = ParseMinimum(option->name, *value);
            break;
        }
    }
    if (request.csv && request.json) {
        throw UsageError("--csv and --json: choose one");
    }
    // A CSV record or a JSON line already holds any name whole; ended by a
    // NUL it would no longer be read as one.
    if (request.null && (request.csv || request.json)) {
        throw UsageError(std::string(request.csv ? "--csv" : "--json") +
                         " and -0: the records already hold any name, quoted or escaped");
    }
    return request;
}

} // namespace pic::cli
