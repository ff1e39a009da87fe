/*
 * Tests a file name against the prefixes of the chosen series.
 */
#include "SeriesFilter.h"

#include "core/text/AsciiCase.h"

namespace pic {

bool SeriesAdmits(SeriesChoice choice, std::string_view fileName) {
    // None is -1 and would index far outside the table once cast, so it leaves first.
    if (choice == SeriesChoice::None) {
        return true;
    }
    const Series& series = SeriesTable[static_cast<std::size_t>(choice)];
    if (series.prefixes[0].empty()) {
        return true;
    }
    for (std::string_view prefix : series.prefixes) {
        if (!prefix.empty() && AsciiStartsWithNoCase(fileName, prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace pic
