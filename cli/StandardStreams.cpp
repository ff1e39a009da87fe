#include "StandardStreams.h"

#include "core/Error.h"

#include <cerrno>
#include <cstring>

namespace pic::cli {

void FlushText(std::FILE* stream) {
    if (std::fflush(stream) != 0) {
        ThrowOutputError(errno);
    }
}

void ThrowOutputError(int error) {
    throw OutputError("pic-search: cannot write the results: " +
                      std::string(TrimSystemText(std::strerror(error))));
}

} // namespace pic::cli
