#pragma once

#include "core/criteria/Criteria.h"
#include "core/criteria/SeriesTable.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pic::cli {

// Bad usage: the message names the option at fault.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

struct SearchRequest {
    enum class Action { Search, Help, Version };
    Action action = Action::Search;
    std::optional<std::string> folder; // used as given, like DeviceFolder
    SeriesChoice series = SeriesChoice::All;
    Minimums minimums{};
    bool csv = false;
    bool json = false;
    bool explain = false;
    bool lineBuffered = false; // each name written out as it is found, also into a pipe
    bool fullPath = false;     // each device as the path the search opened
    bool null = false;         // each line ended by a NUL instead of a line break
};

// Reads the arguments after the program name. Throws UsageError.
SearchRequest ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace pic::cli
