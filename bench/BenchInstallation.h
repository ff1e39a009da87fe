#pragma once

#include <cstddef>
#include <string>

namespace pic::bench {

// A realistic device folder of `fileCount` files of 10-40 KB (CR LF, the
// information block near the top, a few hundred register lines, one file in
// 20 without the HPWM key), made once under the temporary folder and kept
// for later runs. Returns the device folder.
std::string BenchInstallation(std::size_t fileCount);

} // namespace pic::bench
