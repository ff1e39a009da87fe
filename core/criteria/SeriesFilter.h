#pragma once

#include "SeriesTable.h"

#include <string_view>

namespace pic {

// Whether a file name passes the chosen series: its first three characters
// equal one of the series' prefixes ("P18", "P16", or "P10" and "P12")
// without regard to ASCII letter case. All series, and none selected, admit
// every name.
bool SeriesAdmits(SeriesChoice choice, std::string_view fileName);

} // namespace pic
