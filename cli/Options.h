#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pic::cli {

// What an option does to the request.
enum class OptionKind {
    Folder,
    Series,
    Minimum, // the feature's minimum: OptionSpec::feature
    Explain,
    Csv,
    Json,
    FullPath,
    Null,
    LineBuffered,
    Help,
    Version,
};

// One option of pic-search, as the parser reads it and the help shows it.
struct OptionSpec {
    OptionKind kind;
    std::string name;        // "--folder"
    char shortName = 0;      // 'h' for -h; 0 for none
    std::string_view value;  // the value's name in the help ("DIR"); empty for none
    std::string meaning;     // the help's words
    std::size_t feature = 0; // Minimum: the feature's position in FeatureTable
};

// Every option, in the order the help lists them.
const std::vector<OptionSpec>& Options();

// The option named `name` ("--folder"), or nullptr.
const OptionSpec* LongOption(std::string_view name);
// The option written `-c`, or nullptr.
const OptionSpec* ShortOption(char c);

// The help text laid out from Options(), within 80 columns, ending in a newline.
std::string HelpText();

} // namespace pic::cli
