#pragma once

#include <optional>
#include <string>

namespace pic {

// The value of the environment variable `name` as UTF-8 (on Windows read
// through the wide call), or nothing when it is unset.
std::optional<std::string> EnvironmentVariable(const char* name);

} // namespace pic
