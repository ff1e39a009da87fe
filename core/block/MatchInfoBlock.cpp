/*
 * Walks a block once, awaiting one key at a time, and afterwards words a failed walk as a verdict.
 * The scan leaves behind the awaited key's position and the line of the key before it, and the
 * explanation works from these, so it needs the same block and criteria.
 */
#include "MatchInfoBlock.h"

#include "InfoLine.h"

namespace pic {

BlockMatch ScanInfoBlock(InfoBlock block, const CriteriaSet& criteria) {
    BlockMatch match;
    std::size_t awaited = 0;
    for (std::size_t line = 0; line < block.size(); ++line) {
        const InfoLine info = SplitInfoLine(block[line]);
        const Criterion& criterion = criteria[awaited];
        // The comparison is exact, so "ADC =1" is no match for "ADC". Repeats of keys already met
        // are passed over here too.
        if (info.key != criterion.key) {
            continue;
        }
        if (criterion.minimum > 0 && InfoValueToInt(info.value) < criterion.minimum) {
            match.outcome = BlockMatch::Outcome::BelowMinimum;
            match.feature = awaited;
            match.value = TrimInfoValue(info.value);
            return match;
        }
        match.values[awaited] = TrimInfoValue(info.value);
        match.previousKeyLine = line;
        // Returning at the last key also keeps the next round from indexing past the criteria.
        if (++awaited == kFeatureCount) {
            match.outcome = BlockMatch::Outcome::Met;
            return match;
        }
    }
    match.outcome = BlockMatch::Outcome::KeyMissing;
    match.feature = awaited;
    return match;
}

std::optional<std::size_t> KeyLineAbove(InfoBlock block, std::string_view key, std::size_t before) {
    for (std::size_t line = 0; line < before && line < block.size(); ++line) {
        if (SplitInfoLine(block[line]).key == key) {
            return line;
        }
    }
    return std::nullopt;
}

EntryVerdict ExplainBlockMatch(const BlockLocation& location, const BlockMatch& match,
                               InfoBlock block, const CriteriaSet& criteria) {
    // Checked first, since an empty block also ends the scan as KeyMissing, which would hide the
    // marker problem.
    if (location.problem != BlockLocation::Problem::None) {
        const bool noEnd = location.problem == BlockLocation::Problem::NoEndMarker;
        return {.kind = EntryVerdict::Kind::NoBlock,
                .missing = kEndMarker,
                .below = noEnd ? std::string_view() : kStartMarker};
    }
    const std::size_t feature = match.feature;
    if (match.outcome == BlockMatch::Outcome::BelowMinimum) {
        return {.kind = EntryVerdict::Kind::BelowMinimum,
                .feature = feature,
                .value = match.value,
                .minimum = criteria[feature].minimum};
    }
    // The first key is awaited from the top, so it cannot have been passed. The line reported is
    // the previous key's, counted from 1: a block starting at index 20 with that key at 5 gives
    // 26.
    if (feature > 0 && KeyLineAbove(block, criteria[feature].key, match.previousKeyLine)) {
        return {.kind = EntryVerdict::Kind::KeyOutOfOrder,
                .feature = feature,
                .line = location.first + match.previousKeyLine + 1};
    }
    return {.kind = EntryVerdict::Kind::KeyMissing, .feature = feature};
}

} // namespace pic
