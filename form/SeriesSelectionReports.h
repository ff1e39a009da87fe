#pragma once

#include "SeriesField.h"

#include <utility>

namespace pic::form {

// Which of the series list's selection reports run the series handler: only
// a change the user made, to an item. Both toolkits also report a pick of
// the item already selected, and the program's own selections must search
// nothing, so the list remembers the position it last showed.
class SeriesSelectionReports {
public:
    // The program selected `position` (-1 for none) itself.
    void SelectedQuietly(int position) { shown_ = position; }

    // The list reports `position` as the user's selection: whether the
    // series handler runs.
    bool Reported(int position) {
        const bool changed = position != std::exchange(shown_, position);
        return changed && RunsSeriesHandler(position);
    }

private:
    int shown_ = -1;
};

} // namespace pic::form
