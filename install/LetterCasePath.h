#pragma once

#include "core/files/FileLayer.h"

#include <string>

namespace pic {

// A path a Windows program under Wine would open: Wine names files without
// regard to letter case, so an installation path from the registry may
// differ in case from the folders on disk ("includes/KDI" for
// "Includes/kdi"). Each component of `path` that does not exist as written
// is matched to an entry of its folder in any ASCII letter case, the first
// in byte order when several match; the path stays as written when one
// matches nothing. Only for paths from the registry: a folder the user names
// is used exactly as given.
std::string ResolveLetterCase(const std::string& path, FileLayer& files);

} // namespace pic
