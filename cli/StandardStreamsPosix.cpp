#include "StandardStreams.h"

#include <cerrno>
#include <unistd.h>

namespace pic::cli {

void UseBinaryOutput() {} // POSIX streams never translate line ends

bool StdoutIsTerminal() {
    return ::isatty(::fileno(stdout)) != 0;
}

// A terminal takes the bytes as they are.
void WriteText(std::FILE* stream, std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        ThrowOutputError(errno);
    }
}

} // namespace pic::cli
