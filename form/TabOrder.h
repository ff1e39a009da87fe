#pragma once

#include "WindowDesign.h"

#include <vector>

namespace pic::form {

// A view's controls in the design's tab order (design::kTabOrder), from its
// control for each stop and its ten editors.
template <typename Control, typename Editors>
std::vector<Control> InTabOrder(Control resultList, Control searchButton, Control seriesField,
                                const Editors& editors) {
    std::vector<Control> order;
    for (const design::TabStop stop : design::kTabOrder) {
        switch (stop) {
        case design::TabStop::ResultList:
            order.push_back(resultList);
            break;
        case design::TabStop::SearchButton:
            order.push_back(searchButton);
            break;
        case design::TabStop::SeriesField:
            order.push_back(seriesField);
            break;
        case design::TabStop::Editors:
            order.insert(order.end(), editors.begin(), editors.end());
            break;
        }
    }
    return order;
}

} // namespace pic::form
