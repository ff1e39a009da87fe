#pragma once

namespace pic::cli {

// Output is written byte for byte, line ends included, on every platform:
// scripts read the same bytes from Windows as from Linux.
void UseBinaryOutput();

// Whether stdout is a terminal, where someone watches the names come.
bool StdoutIsTerminal();

} // namespace pic::cli
