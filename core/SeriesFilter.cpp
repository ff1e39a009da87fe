#include "SeriesFilter.h"

#include "AsciiCase.h"

#include <array>

namespace pic {

namespace {

struct SeriesPrefixes {
    std::string_view first;
    std::string_view second; // empty when the series has one prefix
};

constexpr std::array<SeriesPrefixes, kSeriesCount> kSeriesFilter{{
    {},             // all series
    {"P18", {}},    // 18 series
    {"P16", {}},    // 16 series
    {"P10", "P12"}, // 10 & 12 series
}};

} // namespace

bool SeriesAdmits(int seriesChoice, std::string_view fileName) {
    if (seriesChoice < 1 || seriesChoice >= kSeriesCount) {
        return true;
    }
    const SeriesPrefixes& row = kSeriesFilter[static_cast<std::size_t>(seriesChoice)];
    return AsciiStartsWithNoCase(fileName, row.first) ||
           (!row.second.empty() && AsciiStartsWithNoCase(fileName, row.second));
}

} // namespace pic
