#pragma once

// What the command-line tests share: the real program and a device file.
#include "core/FileLayer.h"
#include "support/DeviceText.h"
#include "support/RunProgram.h"
#include "support/SystemTexts.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pic::test {

inline const std::string& PicSearchProgram() {
    static const std::string program = ProgramBesideTests(PIC_SEARCH_NAME);
    return program;
}

inline ProgramRun PicSearch(const std::vector<std::string>& arguments,
                            const Environment& environment = {}) {
    return RunProgram(PicSearchProgram(), arguments, environment);
}

inline std::string Device(const std::string& maxram, const std::string& ports = "1") {
    return DeviceText(KeyLines({maxram, "$200", ports, "13", "10", "256", "1", "0", "1", "2"}));
}

// The names, one a line, in the order the file system lists the folder:
// by name on NTFS and on POSIX, as the file system keeps them under Wine.
inline std::string InFolderOrder(const TempFolder& folder, const std::vector<std::string>& names) {
    std::string out;
    if (auto entries = SystemFileLayer().Enumerate(folder.str() + Separator() + "*.KDI")) {
        while (auto name = entries->Next()) {
            if (std::find(names.begin(), names.end(), *name) != names.end()) {
                out += *name + "\n";
            }
        }
    }
    return out;
}

} // namespace pic::test
