#pragma once

#include "Criteria.h"
#include "FileLayer.h"
#include "InfoBlock.h"

#include <array>
#include <optional>
#include <string>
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

// Scans the block once for the ten keys in table order. Returns the matched
// value texts, or nothing as soon as a criterion cannot be met. A value is
// converted only when its key is the one awaited and its minimum is above 0;
// a value that is not a number then throws Error.
std::optional<MatchedValues> MatchInfoBlock(InfoBlock block, const CriteriaSet& criteria);

// The device search with the working state it reuses from file to file and
// from search to search (the read buffer and the line list).
class DeviceSearch {
public:
    explicit DeviceSearch(FileLayer& files = SystemFileLayer()) : files_(files), reader_(files) {}

    // Appends to `results`, in folder order, the name of every "*.KDI" entry
    // of `deviceFolder` that the series choice admits and whose block meets
    // every criterion. A folder that cannot be enumerated gives nothing. A file
    // that cannot be opened, or a compared value that is not a number, throws
    // Error; the names appended before it stay.
    void RunSearch(const std::string& deviceFolder, int seriesChoice, const CriteriaSet& criteria,
                   ResultList& results);

private:
    FileLayer& files_;
    InfoBlockReader reader_;
};

} // namespace pic
