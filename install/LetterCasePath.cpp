/*
 * Finds the on-disk spelling of a path, component by component from the left. Each resolved part
 * is the folder searched for the next, and a component without a match gives back the whole path
 * as it came.
 */
#include "LetterCasePath.h"

#include "core/text/AsciiCase.h"

#include <algorithm>
#include <optional>

namespace pic {

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::optional<std::string> FindEntryNoCase(const std::string& folder, const std::string& name,
                                           FileLayer& files) {
    const std::unique_ptr<FolderEntries> entries =
        files.Enumerate(folder.empty() ? "*" : JoinPath(folder, "*"));
    std::optional<std::string> found;
    while (entries) {
        std::optional<FolderEntry> entry = entries->Next();
        if (!entry) {
            break;
        }
        // Keeps the smallest name by bytes, so the result does not depend on enumeration order:
        // "KDI" wins over "Kdi".
        if (AsciiEqualNoCase(entry->name, name) && (!found || entry->name < *found)) {
            found = std::move(entry->name);
        }
    }
    return found;
}

} // namespace

std::string ResolveLetterCase(const std::string& path, FileLayer& files) {
    if (files.EntryExists(path)) {
        return path; // as written, doubled separators and all
    }
    std::string resolved = path.starts_with('/') ? "/" : "";
    std::size_t start = 0;
    while (start < path.size()) {
        // Without a further slash find returns npos, which min turns into the path's end.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string component = path.substr(start, slash - start);
        start = slash + 1;
        if (component.empty()) {
            continue;
        }
        std::string next = JoinPath(resolved, component);
        if (!files.EntryExists(next) && component != "." && component != "..") {
            const std::optional<std::string> entry = FindEntryNoCase(resolved, component, files);
            if (!entry) {
                return path;
            }
            next = JoinPath(resolved, *entry);
        }
        resolved = std::move(next);
    }
    // Joining drops the separators, so a trailing one is put back, unless the result is the root
    // and already ends in it.
    return path.ends_with('/') && !resolved.ends_with('/') ? resolved + "/" : resolved;
}

} // namespace pic
