#include "WindowsPath.h"

#include "core/text/AsciiCase.h"

namespace pic {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDrive(std::string_view name) {
    return name.size() == 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

char DriveOf(std::string_view name) {
    return static_cast<char>(AsciiUpper(name[0]) - 'A' + 'a');
}

// The names between separators, runs of them taken as one.
std::vector<std::string_view> SplitNames(std::string_view text) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        if (end > start) {
            names.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// Takes "." and ".." off the names that follow the root, and the dots that
// Windows drops: one at the end of each folder, and the dots and spaces
// that end the path. False where a name is left that Windows refuses.
bool CollapseNames(std::string_view text, WindowsPath& path) {
    path.endsInSeparator = !text.empty() && IsSeparator(text.back());
    const std::vector<std::string_view> names = SplitNames(text);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name(names[i]);
        const bool last = i + 1 == names.size() && !path.endsInSeparator;
        if (name == ".") {
            continue;
        }
        if (name == "..") {
            if (!path.names.empty() && path.names.back() != "..") {
                path.names.pop_back();
            } else if (path.root == WindowsPath::Root::Relative) {
                path.names.push_back(name); // climbs from the current folder
            }
            continue;
        }
        if (last) {
            name.erase(name.find_last_not_of(". ") + 1);
            if (name.empty()) {
                path.endsInSeparator = !path.names.empty();
                continue;
            }
        } else if (name.ends_with('.')) {
            if (name == "...") {
                return false; // ".." as a name
            }
            name.pop_back();
        }
        path.names.push_back(std::move(name));
    }
    return true;
}

// The next name of `rest`, past any separators before it; `rest` moves on.
std::string_view TakeName(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && IsSeparator(rest[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) {
        ++end;
    }
    const std::string_view name = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return name;
}

// "server\share" at the start of `rest`.
bool TakeShare(std::string_view& rest, WindowsPath& path) {
    path.root = WindowsPath::Root::Share;
    path.server = TakeName(rest);
    path.share = TakeName(rest);
    return !path.server.empty() && !path.share.empty();
}

// "X:" or "UNC\server\share" at the start of a device path's `rest`.
bool TakeDeviceRoot(std::string_view& rest, WindowsPath& path) {
    const std::string_view root = TakeName(rest);
    if (IsDrive(root)) {
        path.root = WindowsPath::Root::Drive;
        path.drive = DriveOf(root);
        return true;
    }
    return AsciiEqualNoCase(root, "UNC") && TakeShare(rest, path);
}

// "\\?\…": each name as written, "\" alone between them.
std::optional<WindowsPath> ReadLiteral(std::string_view rest) {
    WindowsPath path;
    if (!TakeDeviceRoot(rest, path)) {
        return std::nullopt;
    }
    path.endsInSeparator = rest.ends_with('\\');
    if (path.endsInSeparator) {
        rest.remove_suffix(1);
    }
    while (!rest.empty()) {
        if (rest.front() != '\\') {
            return std::nullopt; // "/" is no separator here
        }
        rest.remove_prefix(1);
        const std::string_view name = rest.substr(0, rest.find('\\'));
        if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos) {
            return std::nullopt;
        }
        path.names.emplace_back(name);
        rest.remove_prefix(name.size());
    }
    return path;
}

} // namespace

std::optional<WindowsPath> ReadWindowsPath(std::string_view text) {
    if (text.starts_with("\\\\?\\")) {
        return ReadLiteral(text.substr(4));
    }
    WindowsPath path;
    std::string_view rest = text;
    if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        const bool device =
            text.size() >= 4 && (text[2] == '?' || text[2] == '.') && IsSeparator(text[3]);
        rest.remove_prefix(device ? 4 : 2);
        if (!(device ? TakeDeviceRoot(rest, path) : TakeShare(rest, path))) {
            return std::nullopt;
        }
    } else if (text.size() >= 2 && IsDrive(text.substr(0, 2))) {
        path.root = WindowsPath::Root::Drive;
        path.drive = DriveOf(text);
        rest.remove_prefix(2);
    } else if (!text.empty() && IsSeparator(text[0])) {
        path.root = WindowsPath::Root::CurrentDrive;
    }
    if (!CollapseNames(rest, path)) {
        return std::nullopt;
    }
    return path;
}

} // namespace pic
