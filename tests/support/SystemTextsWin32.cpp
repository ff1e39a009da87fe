#include "SystemTexts.h"

#include <windows.h>

namespace pic::test {

namespace {

// The system's text for a code, as FormatMessageA gives it (Wine's texts
// differ from Windows' own), without its trailing blanks and full stops.
std::string Trimmed(DWORD code) {
    char text[1024] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    while (length > 0 &&
           (static_cast<unsigned char>(text[length - 1]) <= 32 || text[length - 1] == '.')) {
        --length;
    }
    return std::string(text, length);
}

} // namespace

std::string SystemTextForFolder() {
    return Trimmed(ERROR_ACCESS_DENIED);
}
std::string SystemTextForMissingFile() {
    return Trimmed(ERROR_FILE_NOT_FOUND);
}
std::string Separator() {
    return "\\";
}

} // namespace pic::test
