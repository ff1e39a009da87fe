#include "SystemTexts.h"
#include "Utf8Wide.h"

#include <windows.h>

namespace pic::test {

// As FormatMessageW gives it, in UTF-8: Wine's texts differ from Windows' own.
std::string SystemText(unsigned long code) {
    wchar_t text[1024] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, 1024, nullptr);
    return Utf8(std::wstring_view(text, length));
}

// Without its trailing blanks and full stops.
std::string TrimmedSystemText(unsigned long code) {
    std::string text = SystemText(code);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

std::string SystemTextForFolder() {
    return TrimmedSystemText(ERROR_ACCESS_DENIED);
}
std::string SystemTextForMissingFile() {
    return TrimmedSystemText(ERROR_FILE_NOT_FOUND);
}
std::string SystemTextForNotAFolder() {
    return TrimmedSystemText(ERROR_DIRECTORY);
}
bool ListsByName() {
    return false;
}
std::string Separator() {
    return "\\";
}

} // namespace pic::test
