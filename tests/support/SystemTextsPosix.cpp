/*
 * Gives the tests the texts and conventions to expect on a POSIX system. Each message comes from
 * strerror for a fixed errno value, so expectations follow the C library instead of hard-coded
 * wording.
 */
#include "SystemTexts.h"

#include <cerrno>
#include <cstring>

namespace pic::test {

std::string SystemText(unsigned long code) {
    return std::strerror(static_cast<int>(code));
}
// strerror's texts end in no blank or full stop.
std::string TrimmedSystemText(unsigned long code) {
    return SystemText(code);
}

std::string SystemTextForFolder() {
    return SystemText(EISDIR);
}
std::string SystemTextForMissingFile() {
    return SystemText(ENOENT);
}
std::string SystemTextForNotAFolder() {
    return SystemText(ENOTDIR);
}
bool ListsByName() {
    return true;
}
std::string Separator() {
    return "/";
}

} // namespace pic::test
