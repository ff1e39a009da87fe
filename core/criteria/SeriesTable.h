#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pic {

// A choice of the series list: the position of its selected item, or none
// selected. The search admits every file name for All and for None.
enum class SeriesChoice : int { None = -1, All = 0, Pic18 = 1, Pic16 = 2, Pic10And12 = 3 };

struct Series {
    SeriesChoice choice;
    std::string_view caption;                 // the series list's item (UTF-8)
    std::array<std::string_view, 2> names;    // what pic-search --series takes for it
    std::array<std::string_view, 2> prefixes; // the file-name prefixes it admits
};

// The series list's items in list order, position i being choice i.
inline constexpr std::array<Series, 4> SeriesTable{{
    {SeriesChoice::All, "All PIC\u00ae series", {"0", "all"}, {}},
    {SeriesChoice::Pic18, "18 series PIC\u00ae", {"1", "18"}, {"P18", {}}},
    {SeriesChoice::Pic16, "16 series PIC\u00ae", {"2", "16"}, {"P16", {}}},
    {SeriesChoice::Pic10And12, "10 & 12 PIC\u00ae", {"3", "10-12"}, {"P10", "P12"}},
}};

// The choice at a position of the series list; None for -1 and for any
// position the table does not have.
SeriesChoice SeriesAtPosition(int position);

// The series a command line names ("18", "2", ...), if any.
std::optional<SeriesChoice> SeriesNamed(std::string_view name);

} // namespace pic
