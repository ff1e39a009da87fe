#pragma once

#include "EntryVerdict.h"
#include "InfoBlock.h"
#include "ResultList.h"
#include "core/criteria/Criteria.h"

#include <optional>
#include <string_view>

namespace pic {

// How the scan of a block for the ten keys ended.
struct BlockMatch {
    enum class Outcome {
        Met,          // every criterion met: `values` holds the ten value texts, trimmed
        KeyMissing,   // the block ended while the scan awaited key `feature`
        BelowMinimum, // key `feature`'s value `value` (trimmed) is below its minimum
    };
    Outcome outcome = Outcome::KeyMissing;
    std::size_t feature = 0;
    std::string_view value;
    // Where the key before `feature` stood in the block (KeyMissing, feature > 0).
    std::size_t previousKeyLine = 0;
    MatchedValues values{};
};

// Scans the block once for the ten keys in table order, stopping as soon as
// a criterion cannot be met. A value is converted only when its key is the
// one awaited and its minimum is above 0; a value that is not a number then
// throws Error.
BlockMatch ScanInfoBlock(InfoBlock block, const CriteriaSet& criteria);

// For a key the scan missed: the index of its first line above `before`,
// where the scan, past it already, could not see it.
std::optional<std::size_t> KeyLineAbove(InfoBlock block, std::string_view key, std::size_t before);

// Why a block the scan did not accept was passed over, from where the block
// stood in its file (`location`) and how the scan ended (`match`).
EntryVerdict ExplainBlockMatch(const BlockLocation& location, const BlockMatch& match,
                               InfoBlock block, const CriteriaSet& criteria);

} // namespace pic
