#pragma once

#include "core/files/FileLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace pic::cli {

// pic-search: the device search from a shell. Takes the arguments after the
// program's name, as UTF-8, and returns the exit status: 0 when the search
// ran (whatever it found), 1 when it or the folder lookup ended with an
// error or the device folder is not there, 2 on bad usage or when the
// compiler's registry entry is missing or `askedWorkers` (the value of
// PIC_SEARCH_WORKERS) is not a count. The device folder is read through
// `files`.
int RunPicSearch(const std::vector<std::string>& arguments, FileLayer& files,
                 const std::optional<std::string>& askedWorkers);

} // namespace pic::cli
