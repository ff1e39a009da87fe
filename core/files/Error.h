#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pic {

// Whether a failure came for want of memory or of a descriptor: a search on
// several threads leaves such an entry to a thread that finds what it needs,
// as the caller's thread alone would. A flag, not a type of its own: what
// catches it needs no type it has not met (a sanitizer checking a new type
// needs a descriptor of its own, the very thing missing).
enum class Shortage { None, Resources };

// The one failure type of the tool. Its message is the 8-bit text the user
// sees, exactly as it is to be shown (before the error box's own full stop).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, Shortage shortage = Shortage::None)
        : std::runtime_error(message), shortage_(shortage) {}
    bool ShortOfResources() const { return shortage_ == Shortage::Resources; }

private:
    Shortage shortage_;
};

// A platform call failed; carries the system's own description of why.
// Raised by the file layer and turned into an Error by its callers.
class SystemError : public std::runtime_error {
public:
    explicit SystemError(const std::string& systemText, Shortage shortage = Shortage::None)
        : std::runtime_error(systemText), shortage_(shortage) {}
    // The system had no descriptor left to open a file with.
    bool NoDescriptorLeft() const { return shortage_ == Shortage::Resources; }

private:
    Shortage shortage_;
};

// A folder that is there but may not be listed; the system's text says why.
class UnlistableFolder : public SystemError {
public:
    using SystemError::SystemError;
};

// The system's text without trailing blanks, control characters and full
// stops, so a message reads the same whatever the platform appends.
inline std::string_view TrimSystemText(std::string_view text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace pic
