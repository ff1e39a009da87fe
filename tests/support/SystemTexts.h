#pragma once

#include <string>

namespace pic::test {

// What this system says, trimmed as the open-error message trims it, when a
// file layer opens a folder, and when it opens a file that is not there.
std::string SystemTextForFolder();
std::string SystemTextForMissingFile();
// ... and when a folder is asked for where a file stands.
std::string SystemTextForNotAFolder();

// The system's text for an error code (errno, or a Windows error code) as
// the file layer reports it, and trimmed as the open-error message trims it.
std::string SystemText(unsigned long code);
std::string TrimmedSystemText(unsigned long code);

// Whether this system's file layer lists a folder by name (POSIX), rather
// than in the file system's own order (Windows under Wine).
bool ListsByName();

// The separator of this system's file layer, as a string.
std::string Separator();

} // namespace pic::test
