#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pic::cli {

// Output is written byte for byte, line ends included, on every platform:
// scripts read the same bytes from Windows as from Linux.
void UseBinaryOutput();

// Whether stdout is a terminal, where someone watches the names come.
bool StdoutIsTerminal();

// A stream took no more: a full disk, a pipe whose reader has gone. Its
// message is what the user is told, the system's reason included.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string& message) : std::runtime_error(message) {}
};

// Writes UTF-8 text to stdout or stderr: into a file or a pipe as its very
// bytes; to a Windows console as the characters they stand for, since a
// console shows UTF-16 and not UTF-8. Throws OutputError when the stream
// fails.
void WriteText(std::FILE* stream, std::string_view text);

// Writes out what the stream holds; throws OutputError when that fails.
void FlushText(std::FILE* stream);

// The OutputError for a stream call that failed with `error` (an errno), or
// for the system's text of why.
[[noreturn]] void ThrowOutputError(int error);
[[noreturn]] void ThrowOutputError(std::string_view reason);

} // namespace pic::cli
