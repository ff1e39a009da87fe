#pragma once

#include "core/block/EntryVerdict.h"

#include <string>

namespace pic::cli {

// A verdict as --explain writes it: "listed", "series", "no block: [INFOEND]
// missing", "key HPWM missing", "key PORTS out of order: above MAXCODE on
// line 12", "MAXRAM 368 < 384", "error: MESSAGE" (as the error box shows it).
std::string VerdictText(const EntryVerdict& verdict);

// The verdict's kind as --json names it: "listed", "series", "no block", ...
const char* VerdictKind(EntryVerdict::Kind kind);

} // namespace pic::cli
