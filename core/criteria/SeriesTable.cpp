/*
 * Looks series up in the table, by list position or by name.
 */
#include "SeriesTable.h"

namespace pic {

SeriesChoice SeriesAtPosition(int position) {
    return position >= 0 && position < static_cast<int>(SeriesTable.size())
               ? SeriesTable[static_cast<std::size_t>(position)].choice
               : SeriesChoice::None;
}

std::optional<SeriesChoice> SeriesNamed(std::string_view name) {
    for (const Series& series : SeriesTable) {
        // Names are compared whole and in exact case: "18" is found, "ALL" is not.
        for (std::string_view candidate : series.names) {
            if (candidate == name) {
                return series.choice;
            }
        }
    }
    return std::nullopt;
}

} // namespace pic
