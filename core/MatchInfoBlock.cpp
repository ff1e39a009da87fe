/*
 * Matches the criteria in one forward pass over the block, awaiting one key at a time.
 */
#include "MatchInfoBlock.h"

#include "InfoLine.h"

namespace pic {

std::optional<MatchedValues> MatchInfoBlock(InfoBlock block, const CriteriaSet& criteria) {
    MatchedValues values;
    std::size_t awaited = 0;
    for (std::string_view line : block) {
        const InfoLine info = SplitInfoLine(line);
        const Criterion& criterion = criteria[awaited];
        // A key met before its turn is passed over: lines B, A with A awaited first leave B unmet.
        if (info.key != criterion.key) {
            continue;
        }
        if (criterion.minimum > 0 && InfoValueToInt(info.value) < criterion.minimum) {
            return std::nullopt;
        }
        values[awaited] = info.value;
        if (++awaited == kFeatureCount) {
            return values;
        }
    }
    return std::nullopt;
}

} // namespace pic
