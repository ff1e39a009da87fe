#include "BinaryOutput.h"

#include <cstdio>
#include <unistd.h>

namespace pic::cli {

void UseBinaryOutput() {} // POSIX streams never translate line ends

bool StdoutIsTerminal() {
    return ::isatty(::fileno(stdout)) != 0;
}

} // namespace pic::cli
