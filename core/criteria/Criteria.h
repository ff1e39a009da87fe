#pragma once

#include "FeatureTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace pic {

// A required minimum for one feature; 0 means "does not matter", though the
// key's line must still be present.
struct Criterion {
    std::string key;
    std::int32_t minimum = 0;
};

// The ten criteria, entry i for FeatureTable row i.
using CriteriaSet = std::array<Criterion, kFeatureCount>;

using Minimums = std::array<std::int32_t, kFeatureCount>;

// Pairs each FeatureTable key with the minimum at the same position.
CriteriaSet MakeCriteriaSet(const Minimums& minimums = {});

} // namespace pic
