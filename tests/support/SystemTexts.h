#pragma once

#include <string>

namespace pic::test {

// What this system says, trimmed as the open-error message trims it, when a
// file layer opens a folder, and when it opens a file that is not there.
std::string SystemTextForFolder();
std::string SystemTextForMissingFile();

// The separator of this system's file layer, as a string.
std::string Separator();

} // namespace pic::test
