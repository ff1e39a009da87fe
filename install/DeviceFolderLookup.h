#pragma once

#include "PathMapper.h"
#include "RegistryStore.h"

#include <string>

namespace pic {

inline constexpr const char* kCompilerKey = "Software\\Farlowe\\KestrelIDE\\Compiler";
inline constexpr const char* kNoCompilerMessage = "Cannot find Kestrel IDE";

struct DeviceFolderLookup {
    enum class Outcome {
        Found,        // deviceFolder holds the folder
        EntryMissing, // the key cannot be opened: the program is to end
        PathMissing,  // the key has no "Path": deviceFolder stays empty
    };
    Outcome outcome = Outcome::PathMissing;
    std::string deviceFolder;
    // What the user is to be told: kNoCompilerMessage unless Found. The
    // window shows it in the plain message box, pic-search on stderr.
    std::string message;
};

// Finds the folder of device include files from the compiler's entry in the
// current user's hive: the installation path joined with "includes" and
// "KDI", nothing removed or added, the folder not tested. A "Path" that
// cannot be read as text throws Error (the key is closed first).
DeviceFolderLookup FindDeviceFolder(RegistryStore& registry, const PathMapper& paths);

} // namespace pic
