#pragma once

#include <string_view>

namespace pic {

// The series list's positions: 0 all series, 1 the 18 series, 2 the 16
// series, 3 the 10 and 12 series. Any other choice (-1: none selected)
// admits every name, like 0.
inline constexpr int kSeriesCount = 4;

// Whether a file name passes the chosen series: its first three characters
// equal the series' prefix ("P18", "P16", "P10" or "P12") without regard to
// ASCII letter case.
bool SeriesAdmits(int seriesChoice, std::string_view fileName);

} // namespace pic
