#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

// A Windows path as Windows reads it before it asks the disk: "/" taken as
// "\", runs of separators as one, "." and ".." taken off the text (".."
// never climbing above the drive's root or the share), and one trailing dot
// of each folder dropped, as are the dots and spaces that end the path. A
// path in the literal form ("\\?\C:\…", "\\?\UNC\server\share\…") is taken
// as written.
struct WindowsPath {
    enum class Root {
        Drive,        // "C:\…", and "C:…" against that drive's root
        Share,        // "\\server\share\…"
        CurrentDrive, // "\…": the root of the current drive
        Relative,     // "…": from the current folder, leading ".." kept
    };

    Root root = Root::Relative;
    char drive = 0; // lower case, for Root::Drive
    std::string server;
    std::string share;
    std::vector<std::string> names;
    bool endsInSeparator = false;
};

// The path Windows reads in `text`; nothing where Windows would refuse it (a
// literal path holding an empty name, "." or "..", a folder "..." that would
// be "..", a share without its name, a device that is not a drive or share).
std::optional<WindowsPath> ReadWindowsPath(std::string_view text);

} // namespace pic
