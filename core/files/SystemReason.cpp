#include "SystemReason.h"

#include <cstring>

namespace pic {

namespace {

// strerror_r comes in two forms: GNU's returns the text, which may be a
// static one; POSIX's fills the buffer and returns 0.
[[maybe_unused]] std::string Worded(const char* text, const char* /*buffer*/) {
    return text;
}
[[maybe_unused]] std::string Worded(int result, const char* buffer) {
    return result == 0 ? buffer : "Unknown error";
}

} // namespace

std::string SystemReason(int code) {
    char buffer[256] = {};
#ifdef _WIN32
    return strerror_s(buffer, sizeof buffer, code) == 0 ? buffer : "Unknown error";
#else
    return Worded(strerror_r(code, buffer, sizeof buffer), buffer);
#endif
}

} // namespace pic
