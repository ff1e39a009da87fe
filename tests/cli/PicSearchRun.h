#pragma once

// What the command-line tests share: the real program and a device file.
#include "core/files/FileLayer.h"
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

// A JSON string of a temporary folder's path: only its backslashes (Windows)
// and quotation marks need escapes.
inline std::string JsonQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// The names, one a line, in the order the folder lists them. On POSIX that
// is by name, letters upper-cased, so the expected order is the list as the
// test writes it; under Wine it is the order the file system keeps, which
// only the listing itself can tell.
inline std::string InFolderOrder(const std::string& folder, const std::vector<std::string>& names) {
    std::string out;
    if (ListsByName()) {
        for (const std::string& name : names) {
            out += name + "\n";
        }
        return out;
    }
    if (auto entries = SystemFileLayer().Enumerate(folder + Separator() + "*.KDI")) {
        while (auto entry = entries->Next()) {
            if (std::find(names.begin(), names.end(), entry->name) != names.end()) {
                out += entry->name + "\n";
            }
        }
    }
    return out;
}

inline std::string InFolderOrder(const TempFolder& folder, const std::vector<std::string>& names) {
    return InFolderOrder(folder.str(), names);
}

} // namespace pic::test
