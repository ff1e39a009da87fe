#pragma once

#include <string>

namespace pic::test {

// What this system says, trimmed as the open-error message trims it, when a
// file layer opens a folder, and when it opens a file that is not there.
std::string SystemTextForFolder();
std::string SystemTextForMissingFile();

// The system's text for an error code (errno, or a Windows error code) as
// the file layer reports it, and trimmed as the open-error message trims it.
std::string SystemText(unsigned long code);
std::string TrimmedSystemText(unsigned long code);

// The separator of this system's file layer, as a string.
std::string Separator();

} // namespace pic::test
