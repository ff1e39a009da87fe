#pragma once

#include <string>
#include <string_view>

namespace pic {

// A device file's own text, quoted in a message, as UTF-8: what is UTF-8
// already stays, every other byte is read in the code page such files are
// written in (the system's ANSI code page on Windows, Windows-1252
// elsewhere, as the Linux window shows them).
std::string Utf8FromDeviceText(std::string_view bytes);

} // namespace pic
