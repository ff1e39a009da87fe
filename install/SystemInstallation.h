#pragma once

#include "PathMapper.h"
#include "RegistryStore.h"

namespace pic {

// The current user's registry hive and the mapping of its paths on the
// platform the program was built for: the Windows registry on Windows, the
// Wine prefix's user.reg elsewhere.
RegistryStore& SystemRegistry();
const PathMapper& SystemPathMapper();

} // namespace pic
