#include "SystemTexts.h"

#include <cerrno>
#include <cstring>

namespace pic::test {

std::string SystemTextForFolder() {
    return std::strerror(EISDIR);
}
std::string SystemTextForMissingFile() {
    return std::strerror(ENOENT);
}
std::string Separator() {
    return "/";
}

} // namespace pic::test
