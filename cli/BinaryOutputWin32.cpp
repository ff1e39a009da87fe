// Windows streams turn "\n" into "\r\n" unless they are in binary mode.
#ifdef _WIN32

#include "BinaryOutput.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace pic::cli {

void UseBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool StdoutIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

} // namespace pic::cli

#endif // _WIN32
