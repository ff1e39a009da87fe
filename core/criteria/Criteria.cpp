/*
 * Builds the criteria row by row, copying each table key into a string of its own.
 */
#include "Criteria.h"

namespace pic {

CriteriaSet MakeCriteriaSet(const Minimums& minimums) {
    CriteriaSet criteria;
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        criteria[i] = Criterion{std::string(FeatureTable[i].key), minimums[i]};
    }
    return criteria;
}

} // namespace pic
