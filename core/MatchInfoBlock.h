#pragma once

#include "Criteria.h"
#include "InfoBlock.h"
#include "ResultList.h"

#include <optional>

namespace pic {

// Scans the block once for the ten keys in table order. Returns the matched
// value texts, or nothing as soon as a criterion cannot be met. A value is
// converted only when its key is the one awaited and its minimum is above 0;
// a value that is not a number then throws Error.
std::optional<MatchedValues> MatchInfoBlock(InfoBlock block, const CriteriaSet& criteria);

} // namespace pic
