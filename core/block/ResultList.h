#pragma once

#include "core/criteria/FeatureTable.h"

#include <array>
#include <string_view>

namespace pic {

// The value texts (untrimmed) of the ten key lines a device matched on, in
// FeatureTable order.
using MatchedValues = std::array<std::string_view, kFeatureCount>;

// One device that meets every criterion. The views last only for the call
// they are passed to.
struct DeviceMatch {
    std::string_view name; // as the enumeration gives it, without the folder
    const MatchedValues& values;
};

// Where the search puts its matches: the window's list box, the command
// line's output. Each match is appended the moment it is found.
class ResultList {
public:
    virtual ~ResultList() = default;
    virtual void Append(const DeviceMatch& match) = 0;
};

} // namespace pic
