/*
 * Failed flushes, errno values and system texts all end here as one OutputError with the same
 * opening words, the reason trimmed and put after them.
 */
#include "StandardStreams.h"

#include "core/files/Error.h"
#include "core/files/SystemReason.h"

#include <cerrno>
#include <cstring>

namespace pic::cli {

void FlushText(std::FILE* stream) {
    if (std::fflush(stream) != 0) {
        ThrowOutputError(errno);
    }
}

void ThrowOutputError(int error) {
    ThrowOutputError(SystemReason(error));
}

void ThrowOutputError(std::string_view reason) {
    throw OutputError("pic-search: cannot write the results: " +
                      std::string(TrimSystemText(reason)));
}

} // namespace pic::cli
