// Windows streams turn "\n" into "\r\n" unless they are in binary mode, and a
// console shows text written to it as bytes in its own code page.
#ifdef _WIN32

#include "StandardStreams.h"
#include "core/text/Win32Text.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace pic::cli {

namespace {

// The console behind a stream, or nothing when it is a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

void UseBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool StdoutIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

void WriteText(std::FILE* stream, std::string_view text) {
    // Asked once per stream: the answer holds for the program's life.
    static const HANDLE consoles[] = {ConsoleOf(stdout), ConsoleOf(stderr)};
    const HANDLE console = stream == stdout   ? consoles[0]
                           : stream == stderr ? consoles[1]
                                              : nullptr;
    if (console == nullptr) {
        if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
            ThrowOutputError(errno);
        }
        return;
    }
    FlushText(stream);
    const std::wstring wide = WideFromUtf8(text);
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) {
        ThrowOutputError(SystemErrorText(GetLastError()));
    }
}

} // namespace pic::cli

#endif // _WIN32
