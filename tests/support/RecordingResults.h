#pragma once

#include "core/block/ResultList.h"

#include <string>
#include <vector>

namespace pic::test {

// The result list of every suite: keeps the names appended, in order.
class RecordingResults final : public ResultList {
public:
    std::vector<std::string> names;
    void Append(const DeviceMatch& match) override { names.emplace_back(match.name); }
};

} // namespace pic::test
