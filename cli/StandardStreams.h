#pragma once

#include <cstdio>
#include <string_view>

namespace pic::cli {

// Output is written byte for byte, line ends included, on every platform:
// scripts read the same bytes from Windows as from Linux.
void UseBinaryOutput();

// Whether stdout is a terminal, where someone watches the names come.
bool StdoutIsTerminal();

// Writes UTF-8 text to stdout or stderr: into a file or a pipe as its very
// bytes; to a Windows console as the characters they stand for, since a
// console shows UTF-16 and not UTF-8.
void WriteText(std::FILE* stream, std::string_view text);

} // namespace pic::cli
