/*
 * Copies an environment variable into a string, keeping an unset one apart from an empty one.
 */
#include "Environment.h"

#include <cstdlib>

#ifdef _WIN32
#include "core/text/Win32Text.h"

#include <cstring>
#include <cwchar>
#endif

namespace pic {

std::optional<std::string> EnvironmentVariable(const char* name) {
#ifdef _WIN32
    // Each byte of the name becomes one wide character, so the name has to be ASCII.
    const std::wstring wideName(name, name + std::strlen(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return Utf8FromWide(value);
#else
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
#endif
}

} // namespace pic
