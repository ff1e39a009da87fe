#pragma once

#include "core/files/Error.h"
#include "core/files/FileLayer.h"

#include <string>
#include <vector>

namespace pic::test {

// The names the system's file layer enumerates for a pattern, in its order.
inline std::vector<std::string> Listed(const std::string& pattern) {
    std::vector<std::string> names;
    if (auto entries = SystemFileLayer().Enumerate(pattern)) {
        while (auto entry = entries->Next()) {
            names.push_back(entry->name);
        }
    }
    return names;
}

// The system's text when reading the file fails, or "(read)" when it does not.
inline std::string ReadFailure(const std::string& path) {
    std::vector<char> buffer;
    try {
        SystemFileLayer().ReadWhole(path, buffer);
    } catch (const SystemError& e) {
        return e.what();
    }
    return "(read)";
}

} // namespace pic::test
